#pragma once

#include "engine/Engine.h"
#include "engine/ParamTable.h"
#include "processor/Ferry.h"
#include "processor/HostNews.h"
#include "processor/KeepRule.h"
#include "processor/Shore.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace tolm
{
class MidiMap;
namespace pad { class Engine; }
}

// The audio processor: the owner of the parameter state and its undo manager, both
// engine states, the VAIVÉN ferry and its shores, the MIDI map, the pad engine and the
// names of what was loaded last.
//
// Threads: processBlock runs on the audio thread and writes heardValues, lfoNow,
// lastBlockMs and inputSeen with relaxed stores; everything else runs on the message
// thread. The two share the parameters' atomic values, the MIDI map's atomic tables, the
// ferry's staged shores (behind its spin lock) and engine A's view (behind its lock).
class TolmVorlanixProcessor : public juce::AudioProcessor,
                              public juce::Timer
{
public:
    using ParamValues = tolm::vorlanix::ParamValues;
    using Shore = tolm::vaiven::Shore;
    using Shores = tolm::vaiven::Shores;

    // The names a load's undo step restores.
    struct Held
    {
        juce::String presetName;
        int factory = 0;
        juce::String soundName;
        juce::String sequenceName;
    };

    TolmVorlanixProcessor();
    ~TolmVorlanixProcessor() override;

    // The 340 host parameters: the 336 table rows in table order, then padX .. padW.
    static juce::AudioProcessorValueTreeState::ParameterLayout createLayout();

    // The user's folders under Music / Marrowfen / TOLM VORLANIX; nothing is created.
    static juce::File getUserPresetFolder();
    static juce::File getUserSoundFolder();
    static juce::File getUserSequenceFolder();

    //==============================================================================
    const juce::String getName() const override { return "TOLM TORVE"; }

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override {}
    using juce::AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;

    double getTailLengthSeconds() const override { return 2.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override;
    int getCurrentProgram() override { return factory; }
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock&) override;
    void setStateInformation (const void*, int) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    void timerCallback() override;

    //==============================================================================
    // Changes of many parameters at once, each one named undo step (message thread).

    // One undo transaction named `undoName` that moves every parameter to `values`;
    // rows that differ by 0.000001 or less are left alone.
    void setValues (const ParamValues& values, const juce::String& undoName);

    // Records into the open undo transaction what the parameter state has not mirrored
    // yet: it mirrors parameter changes into its tree on a timer that backs off to 500 ms,
    // so without this a change can land in whatever transaction is open by then.
    void recordChanges() { paramState.copyState(); }

    // Begins a new undo transaction labelled `label` (named through HistoryPanel::name),
    // once the open one holds everything that belongs to it.
    void beginStep (const juce::String& label);

    // Adds, to the open transaction, the step that swaps the names back to `before`.
    void addHeldStep (const Held& before);

    // Loads factory preset `index` under the keep rule; nothing for an index outside the list.
    void loadFactoryPreset (int index);

    // Undo and redo of one step, for every caller (MIDI, the editor's keys and HISTORY):
    // the pad axes the step sets are not pad moves, and the host is told the values
    // afterwards (hostNews). Each returns what the undo manager's undo or redo returns.
    bool undoStep();
    bool redoStep();

    //==============================================================================
    // VAIVÉN's shores (message thread).

    // Stores the eight slots (values limited to their rows) and stages B..H for the
    // audio thread.
    void putShores (const Shores& newShores);

    // Replaces the shores as an undo step; with a name it opens its own transaction (as
    // beginStep does), without one it joins the transaction already open.
    void changeShores (const Shores& newShores, const juce::String& name);

    // RESET's shores step: empties every slot; undo brings them back.
    void resetShores();

    // RESET: every row of the named parts ("WHEEL" .. "LFO", the names of partOf) back to
    // its default, and with "SHORES" the shores B .. H emptied, as one undo step named
    // "RESET  " and the names reset. Returns those names: the ids in the order given, other
    // words dropped, SHORES only while a shore was stored; nothing is done when it is empty.
    // The VAIVÉN rows, TEMPO, MIX LOCK and ENGINE are never reset.
    juce::StringArray applyReset (const juce::StringArray& ids);

    // The parameter state's tree with the names and the version: the state without the
    // MIDI map, the MIDI settings and the shores, and the form of the user's files.
    juce::ValueTree makeStateTree();

    // A user preset file under the keep rule, named after the file. False, and nothing
    // done, when the file holds no preset.
    bool loadUserPreset (const juce::File& file);

    // The sound part (every row but the sequence's) or the sequence part of `values`,
    // each one undo step that also sets the sound or the sequence name.
    void applySound (const ParamValues& values, const juce::String& name);
    void applySequence (const ParamValues& values, const juce::String& name);

    // Flips FRENO as an undo step of its own ("FRENO  ON" or "FRENO  OFF").
    void toggleFreeze();

    // The 336 values of a preset, sound or sequence file: the table defaults overwritten
    // by the file's PARAM children, an old PRESS curve migrated. Nothing for a file that is
    // not a regular file of at most 4 MiB holding a TOLM_VORLANIX tree. Values are handed
    // on unclamped (setValues limits them); values that are not finite read as defaults.
    std::optional<ParamValues> filePresetValues (const juce::File& file) const;

    // The current names, as a load's undo step holds them.
    Held currentNames() const { return { presetName, factory, soundName, sequenceName }; }
    void setNames (const Held& names);

    // The current values of the 336 table rows, in real units.
    ParamValues currentValues() const;

    //==============================================================================
    std::function<void (const juce::String&)> onStatus;

    juce::UndoManager undoManager { 30000, 50 };
    juce::AudioProcessorValueTreeState paramState;

    // Every operation that replaces values wholesale ends with hostNews.valuesReplaced(),
    // so the host shows what is heard; an editor that writes many rows at once outside
    // these operations calls it too.
    tolm::vorlanix::HostNews hostNews { *this };

    std::array<juce::RangedAudioParameter*, tolm::vorlanix::kNumParams> tableParams {};
    std::array<std::atomic<float>*, tolm::vorlanix::kNumParams> rawValues {};

    ParamValues blockValues {};
    std::array<std::atomic<float>, tolm::vorlanix::kNumParams> heardValues;
    std::array<std::atomic<float>, 3> lfoNow;
    std::atomic<juce::uint32> lastBlockMs { 0 };
    double lfoClock = 0.0;

    tolm::vorlanix::Engine engineA;
    std::atomic<bool> inputSeen { false };

    tolm::vaiven::Ferry ferry;
    Shores shores;

    tolm::vorlanix::Engine engineB;
    juce::AudioBuffer<float> bufferB;
    ParamValues blockValuesB {};
    float crossfadeWeight = 0.0f;
    bool crossfading = false;

    juce::String presetName { "INIT" };
    int factory = 0;
    juce::String soundName;
    juce::String sequenceName;

    std::optional<ParamValues> preRollValues;
    std::optional<Held> preRollNames;
    ParamValues rolledValues {};
    Held rolledNames { "INIT", 0, {}, {} };
    bool showingPreRoll = false;

    juce::Random randomSource;

    std::unique_ptr<tolm::MidiMap> midiMap;
    std::atomic<int> midiChannel { 0 };
    std::atomic<int> outChannel { 1 };
    std::atomic<bool> programChange { true };
    std::atomic<bool> thru { false };

    std::unique_ptr<tolm::pad::Engine> padEngine;
    std::atomic<bool> randomRequest { false };

    //==============================================================================
    // RANDOM, its ORIGINAL switch and the MIDI worker (message thread).

    // One roll of the ticked `parts` ("WHEEL" .. "VAIVEN"; other words are ignored) by
    // `amount` (nominally 0..1, clamped for the blend), as one undo step named after them.
    // With "VAIVEN" the new shores join that step. Rows moved while it runs stay put.
    void roll (const juce::StringArray& parts, float amount);

    // The ORIGINAL switch: swaps between the values and names from before the rolls and
    // those after the last roll, each swap one undo step. Returns the status text, or an
    // empty text (and does nothing) while no roll is kept.
    juce::String toggleOriginal();

    // Flips TIDE as an undo step of its own ("TIDE  ON" or "TIDE  OFF").
    void toggleTide();

    // Forgets the rolls' before-state, so ORIGINAL has nothing to go back to: every load
    // and VAIVÉN's KEEP end the comparison.
    void endRandomComparison();

    // One tick of the MIDI worker: learn hints, learned links saved and reported, program
    // changes and MIDI actions, each reported through onStatus while it is set.
    void runMidi();

    // The display name of a MIDI target; empty when it names nothing.
    juce::String describeMidiTarget (int target) const;

    // The worker's millisecond counter, for the learn time-out.
    std::function<juce::uint32()> midiClock { [] { return juce::Time::getMillisecondCounter(); } };

private:
    // One load as one undo step: the values under the keep rule of `kind`, then the names.
    void load (tolm::vorlanix::LoadKind kind, const ParamValues& values, const juce::String& label, const Held& names);

    // Flips a switch row as an undo step of its own, labelled by `word` and the new state.
    void toggleAsStep (int row, const juce::String& word);

    bool historyStep (bool forward);
    void prepareRestoredParameters (juce::ValueTree& tree, bool migrate);

    // Set while the host's own program change runs: the host needs no word of it.
    bool hostChoosesProgram = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TolmVorlanixProcessor)
};
