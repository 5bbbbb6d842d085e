/*
 * Builds the processor, takes it down and answers the host about programs, bus layouts and the
 * editor. The constructor ties the table rows to their parameters, hands these to the pad engine
 * and the MIDI map, and starts the timer that drives the MIDI worker. Every change of the loaded
 * names passes through setNames, which decides whether the host hears of a new program.
 */
#include "processor/TolmVorlanixProcessor.h"

#include "editor/TolmVorlanixEditor.h"
#include "engine/Rows.h"
#include "midi/Jobs.h"
#include "midi/MidiMap.h"
#include "pad/Engine.h"
#include "pad/StandardSetup.h"
#include "presets/Preset.h"
#include "processor/HostCallLock.h"
#include "files/UserFolders.h"

using namespace tolm::vorlanix;

TolmVorlanixProcessor::TolmVorlanixProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      paramState (*this, &undoManager, "TOLM_VORLANIX", createLayout())
{
    engineA.reset (48000.0);
    engineB.reset (48000.0);
    randomSource.setSeedRandomly();

    for (int i = 0; i < kNumParams; ++i)
    {
        const auto& id = getParamSpec (i).id;
        // Looked up once, so later reads need no search by id. Every table id must exist in the
        // layout, because currentValues follows the stored pointers unchecked.
        tableParams[(size_t) i] = paramState.getParameter (id);
        rawValues[(size_t) i] = paramState.getRawParameterValue (id);
        jassert (tableParams[(size_t) i] != nullptr && rawValues[(size_t) i] != nullptr);
    }

    blockValues = getDefaultValues();
    for (int i = 0; i < kNumParams; ++i)
        heardValues[(size_t) i].store (blockValues[(size_t) i], std::memory_order_relaxed);
    for (auto& v : lfoNow)
        v.store (0.0f, std::memory_order_relaxed);

    padEngine = std::make_unique<tolm::pad::Engine> (paramState, tolm::pad::standardSetup (paramState));

    // The list holds the table rows in order and then the pad axes, so axis 0 sits at index
    // kNumParams. The axes come from the pad engine, which therefore has to be built before the
    // map.
    std::vector<juce::RangedAudioParameter*> targets (tableParams.begin(), tableParams.end());
    for (int axis = 0; axis < tolm::pad::kNumAxes; ++axis)
        targets.push_back (padEngine->axis (axis));
    midiMap = std::make_unique<tolm::MidiMap> (std::move (targets), "TOLM VORLANIX");
    midiMap->loadDefault();
    midiMap->setJobs (tolm::vorlanix::namedJobs());
    midiMap->writeProductDescription();

    // Started last, so that no tick finds the processor half built.
    startTimer (100);
}

TolmVorlanixProcessor::~TolmVorlanixProcessor()
{
    // Stopped first, so that no tick meets the emptied pointers. The pad engine and the map then
    // go while paramState, whose parameters they were given, still exists.
    stopTimer();
    padEngine.reset();
    midiMap.reset();
}

juce::File TolmVorlanixProcessor::getUserPresetFolder() { return userProductFolder().getChildFile ("Presets"); }
juce::File TolmVorlanixProcessor::getUserSoundFolder() { return userProductFolder().getChildFile ("Sounds"); }
juce::File TolmVorlanixProcessor::getUserSequenceFolder() { return userProductFolder().getChildFile ("Sequences"); }

juce::AudioProcessorEditor* TolmVorlanixProcessor::createEditor()
{
    return new TolmVorlanixEditor (*this);
}

int TolmVorlanixProcessor::getNumPrograms()
{
    return (int) getFactoryPresets().size();
}

void TolmVorlanixProcessor::setCurrentProgram (int index)
{
    const HostCallLock hostCall;
    // While this is set, setNames does not report the program back to the host that chose it; the
    // earlier value returns on leaving.
    const juce::ScopedValueSetter<bool> hostChooses (hostChoosesProgram, true);
    // Choosing the program already held loads nothing, so edits made since then stay.
    if (index != factory)
        loadFactoryPreset (index);
}

const juce::String TolmVorlanixProcessor::getProgramName (int index)
{
    const auto& presets = getFactoryPresets();
    return juce::isPositiveAndBelow (index, (int) presets.size()) ? presets[(size_t) index].name : juce::String();
}

bool TolmVorlanixProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto in = layouts.getMainInputChannelSet();
    const auto out = layouts.getMainOutputChannelSet();
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();
    // Mono to mono, stereo to stereo and mono to stereo pass; stereo to mono does not, nor does a
    // layout with a disabled main bus.
    return (in == out && (out == mono || out == stereo)) || (in == mono && out == stereo);
}

void TolmVorlanixProcessor::timerCallback()
{
    // runMidi belongs to the message thread, so a tick anywhere else is dropped.
    if (juce::MessageManager::existsAndIsCurrentThread())
        runMidi();
}

TolmVorlanixProcessor::ParamValues TolmVorlanixProcessor::currentValues() const
{
    ParamValues v {};
    // Each value is read atomically, but the set as a whole is not: a row that moves during the
    // loop may stand beside older values of other rows.
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = rawValues[i]->load (std::memory_order_relaxed);
    return v;
}

void TolmVorlanixProcessor::setNames (const Held& names)
{
    // Has to be compared before factory is overwritten below.
    const bool programMoved = names.factory != factory;

    presetName = names.presetName;
    factory = names.factory;
    soundName = names.soundName;
    sequenceName = names.sequenceName;

    // Chosen by MIDI, the editor, undo or a restored state: the host shows the current
    // program only when it is told.
    if (programMoved && ! hostChoosesProgram)
        hostNews.programChanged();
}

void TolmVorlanixProcessor::endRandomComparison()
{
    // Values, names and the switch position are cleared together, so the switch cannot point at a
    // before-state that is gone.
    preRollValues.reset();
    preRollNames.reset();
    showingPreRoll = false;
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TolmVorlanixProcessor();
}
