#include "fuzz/FuzzChecks.h"

#include "engine/Rows.h"
#include "midi/MidiMap.h"
#include "pad/Engine.h"
#include "pad/TemplatesFile.h"
#include "files/SafeXml.h"
#include "support/ProcessorRig.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tolm::fuzz
{

namespace
{
    using namespace tolm::vorlanix;

    juce::File writeInput (const FuzzRig& rig, const juce::String& name, const uint8_t* data, size_t size)
    {
        const auto file = rig.scratchFile (name);
        juce::FileOutputStream out (file);
        out.setPosition (0);
        out.truncate();
        out.write (data, size);
        return file;
    }

    // Whether setStateInformation may take anything from the bytes at all: a block of at
    // least 9 bytes with the magic, a positive length and text that parses to an element.
    bool parsesAsState (const uint8_t* data, size_t size)
    {
        if (size < 9 || juce::ByteOrder::littleEndianInt (data) != 0x21324356)
            return false;
        const auto length = (juce::int32) juce::ByteOrder::littleEndianInt (data + 4);
        if (length <= 0)
            return false;
        return parseXml (reinterpret_cast<const char*> (data + 8), std::min ((size_t) length, size - 8)) != nullptr;
    }

    // What the processor saved, restored and saved again: the same block.
    Fault restoresAsSaved (FuzzRig& rig, const juce::String& what)
    {
        const auto saved = rig.stateBlock();
        rig.processor().setStateInformation (saved.getData(), (int) saved.getSize());
        return stateChanged (saved, rig.stateBlock(), what + ", saved and restored again,");
    }

    Fault firstOf (std::initializer_list<Fault> faults)
    {
        for (const auto& f : faults)
            if (f.isNotEmpty())
                return f;
        return {};
    }
} // namespace

//==============================================================================
Fault runState (FuzzRig& rig, const uint8_t* data, size_t size)
{
    auto& p = rig.fresh();
    const auto before = rig.stateBlock();

    p.setStateInformation (data, (int) std::min (size, (size_t) std::numeric_limits<int>::max()));

    if (const auto f = processorFault (p); f.isNotEmpty())
        return "after the block: " + f;

    if (! parsesAsState (data, size))
        return stateChanged (before, rig.stateBlock(), "a block that does not parse");

    return restoresAsSaved (rig, "the restored state");
}

//==============================================================================
Fault runPresetFile (FuzzRig& rig, const uint8_t* data, size_t size)
{
    auto& p = rig.fresh();
    const auto file = writeInput (rig, "Input.vorlanix", data, size);
    const auto before = rig.stateBlock();
    const auto values = p.filePresetValues (file);

    if (! values)
    {
        p.loadUserPreset (file);
        return stateChanged (before, rig.stateBlock(), "a file that holds no preset");
    }

    for (int row = 0; row < kNumParams; ++row)
        if (! std::isfinite ((*values)[(size_t) row]))
            return "the file gave row " + getParamSpec (row).id + " the value " + juce::String ((*values)[(size_t) row]);

    // Each kind of load, then its undo: the load leaves every value in range, and undoing
    // it brings back all that was there.
    struct Load
    {
        const char* kind;
        std::function<void()> run;
    };
    const Load loads[] = {
        { "a preset load", [&] { p.loadUserPreset (file); } },
        { "a sound load", [&] { p.applySound (*values, "INPUT"); } },
        { "a sequence load", [&] { p.applySequence (*values, "INPUT"); } },
    };

    for (const auto& load : loads)
    {
        load.run();
        if (const auto f = processorFault (p); f.isNotEmpty())
            return juce::String ("after ") + load.kind + ": " + f;

        p.undoManager.undo();
        if (const auto f = stateChanged (before, rig.stateBlock(), juce::String (load.kind) + " undone"); f.isNotEmpty())
            return f;
    }
    return {};
}

//==============================================================================
Fault runMidiMap (FuzzRig& rig, const uint8_t* data, size_t size)
{
    auto& p = rig.fresh();
    auto& map = *p.midiMap;

    const auto xml = parseXml (reinterpret_cast<const char*> (data), size);
    if (xml == nullptr)
        return {};

    const auto tree = juce::ValueTree::fromXml (*xml);
    const auto before = rig.stateBlock();
    map.fromTree (tree, false);

    if (! tree.hasType ("MIDI_MAP"))
        return stateChanged (before, rig.stateBlock(), "a tree of another type");

    if (const auto f = linkFault (map); f.isNotEmpty())
        return f;

    // Written and read back, the map keeps every link it can save: all of them, but the
    // controller's when it has no name.
    auto kept = map.getLinks();
    const auto name = map.controllerMapName;
    if (name.isEmpty())
        kept = layerLinks (map, false);

    map.fromTree (map.toTree(), false);

    if (map.controllerMapName != name)
        return "the map written and read back renamed \"" + name + "\" to \"" + map.controllerMapName + "\"";
    return linksChanged (kept, map.getLinks(), "the map written and read back");
}

//==============================================================================
Fault runControllerMap (FuzzRig& rig, const uint8_t* data, size_t size)
{
    auto& p = rig.fresh();
    auto& map = *p.midiMap;

    juce::var parsed;
    if (MidiMap::readControllerMap (writeInput (rig, "Input.tolmmap", data, size), parsed).failed())
        return {};

    const auto before = rig.stateBlock();
    const auto userLinks = layerLinks (map, false);
    const auto result = map.loadControllerMap (parsed, "Input");

    if (const auto f = firstOf ({ linkFault (map), linksChanged (userLinks, layerLinks (map, false), "a controller map") });
        f.isNotEmpty())
        return f;

    // Refused maps come back without a name and change nothing.
    if (result.name.isEmpty())
        return result.ok ? Fault ("a map placed links without a name")
                         : stateChanged (before, rig.stateBlock(), "a refused controller map (" + result.message + ")");

    const int placed = (int) layerLinks (map, true).size();
    if (result.placed != placed || result.ok != (placed > 0))
        return "the load reported " + juce::String (result.placed) + " placed, the layer holds " + juce::String (placed);
    if (map.controllerMapName != (result.ok ? result.name : juce::String()))
        return "the controller map is named \"" + map.controllerMapName + "\" after loading \"" + result.name + "\"";

    if (! map.undoMapChange())
        return "a controller map load left nothing to undo";
    return stateChanged (before, rig.stateBlock(), "a controller map load undone");
}

//==============================================================================
Fault runPadTemplates (FuzzRig& rig, const uint8_t* data, size_t size)
{
    auto& p = rig.fresh();
    const auto read = pad::readTemplatesFile (writeInput (rig, "Pad Templates.xml", data, size));

    // Templates read from a file, written and read again, are the same templates.
    const auto copy = rig.scratchFile ("Pad Templates Copy.xml");
    pad::writeTemplatesFile (copy, read);
    const auto again = pad::readTemplatesFile (copy);
    if (again.size() != read.size())
        return juce::String ((int) read.size()) + " templates written came back as " + juce::String ((int) again.size());
    for (size_t i = 0; i < read.size(); ++i)
        if (again[i] != read[i])
            return "template " + juce::String ((int) i) + " \"" + read[i].name + "\" changed when written and read again";

    // The first few, chosen from the menu, each as an undo step: values stay in range,
    // undo and redo bring back each side whole, and the state keeps what was applied.
    const auto before = rig.stateBlock();
    const int applied = (int) std::min<size_t> (read.size(), 4);
    for (int i = 0; i < applied; ++i)
    {
        p.undoManager.beginNewTransaction();
        p.padEngine->applyTemplate (read[(size_t) i], true);
        if (const auto f = processorFault (p); f.isNotEmpty())
            return "after template " + juce::String (i) + ": " + f;
    }

    const auto withTemplates = rig.stateBlock();
    for (int i = 0; i < applied; ++i)
        p.undoManager.undo();
    if (const auto f = stateChanged (before, rig.stateBlock(), "templates applied and undone"); f.isNotEmpty())
        return f;
    for (int i = 0; i < applied; ++i)
        p.undoManager.redo();
    if (const auto f = stateChanged (withTemplates, rig.stateBlock(), "templates undone and redone"); f.isNotEmpty())
        return f;

    return restoresAsSaved (rig, "the state with the templates");
}

//==============================================================================
// MidiBytes: the layout of a midi_bytes input.
//   byte 0, the set-up: bit 0 arms MIDI learn for the target that bits 1-3 pick from
//   learnTargets; bit 4 sets the listen channel to 3; bit 5 turns program changes off;
//   bit 6 runs the MIDI worker after every block; bit 7 feeds silence instead of noise.
//   Then events, each: a byte d, where 0xFF ends the block (blocks of kBlockSize samples,
//   at most kMaxBlocks) and otherwise the event's position moves on by d & 0x7F samples
//   (kept inside the block); a byte n, the event's length n % (kMaxEventBytes + 1); and
//   that many bytes, as many as are left. They are written into the buffer as a host's
//   bytes come, so an event may be empty, cut short, a lone data byte or any status.
namespace
{
    constexpr int kMaxBlocks = 8;
    constexpr int kMaxEventBytes = 32;

    constexpr int learnTargets[8] = { rows::edge, rows::freno, rows::engine, rows::rate, 336,
                                      MidiMap::kActionBase + 4, MidiMap::kActionBase, 5000 };

    void appendRawEvent (juce::MidiBuffer& midi, int position, const uint8_t* bytes, int numBytes)
    {
        const auto header = sizeof (juce::int32) + sizeof (juce::uint16);
        const int at = midi.data.size();
        midi.data.insertMultiple (at, 0, (int) header + numBytes);
        auto* d = midi.data.begin() + at;
        const auto pos = (juce::int32) position;
        const auto length = (juce::uint16) numBytes;
        std::memcpy (d, &pos, sizeof pos);
        std::memcpy (d + sizeof pos, &length, sizeof length);
        if (numBytes > 0)
            std::memcpy (d + header, bytes, (size_t) numBytes);
    }
} // namespace

Fault runMidiBytes (FuzzRig& rig, const uint8_t* data, size_t size)
{
    auto& p = rig.fresh();
    if (size == 0)
        return {};

    const uint8_t setup = data[0];
    const bool learn = (setup & 1) != 0;
    const bool worker = (setup & 0x40) != 0;
    if (learn)
        p.midiMap->armLearn (learnTargets[(setup >> 1) & 7]);
    if ((setup & 0x10) != 0)
        p.midiChannel.store (3);
    if ((setup & 0x20) != 0)
        p.programChange.store (false);

    const auto linksBefore = p.midiMap->getLinks();
    juce::AudioBuffer<float> buffer (2, FuzzRig::kBlockSize);
    size_t at = 1;

    for (int block = 0; block < kMaxBlocks && (block == 0 || at < size); ++block)
    {
        juce::MidiBuffer midi;
        int position = 0;

        while (at < size)
        {
            const uint8_t step = data[at++];
            if (step == 0xFF || at >= size)
                break;
            position = std::min (position + (step & 0x7F), FuzzRig::kBlockSize - 1);
            const int wanted = data[at++] % (kMaxEventBytes + 1);
            const int length = (int) std::min ((size_t) wanted, size - at);
            appendRawEvent (midi, position, data + at, length);
            at += (size_t) length;
        }

        if ((setup & 0x80) != 0)
            buffer.clear();
        else
            buffer.makeCopyOf (test::ProcessorRig::noise (FuzzRig::kBlockSize, block + 1));

        p.processBlock (buffer, midi);

        if (const auto f = audioFault (buffer); f.isNotEmpty())
            return "block " + juce::String (block) + ": " + f;

        if (worker)
            p.runMidi();

        if (const auto f = processorFault (p); f.isNotEmpty())
            return "after block " + juce::String (block) + ": " + f;
    }

    // Only learning writes links: without it, MIDI leaves both layers as they were.
    if (! learn)
        return linksChanged (linksBefore, p.midiMap->getLinks(), "MIDI without learn");
    return {};
}

//==============================================================================
const std::vector<Target>& allTargets()
{
    static const std::vector<Target> targets {
        { "state", runState },
        { "preset_file", runPresetFile },
        { "midi_map", runMidiMap },
        { "controller_map", runControllerMap },
        { "pad_templates", runPadTemplates },
        { "midi_bytes", runMidiBytes },
    };
    return targets;
}

} // namespace tolm::fuzz
