#include "processor/TolmVorlanixProcessor.h"

#include "engine/Rows.h"
#include "engine/UpperCase.h"
#include "midi/MidiMap.h"
#include "midi/MidiTargets.h"
#include "panels/HistoryPanel.h"
#include "presets/Preset.h"

#include <initializer_list>
#include <optional>

using namespace tolm::vorlanix;
using tolm::MidiMap;
using tolm::vorlanix::ui::HistoryPanel;

namespace
{
    // What the learn watchdog has to say in one tick.
    enum class LearnNews
    {
        none,
        silence,    // no MIDI at all since learn was armed
        key,        // a key came for a target a key cannot drive
        nothingYet  // MIDI came, but nothing was learned
    };

    enum Action : int
    {
        actionRandom = 0,
        actionNextPreset,
        actionPreviousPreset,
        actionFreno,
        actionTide,
        actionUndo,
        actionRedo
    };

    // The product's name without the family's "TOLM ": what the user sees on the track.
    juce::String shortProductName (const juce::String& name)
    {
        const juce::String family ("TOLM ");
        return tolm::upperCase (name.startsWithIgnoreCase (family) ? name.substring (family.length()) : name);
    }

    // Where to look when no MIDI arrives at all. The host is asked only here, as it
    // inspects the host's path.
    juce::String silenceHint (juce::AudioProcessor::WrapperType wrapper, const juce::String& product)
    {
        if (wrapper == juce::AudioProcessor::wrapperType_Standalone)
            return "TURN YOUR CONTROLLER ON IN AUDIO / MIDI SETTINGS";

        if (juce::PluginHostType().isAbletonLive())
            return "LIVE: ARMED MIDI TRACK, MIDI TO > THIS TRACK > " + product;

        return "CHECK YOUR CONTROLLER SENDS TO THIS TRACK";
    }

    // The learn watchdog for one tick. Each of its two texts comes at most once per
    // arming: the key text as soon as a key is seen, the time-out text once the time-out
    // has passed. The counter may wrap; the difference is taken in unsigned 32 bits.
    LearnNews watchLearn (MidiMap& map, juce::uint32 nowMs)
    {
        if (map.learnTarget.load() < 0)
            return LearnNews::none;

        if (! map.keyReported && map.keysWhileLearning.load() != map.keysAtArm)
        {
            map.keyReported = true;
            return LearnNews::key;
        }

        if (! map.timeoutReported && (juce::uint32) (nowMs - map.learnStartMs) >= map.learnTimeoutMs)
        {
            map.timeoutReported = true;
            return map.midiBlocks.load() != map.midiBlocksAtArm ? LearnNews::nothingYet : LearnNews::silence;
        }

        return LearnNews::none;
    }

    // The link a learn made, from the mailbox word (source << 16) | (control index + 1),
    // with the target the user layer holds for it now. Nothing for a word that names no
    // control.
    std::optional<MidiMap::Link> learnedLinkOf (const MidiMap& map, int word)
    {
        const int source = word >> 16;
        const int index = (word & 0xFFFF) - 1;
        if (! juce::isPositiveAndBelow (index, MidiMap::kNumControls))
            return std::nullopt;

        const auto& table = source == MidiMap::noteSource ? map.user.note : map.user.cc;

        MidiMap::Link link;
        link.channel = index / 128 + 1;
        link.number = index % 128;
        link.source = source;
        link.target = table[(size_t) index].load() - 1;
        return link;
    }
} // namespace

juce::String TolmVorlanixProcessor::describeMidiTarget (int target) const
{
    return tolm::describeMidiTarget (target);
}

void TolmVorlanixProcessor::toggleTide()
{
    toggleAsStep (rows::vaivenTide, "TIDE");
}

void TolmVorlanixProcessor::runMidi()
{
    auto& map = *midiMap;

    // Each text is one call; without an editor there is nobody to tell.
    auto say = [this] (std::initializer_list<juce::String> parts) {
        if (onStatus)
            onStatus (juce::StringArray (parts.begin(), (int) parts.size()).joinIntoString ("  |  "));
    };

    const auto news = watchLearn (map, midiClock ? midiClock() : juce::Time::getMillisecondCounter());

    // Saved before it is reported; the link already drives its target on the audio thread.
    std::optional<MidiMap::Link> learned;
    if (const int word = map.learnedLink.exchange (0); word > 0)
    {
        learned = learnedLinkOf (map, word);
        if (learned)
            map.saveDefault();
    }

    const int action = map.pendingAction.exchange (-1);
    const int program = map.pendingProgram.exchange (-1);

    if (learned)
        say ({ "MIDI", describeMidiTarget (learned->target) + "  <  " + MidiMap::describeControl (*learned) });

    switch (news)
    {
        case LearnNews::key:
            say ({ "MIDI LEARN", "THAT WAS A KEY", "MOVE A KNOB OR FADER", "ESC LETS GO" });
            break;
        case LearnNews::nothingYet:
            say ({ "MIDI LEARN", "MIDI ARRIVES, NO KNOB YET", "MOVE A KNOB, FADER OR BUTTON", "ESC LETS GO" });
            break;
        case LearnNews::silence:
            if (const int channel = midiChannel.load(); channel != 0)
            {
                say ({ "MIDI LEARN", "NOTHING ON CHANNEL " + juce::String (channel), "MIDI SETTINGS > LISTENS ON > OMNI HEARS ALL" });
            }
            else
            {
                const auto product = shortProductName (getName());
                say ({ "MIDI LEARN", "NO MIDI REACHES " + product, silenceHint (wrapperType, product) });
            }
            break;
        case LearnNews::none:
            break;
    }

    // UNDO or REDO one step, telling which step it takes before taking it.
    auto stepHistory = [this, &say] (bool forward) {
        if (! (forward ? undoManager.canRedo() : undoManager.canUndo()))
        {
            say ({ "MIDI", forward ? "NOTHING TO REDO" : "NOTHING TO UNDO" });
            return;
        }

        const auto name = forward ? undoManager.getRedoDescription() : undoManager.getUndoDescription();
        say ({ "MIDI", forward ? "REDO" : "UNDO", tolm::upperCase (HistoryPanel::labelOf (name)) });

        if (forward)
            redoStep();
        else
            undoStep();
    };

    const int numPresets = (int) getFactoryPresets().size();

    if (juce::isPositiveAndBelow (program, numPresets))
    {
        loadFactoryPreset (program);
        say ({ "MIDI", "PROGRAM " + juce::String (program), tolm::upperCase (presetName) });
    }

    switch (action)
    {
        case actionRandom:
            randomRequest.store (true);
            break;

        case actionNextPreset:
        case actionPreviousPreset:
            // factory always lies inside the list (loads and restores keep it there), so
            // the step wraps from the last preset to the first and back.
            loadFactoryPreset ((factory + (action == actionNextPreset ? 1 : numPresets - 1)) % numPresets);
            say ({ "MIDI", tolm::upperCase (presetName) });
            break;

        case actionFreno:
            toggleFreeze();
            if (rawValues[(size_t) rows::freno]->load() > 0.5f)
                say ({ "MIDI", "FRENO", "EVERYTHING HOLDS STILL" });
            else
                say ({ "MIDI", "FRENO LET GO", "THE STEPS MOVE AGAIN" });
            break;

        case actionTide:
            toggleTide();
            say ({ "MIDI", rawValues[(size_t) rows::vaivenTide]->load() > 0.5f ? "TIDE ON" : "TIDE OFF" });
            break;

        case actionUndo:
        case actionRedo:
            stepHistory (action == actionRedo);
            break;

        default:
            break;
    }
}
