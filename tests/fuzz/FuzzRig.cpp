/*
 * Builds one plugin processor in a deliberately rich state, saves that state as a block and
 * returns to it before each input. The constructor runs setUp once, and its last step captures the
 * block. fresh() then loads the block and resets by hand the live MIDI and audio-thread fields.
 * Any new field that an input can change must be covered by one of those two steps, or it leaks
 * from one input into the next.
 */
#include "fuzz/FuzzRig.h"

#include "engine/Rows.h"
#include "midi/JsonGuard.h"
#include "midi/MidiMap.h"
#include "pad/Engine.h"
#include "presets/Preset.h"
#include "support/ProcessorRig.h"

namespace tolm::fuzz
{

namespace
{
    using namespace tolm::vorlanix;

    // The controller map of the known state: a CC, a note and an NRPN control, reaching a
    // parameter, a job and a pad axis.
    constexpr const char* knownControllerMap = R"({
        "tolmmap": 1, "name": "Known Desk",
        "controller": { "channel": 2, "controls": [
            { "id": "k1", "cc": 21 },
            { "id": "k2", "cc": 22, "mode": "relative" },
            { "id": "pad1", "note": 40 },
            { "id": "fine", "nrpn": 500, "mode": "14bit" } ] },
        "templates": [ { "product": "VORLANIX", "assign": [
            { "control": "k1", "param": "bite", "min": 0.25, "max": 0.75 },
            { "control": "k2", "param": "rate" },
            { "control": "pad1", "job": "FRENO" },
            { "control": "fine", "param": "padY", "pickup": true } ] } ] })";

    // Builds one LINK node. `key` says whether `target` is a parameter id ("param") or an action
    // number ("action"). The number goes under "cc" whatever the source is, so note 60 and NRPN
    // 300 are stored there too.
    juce::ValueTree userLink (const char* source, int channel, int number, const juce::String& key, const juce::var& target,
                              const char* mode = nullptr)
    {
        juce::ValueTree link ("LINK");
        link.setProperty ("source", source, nullptr);
        link.setProperty ("channel", channel, nullptr);
        link.setProperty ("cc", number, nullptr);
        link.setProperty (key, target, nullptr);
        if (mode != nullptr)
            link.setProperty ("mode", mode, nullptr);
        return link;
    }
} // namespace

FuzzRig::FuzzRig()
    : scratch (juce::File::getSpecialLocation (juce::File::tempDirectory)
                   .getNonexistentChildFile ("tolm-fuzz-inputs", {}, false))
{
    // getNonexistentChildFile only picks an unused name; the folder exists from here on.
    scratch.createDirectory();
    made = test::ProcessorRig::make (false);
    made->stopTimer();
    made->padEngine->stopTimer();
    setUp();
}

FuzzRig::~FuzzRig()
{
    // Reset by hand because members are destroyed after this body, when the folder would already
    // be gone.
    made.reset();
    scratch.deleteRecursively();
}

FuzzRig& FuzzRig::get()
{
    // A plain pointer, so no destructor runs on the rig during static destruction at exit.
    static auto* rig = new FuzzRig();
    return *rig;
}

void FuzzRig::setUp()
{
    auto& p = *made;
    p.setRateAndBufferSizeDetails (kSampleRate, kBlockSize);
    p.prepareToPlay (kSampleRate, kBlockSize);

    p.loadFactoryPreset (17);

    TolmVorlanixProcessor::Shores shores;
    shores[2] = TolmVorlanixProcessor::Shore { "SHORE C", getFactoryPresets()[40].values };
    shores[6] = TolmVorlanixProcessor::Shore { "SHORE G", getFactoryPresets()[188].values };
    p.putShores (shores);

    p.thru.store (true);
    p.outChannel.store (5);

    // The user's own links, one of each kind and a few modes.
    juce::ValueTree map ("MIDI_MAP");
    map.setProperty ("version", 1, nullptr);
    map.appendChild (userLink ("cc", 1, 7, "param", getParamSpec (rows::edge).id), nullptr);
    map.appendChild (userLink ("cc", 1, 20, "param", getParamSpec (rows::range).id, "offset"), nullptr);
    map.appendChild (userLink ("cc", 1, 1, "param", getParamSpec (rows::step (laneEdge, 1)).id, "14bit"), nullptr);
    map.appendChild (userLink ("cc", 1, 64, "action", 4), nullptr);
    map.appendChild (userLink ("cc", 1, 65, "action", 5), nullptr);
    map.appendChild (userLink ("note", 1, 60, "param", getParamSpec (rows::freno).id), nullptr);
    map.appendChild (userLink ("nrpn", 3, 300, "param", "padX"), nullptr);
    p.midiMap->fromTree (map, true);

    juce::var controllerMap;
    parseJson (knownControllerMap, controllerMap);
    p.midiMap->loadControllerMap (controllerMap, "Known Desk");

    // The capture comes last, since fresh() can only bring back what the block holds at this
    // point.
    p.undoManager.clearUndoHistory();
    p.getStateInformation (known);
}

TolmVorlanixProcessor& FuzzRig::fresh()
{
    auto& p = *made;
    p.setStateInformation (known.getData(), (int) known.getSize());

    auto& map = *p.midiMap;
    // The MIDI map's live fields, set one by one after the state is loaded.
    map.cancelLearn();
    map.learnedLink.exchange (0);
    map.pendingAction.exchange (-1);
    // -1 marks an empty mailbox, because 0 is a real MIDI program number.
    map.pendingProgram.exchange (-1);
    map.mapUndo = {};
    map.lastCc.fill (0);
    // Filled with the marker and not with 0, which is itself a valid NRPN number.
    map.nrpnNumber.fill (MidiMap::noNrpn);
    map.nrpnDataMsb.fill (0);
    map.midiBlocks.store (0);
    map.keysWhileLearning.store (0);

    p.randomRequest.store (false);
    p.inputSeen.store (false);
    p.lfoClock = 0.0;
    // Prepared last, so the engines start from the restored values.
    p.prepareToPlay (kSampleRate, kBlockSize);
    return p;
}

juce::MemoryBlock FuzzRig::stateBlock() const
{
    juce::MemoryBlock block;
    made->getStateInformation (block);
    return block;
}

// Only forms the path. fresh() does not clear the folder, so a file left by one input is still
// there for the next.
juce::File FuzzRig::scratchFile (const juce::String& name) const
{
    return scratch.getChildFile (name);
}

} // namespace tolm::fuzz
