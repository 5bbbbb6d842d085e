// Writes the seed corpora of the fuzz targets from inputs the program itself makes: the
// rig's state block, preset and sound files as the savers write them, the MIDI map's
// tree, controller maps as their authors write them, the pad's factory templates as the
// templates file holds them and a few MIDI byte runs. Each seed is cut down to a few
// kilobytes (a handful of PARAM children and shore pairs) while keeping its form.
//
//     tolm_fuzz_seeds <corpus folder>

#include "FuzzProcess.h"

#include "engine/Rows.h"
#include "midi/MidiMap.h"
#include "pad/FactoryTemplates.h"
#include "pad/TemplatesFile.h"

#include <cstdio>
#include <vector>

namespace
{
using namespace tolm;
using namespace tolm::vorlanix;

// Set in main before any writer runs; write() resolves every seed path against it.
juce::File corpus;

// Creates the target's folder when needed and replaces a seed of the same name. Other files in the
// folder are left alone.
void write (const char* target, const char* name, const void* data, size_t size)
{
    const auto file = corpus.getChildFile (target).getChildFile (name);
    file.getParentDirectory().createDirectory();
    file.replaceWithData (data, size);
    std::printf ("%s/%s: %d bytes\n", target, name, (int) size);
}

void writeText (const char* target, const char* name, const juce::String& text)
{
    // The byte count leaves out the terminating null, so the seed ends with the text itself.
    write (target, name, text.toRawUTF8(), text.getNumBytesAsUTF8());
}

// The tree keeping only the PARAM children of `rows`, and the shores' values cut to
// the pairs of `rows` too.
juce::ValueTree cutDown (juce::ValueTree tree, std::initializer_list<int> rows)
{
    // Passing a ValueTree by value shares its nodes, so the cuts below change the caller's tree as
    // well. Callers that still need the whole tree pass createCopy().
    juce::StringArray ids;
    for (int row : rows)
        ids.add (getParamSpec (row).id);

    // Runs backwards because removing a child shifts the ones after it.
    for (int i = tree.getNumChildren(); --i >= 0;)
    {
        auto child = tree.getChild (i);
        if (child.hasType ("PARAM") && ! ids.contains (child["id"].toString()))
            tree.removeChild (i, nullptr);
    }

    // Without a VAIVEN child this is an invalid tree, and the loop has nothing to visit.
    auto vaiven = tree.getChildWithName ("VAIVEN");
    for (auto shore : vaiven)
    {
        juce::StringArray kept;
        // The values are "id=value" pairs split by spaces. With only edge kept, "edge=0.5 rate=2"
        // becomes "edge=0.5".
        for (const auto& pair : juce::StringArray::fromTokens (shore["values"].toString(), " ", ""))
            if (ids.contains (pair.upToFirstOccurrenceOf ("=", false, false)))
                kept.add (pair);
        shore.setProperty ("values", kept.joinIntoString (" "), nullptr);
    }
    return tree;
}

// Wraps the XML in JUCE's binary form, which getXmlFromBinary needs; it yields no document for
// bare XML text.
void writeState (const char* name, const juce::ValueTree& tree)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*tree.createXml(), block);
    write ("state", name, block.getData(), block.getSize());
}

// Removes the first child of each type named and skips a type the tree lacks. Like cutDown, it
// edits the tree it is given.
juce::ValueTree withoutChildren (juce::ValueTree tree, std::initializer_list<const char*> types)
{
    for (const auto* type : types)
        if (auto child = tree.getChildWithName (type); child.isValid())
            tree.removeChild (child, nullptr);
    return tree;
}

void writeStates (tolm::fuzz::FuzzRig& rig)
{
    const auto& known = rig.knownState();
    // The known block is decoded back into a tree, so the seeds are cut from what the processor
    // really saved.
    const auto xml = juce::AudioProcessor::getXmlFromBinary (known.getData(), (int) known.getSize());
    const auto tree = juce::ValueTree::fromXml (*xml);
    const std::initializer_list<int> few { rows::edge, rows::range, rows::bite, rows::press, rows::freno, rows::engine,
                                           rows::step (laneEdge, 1), rows::tempo };

    writeState ("known-cut", cutDown (tree.createCopy(), few));
    // An empty row list removes every PARAM child. Taking out the named sections as well leaves a
    // state with the MIDI settings but no links; the next seed is the reverse.
    writeState ("settings-only", withoutChildren (cutDown (tree.createCopy(), {}), { "PAD", "MIDI_MAP", "VAIVEN" }));
    writeState ("map-only", withoutChildren (cutDown (tree.createCopy(), {}), { "PAD", "MIDI_SETTINGS", "VAIVEN" }));

    auto old = cutDown (tree.createCopy(), { rows::press, rows::edge });
    // Only these two root attributes are altered, so the rest of the tree keeps its usual form.
    old.setProperty ("version", "0.5.10", nullptr);
    old.setProperty ("factory", 500, nullptr);
    writeState ("old-version", old);

    // Familiar sections under a root of another type. They are copied because a node can have only
    // one parent.
    juce::ValueTree other ("SOMETHING_ELSE");
    other.appendChild (tree.getChildWithName ("MIDI_SETTINGS").createCopy(), nullptr);
    other.appendChild (cutDown (tree.createCopy(), few).getChildWithName ("VAIVEN").createCopy(), nullptr);
    writeState ("other-root", other);
}

void writePresetFiles (tolm::fuzz::FuzzRig& rig)
{
    auto& p = rig.fresh();
    const auto few = { rows::edge, rows::range, rows::bite, rows::press, rows::freno, rows::step (laneEdge, 1),
                       rows::step (laneEdge, 2), rows::tempo };

    auto preset = cutDown (p.makeStateTree(), few);
    preset.setProperty ("presetName", "Dark Sky", nullptr);
    writeText ("preset_file", "preset", preset.createXml()->toString());

    // Copied first, so that setting "holds" does not touch the preset's own tree.
    auto sound = preset.createCopy();
    sound.setProperty ("holds", "SOUND", nullptr);
    writeText ("preset_file", "sound", sound.createXml()->toString());

    auto sequence = cutDown (p.makeStateTree(), { rows::step (laneEdge, 1), rows::step (laneEdge, 3), rows::rate });
    sequence.setProperty ("holds", "SEQUENCE", nullptr);
    sequence.setProperty ("version", "0.5.10", nullptr);
    writeText ("preset_file", "old-sequence", sequence.createXml()->toString());
}

void writeMidiMaps (tolm::fuzz::FuzzRig& rig)
{
    auto& map = *rig.fresh().midiMap;
    writeText ("midi_map", "known", map.toTree().createXml()->toString());

    juce::ValueTree empty ("MIDI_MAP");
    empty.setProperty ("version", 1, nullptr);
    writeText ("midi_map", "empty", empty.createXml()->toString());

    // Well-formed XML with values out of line: channels 0 and 17 outside 1 to 16, numbers 200 and
    // -5 outside 0 to 127, modes in mixed case or padded with spaces, and "source" attributes that
    // disagree with the section around them. NRPN 16383 is the largest a 14-bit number can be.
    writeText ("midi_map", "odd-values", R"(<?xml version="1.0" encoding="UTF-8"?>
<MIDI_MAP version="1">
  <LINK channel="0" cc="200" param="edge" mode=" Relative " min="0.3" max="0.9" invert="1" pickup="1"/>
  <LINK channel="17" cc="-5" action="42"/>
  <NOTES><LINK channel="2" cc="61" param="freno" source="nrpn"/></NOTES>
  <NRPNS><LINK channel="16" cc="16383" param="padW" mode="FINE"/></NRPNS>
  <CONTROLLER_MAP name="Desk"><LINK channel="1" cc="21" param="bite" source="note"/></CONTROLLER_MAP>
</MIDI_MAP>
)");
}

void writeControllerMaps()
{
    // Holds both forms of "product", a string and a list, and assigns k1 in two templates. The
    // range from -0.5 to 2 goes beyond 0 to 1, and the control "missing" is not declared above.
    writeText ("controller_map", "desk", R"({
  "tolmmap": 1, "name": "Desk",
  "controller": { "channel": 1, "controls": [
    { "id": "k1", "cc": 7 }, { "id": "k2", "cc": 8, "mode": "relative" },
    { "id": "pad", "note": 36, "channel": 10 }, { "id": "fine", "nrpn": 300, "mode": "14bit" } ] },
  "templates": [
    { "product": "*", "assign": [ { "control": "k1", "param": "edge" }, { "control": "pad", "job": "freno" } ] },
    { "product": [ "other", " vorlanix " ], "assign": [
      { "control": "k1", "param": "range", "min": -0.5, "max": 2, "invert": true },
      { "control": "k2", "action": "undo" }, { "control": "fine", "param": "padX", "pickup": true },
      { "control": "missing", "param": "bite" } ] } ] }
)");
    // A different "tolmmap" number, with no controller section and nothing assigned.
    writeText ("controller_map", "newer", R"({ "tolmmap": 2, "templates": [ { "product": "TOLM VORLANIX", "assign": [] } ] })");
    // Here "tolmmap" is a string, the controller gives no channel and the only template is for
    // another product.
    writeText ("controller_map", "other-product", R"({ "tolmmap": "1", "name": "Elsewhere",
  "controller": { "controls": [ { "id": "a", "cc": 1 } ] },
  "templates": [ { "product": "TOLM OTHER", "assign": [ { "control": "a", "param": "edge" } ] } ] })");
}

void writePadTemplates (tolm::fuzz::FuzzRig& rig)
{
    const auto& factory = pad::factoryTemplates();
    // One scratch file serves all three seeds. Each writeTemplatesFile replaces its contents, so
    // writeFile must copy them out before the next one.
    const auto file = rig.scratchFile ("seed templates.xml");
    pad::writeTemplatesFile (file, { factory[0], factory[9] });
    const auto writeFile = [&file] (const char* name)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        write ("pad_templates", name, bytes.getData(), bytes.getSize());
    };
    writeFile ("two-templates");

    pad::writeTemplatesFile (file, factory);
    writeFile ("factory");

    auto odd = factory[3];
    // The ampersand and angle brackets have to be escaped in XML, and the text put in t[1] names
    // no parameter.
    odd.name = "Mine & <yours>";
    odd.t[1] = "not a parameter";
    pad::writeTemplatesFile (file, { odd });
    writeFile ("odd-template");
}

// The first run plays controls linked in the known state: CC 7, 20 and 1 and note 60 on channel 1,
// then CC 21 and note 40 on channel 2 from the controller map. CC 33 carries the low half for CC
// 1, so 64 and 127 together make 64 * 128 + 127 = 8319.
void writeMidiBytes()
{
    using Bytes = std::vector<uint8_t>;
    // See MidiBytes in FuzzChecks.cpp: a set-up byte, then (step, length, bytes...) events.
    const Bytes linkedControls { 0x40, 0, 3, 0xB0, 7, 100, 10, 3, 0xB0, 20, 65, 5, 3, 0xB0, 1, 64, 1, 3, 0xB0, 33, 127,
                                 0xFF, 0, 3, 0x90, 60, 100, 4, 3, 0xB1, 21, 90, 2, 3, 0x91, 40, 127 };
    // CC 30 has no link in the known state, so it is free to be learned.
    const Bytes learnCc { 0x41, 0, 3, 0xB0, 30, 64, 0xFF, 0, 3, 0xB0, 30, 0 };
    // CC 99 and 98 select the number and CC 6 and 38 carry the value. On channel 3, 2 * 128 + 44 =
    // 300 is the user link to padX. On channel 2, 3 * 128 + 116 = 500 is the controller map's
    // "fine" control, sent with the high half of its value only.
    const Bytes nrpn { 0x00, 0, 3, 0xB2, 99, 2, 1, 3, 0xB2, 98, 44, 1, 3, 0xB2, 6, 64, 1, 3, 0xB2, 38, 0, 0xFF,
                       0, 3, 0xB1, 99, 3, 1, 3, 0xB1, 98, 116, 1, 3, 0xB1, 6, 127 };
    // Program changes 5 and 127 around CC 64 and 65, which the known state links to actions 4 and
    // 5.
    const Bytes programAndActions { 0x40, 0, 2, 0xC0, 5, 0, 3, 0xB0, 64, 127, 0xFF, 0, 3, 0xB0, 65, 127, 0, 2, 0xC0, 127 };
    // In order: an empty event, a note-on and a CC cut short, a data byte with no status, a
    // complete SysEx, a clock byte and a pitch bend.
    const Bytes oddEvents { 0x90, 0, 0, 1, 1, 0x90, 1, 2, 0xB0, 7, 0, 1, 0x45, 0, 8, 0xF0, 1, 2, 3, 4, 5, 6, 0xF7, 0, 1, 0xF8,
                            0, 3, 0xE0, 0, 64 };
    write ("midi_bytes", "linked-controls", linkedControls.data(), linkedControls.size());
    write ("midi_bytes", "learn-cc", learnCc.data(), learnCc.size());
    write ("midi_bytes", "nrpn", nrpn.data(), nrpn.size());
    write ("midi_bytes", "program-and-actions", programAndActions.data(), programAndActions.size());
    write ("midi_bytes", "odd-events", oddEvents.data(), oddEvents.size());
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    // getChildFile returns an absolute path unchanged, so the argument may be relative or
    // absolute.
    corpus = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    // Must come before the rig is used, so that the processor is built with JUCE running and HOME
    // already moved.
    tolm::fuzz::initialiseProcess();

    auto& rig = tolm::fuzz::FuzzRig::get();
    writeStates (rig);
    writePresetFiles (rig);
    writeMidiMaps (rig);
    writeControllerMaps();
    writePadTemplates (rig);
    writeMidiBytes();
    return 0;
}
