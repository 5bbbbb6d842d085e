/*
 * Checks that the processor's saved state survives a round trip, and how damaged, foreign and
 * older blocks are handled. A block is an eight-byte header of magic and text length, then the XML
 * text and a zero byte; stateOf takes one from a processor and blockOf builds one by hand. The
 * tests pass such blocks to setStateInformation and read back parameters, names, MIDI settings and
 * shores. Where nothing may change, the state is taken out again and compared as text, which
 * covers whatever a block records. The text form of a shore's values is also tested by itself.
 */
#include "engine/Rows.h"
#include "midi/MidiMap.h"
#include "pad/Engine.h"
#include "presets/Preset.h"
#include "processor/SavedState.h"
#include "support/ProcessorRig.h"

#include <gtest/gtest.h>

using namespace tolm::vorlanix;
using tolm::test::ProcessorRig;

namespace
{
    juce::MemoryBlock stateOf (TolmVorlanixProcessor& p)
    {
        juce::MemoryBlock block;
        p.getStateInformation (block);
        return block;
    }

    juce::String textOf (const juce::MemoryBlock& block)
    {
        // Skips the eight header bytes and leaves off the final zero, nine bytes in all, so the
        // block must hold at least that many.
        return juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, (int) block.getSize() - 9);
    }

    // A state block around any XML text, as the host would hand it back.
    juce::MemoryBlock blockOf (const juce::String& xml)
    {
        juce::MemoryOutputStream out;
        // writeInt puts the low byte first, so this number lands in the block as the characters
        // VC2!.
        out.writeInt (0x21324356);
        // The length counts UTF-8 bytes, not characters, and leaves out the closing zero. An
        // accented letter such as the one in the preset name below takes two bytes.
        out.writeInt ((int) xml.getNumBytesAsUTF8());
        out.write (xml.toRawUTF8(), xml.getNumBytesAsUTF8());
        out.writeByte (0);
        return out.getMemoryBlock();
    }

    // The state of a processor with a factory preset, odd names, MIDI settings, a link and two shores.
    juce::MemoryBlock richState (TolmVorlanixProcessor& p)
    {
        p.loadFactoryPreset (130);
        p.presetName = juce::String::fromUTF8 ("Noche Vaiv\xc3\xa9n");
        p.soundName = "GRIT";
        p.sequenceName = "STAIRS";
        p.midiChannel = 5;
        p.programChange = false;
        p.thru = true;
        p.outChannel = 9;
        EXPECT_TRUE (p.midiMap->linkUser (tolm::MidiMap::ccSource, 3, 21, rows::edge));

        TolmVorlanixProcessor::Shores shores;
        // Slots 2 and 5 leave gaps around them, so a reader that ignored the slot index and filled
        // the shores in order would be noticed.
        shores[2] = TolmVorlanixProcessor::Shore { "SHORE C", getFactoryPresets()[17].values };
        shores[5] = TolmVorlanixProcessor::Shore { "SHORE F", getFactoryPresets()[188].values };
        // Needs more than six digits, so a shorter number format would not bring it back exactly.
        shores[5]->values[rows::edge] = 1234.5678f;
        p.putShores (shores);
        return stateOf (p);
    }
} // namespace

TEST (SavedState, TheBlockIsMagicLengthSingleLineXmlAndAZero)
{
    ProcessorRig rig;
    const auto block = stateOf (*rig.processor);
    ASSERT_GT (block.getSize(), 9u);
    const auto* bytes = static_cast<const juce::uint8*> (block.getData());
    EXPECT_EQ (std::string ((const char*) bytes, 4), "VC2!");
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    const auto text = textOf (block);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <TOLM_VORLANIX"));
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));
    EXPECT_TRUE (text.contains ("version=\"0.7.10\""));
    EXPECT_TRUE (text.contains ("<MIDI_MAP"));
    EXPECT_TRUE (text.contains ("<MIDI_SETTINGS channel=\"0\" programChange=\"1\" thru=\"0\" outChannel=\"1\"/>"));
    EXPECT_TRUE (text.contains ("<VAIVEN/>"));
}

TEST (SavedState, ARoundTripRestoresEverythingAndEmptiesTheUndoHistory)
{
    ProcessorRig source;
    const auto block = richState (*source.processor);
    const auto values = source.processor->currentValues();

    ProcessorRig target;
    auto& p = *target.processor;
    // Loading another preset first gives the undo history something to lose, and starts the target
    // on a different preset from the saved one.
    p.loadFactoryPreset (3);
    ASSERT_TRUE (p.undoManager.canUndo());
    p.setStateInformation (block.getData(), (int) block.getSize());

    EXPECT_FALSE (p.undoManager.canUndo());
    const auto restored = p.currentValues();
    for (int i = 0; i < kNumParams; ++i)
        EXPECT_EQ (restored[(size_t) i], values[(size_t) i]) << getParamSpec (i).id;
    EXPECT_EQ (p.presetName, juce::String::fromUTF8 ("Noche Vaiv\xc3\xa9n"));
    EXPECT_EQ (p.factory, 130);
    EXPECT_EQ (p.soundName, "GRIT");
    EXPECT_EQ (p.sequenceName, "STAIRS");
    EXPECT_EQ (p.midiChannel.load(), 5);
    EXPECT_FALSE (p.programChange.load());
    EXPECT_TRUE (p.thru.load());
    EXPECT_EQ (p.outChannel.load(), 9);

    const auto links = p.midiMap->getLinks();
    ASSERT_EQ (links.size(), 1u);
    EXPECT_EQ (links[0].channel, 3);
    EXPECT_EQ (links[0].number, 21);
    EXPECT_EQ (links[0].target, rows::edge);

    EXPECT_FALSE (p.shores[1].has_value());
    ASSERT_TRUE (p.shores[2].has_value());
    ASSERT_TRUE (p.shores[5].has_value());
    EXPECT_EQ (p.shores[5]->name, "SHORE F");
    EXPECT_EQ (p.shores[5]->values[rows::edge], 1234.5678f); // written with every digit it needs
    // These rows stay on the knobs and are not stored with a shore, so they come back as defaults
    // whatever preset 17 holds. The SHAPE step below is stored and does come from that preset.
    for (int row : { rows::freno, rows::vaivenOn, rows::tempo, rows::mixLock, rows::vaivenPadY })
        EXPECT_EQ (p.shores[2]->values[(size_t) row], getParamSpec (row).defaultValue) << row;
    EXPECT_EQ (p.shores[2]->values[rows::step (laneShape, 9)], getFactoryPresets()[17].values[rows::step (laneShape, 9)]);

    // And the same state comes out again.
    EXPECT_EQ (textOf (stateOf (p)), textOf (block));
}

TEST (SavedState, RejectedBlocksChangeNothing)
{
    ProcessorRig rig;
    auto& p = *rig.processor;
    const auto good = richState (p);
    const auto before = textOf (good);

    std::vector<std::pair<const char*, juce::MemoryBlock>> cases;
    cases.emplace_back ("empty", juce::MemoryBlock());
    // A header with no text behind it.
    cases.emplace_back ("eight bytes", juce::MemoryBlock (good.getData(), 8));
    auto badMagic = good;
    static_cast<char*> (badMagic.getData())[0] = 'X';
    cases.emplace_back ("bad magic", badMagic);
    auto zeroLength = good;
    // Seen as 32-bit words, word 1 is the length field at byte 4.
    static_cast<juce::uint32*> (zeroLength.getData())[1] = 0;
    cases.emplace_back ("zero length", zeroLength);
    auto negativeLength = good;
    // Only the top bit is set, which is the lowest negative number when the field is read as a
    // signed int.
    static_cast<juce::uint32*> (negativeLength.getData())[1] = 0x80000000u;
    cases.emplace_back ("negative length", negativeLength);
    cases.emplace_back ("not xml", blockOf ("this is not xml"));
    cases.emplace_back ("empty text", blockOf (""));
    // A hundred thousand open tags with none closed. A parser that calls itself for each level
    // could run out of stack here, and the block must be turned down instead.
    cases.emplace_back ("deep", blockOf (juce::String::repeatedString ("<A>", 100000)));

    // The same processor goes through all the cases, so damage done by one block would also show
    // in those that follow.
    for (const auto& [name, block] : cases)
    {
        p.setStateInformation (block.getData(), (int) block.getSize());
        EXPECT_EQ (textOf (stateOf (p)), before) << name;
    }
    p.setStateInformation (nullptr, 100);
    EXPECT_EQ (textOf (stateOf (p)), before);
}

TEST (SavedState, ALengthBeyondTheBlockIsCutToWhatIsThere)
{
    ProcessorRig source;
    source.set (rows::glide, 0.77f);
    auto block = stateOf (*source.processor);
    // The largest signed 32-bit value. Adding the header size to it would overflow an int, so the
    // reader has to limit the length by the size of the block.
    static_cast<juce::uint32*> (block.getData())[1] = 0x7fffffff;

    ProcessorRig target;
    target.processor->setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_NEAR (target.value (rows::glide), 0.77f, 1e-6f);
}

TEST (SavedState, OddValuesInABlockTakeDefaultsOrTheirLimits)
{
    ProcessorRig rig;
    auto& p = *rig.processor;
    // Both are moved off their defaults and are not named in the block below, so a value left over
    // from before would show.
    rig.set (rows::range, 5.0f);
    rig.set (rows::swing, 0.5f);
    // Values that are not finite fall back to the default, and finite ones outside the range go to
    // the nearest limit: bite 7 becomes 1, stone -3 becomes 0. The settings outside the parameters
    // are limited in the same way: factory 500 becomes 205, channel 40 becomes 16 and outChannel 0
    // becomes 1.
    const auto xml = juce::String (
        "<?xml version=\"1.0\"?> <TOLM_VORLANIX presetName=\"X\" factory=\"500\" version=\"0.7.10\">"
        "<PARAM id=\"edge\" value=\"nan\"/><PARAM id=\"bite\" value=\"7\"/><PARAM id=\"stone\" value=\"-3\"/>"
        "<PARAM id=\"glide\" value=\"inf\"/><PARAM id=\"padX\" value=\"9\"/>"
        "<MIDI_SETTINGS channel=\"40\" outChannel=\"0\"/>"
        "<VAIVEN><SHORE index=\"0\" name=\"ZERO\" values=\"edge=100\"/><SHORE index=\"8\" name=\"EIGHT\"/>"
        "<SHORE index=\"3\" name=\"FIRST\" values=\"edge=100\"/>"
        "<SHORE index=\"3\" name=\"SECOND\" values=\"edge=99999 bite=-1 nope=3 range= sharp=nan\"/></VAIVEN>"
        "</TOLM_VORLANIX>");
    const auto block = blockOf (xml);
    p.setStateInformation (block.getData(), (int) block.getSize());

    EXPECT_NEAR (rig.value (rows::edge), getParamSpec (rows::edge).defaultValue, 0.01f);
    EXPECT_EQ (rig.value (rows::bite), 1.0f);
    EXPECT_EQ (rig.value (rows::stone), 0.0f);
    EXPECT_NEAR (rig.value (rows::glide), getParamSpec (rows::glide).defaultValue, 1e-6f);
    // A parameter the block does not name takes its default, not the value it had.
    EXPECT_NEAR (rig.value (rows::range), getParamSpec (rows::range).defaultValue, 1e-6f);
    EXPECT_NEAR (rig.value (rows::swing), 0.0f, 1e-6f);
    EXPECT_EQ (p.padEngine->axisValue (0), 1.0f);
    EXPECT_EQ (p.factory, 205);
    EXPECT_EQ (p.midiChannel.load(), 16);
    EXPECT_EQ (p.outChannel.load(), 1);
    // The block gives no programChange, and a missing setting reads as on.
    EXPECT_TRUE (p.programChange.load());

    // Index 0 is the knobs' own slot and 8 lies past the last one, so both of those shores are
    // dropped.
    for (int slot : { 0, 1, 2, 4, 5, 6, 7 })
        EXPECT_FALSE (p.shores[(size_t) slot].has_value()) << slot;
    ASSERT_TRUE (p.shores[3].has_value());
    // When two shores claim one slot, the later one replaces the earlier whole.
    EXPECT_EQ (p.shores[3]->name, "SECOND");
    // Inside a shore, numbers beyond the range are limited too, while the empty range and the nan
    // for sharp give defaults. The unknown name nope is passed over without spoiling the pairs
    // after it.
    EXPECT_EQ (p.shores[3]->values[rows::edge], 12000.0f);
    EXPECT_EQ (p.shores[3]->values[rows::bite], 0.0f);
    EXPECT_EQ (p.shores[3]->values[rows::range], getParamSpec (rows::range).defaultValue);
    EXPECT_EQ (p.shores[3]->values[rows::sharp], getParamSpec (rows::sharp).defaultValue);

    const auto negative = blockOf ("<?xml version=\"1.0\"?> <TOLM_VORLANIX factory=\"-3\"/>");
    p.setStateInformation (negative.getData(), (int) negative.getSize());
    EXPECT_EQ (p.factory, 0);
    EXPECT_EQ (p.presetName, "INIT");
}

TEST (SavedState, AForeignRootKeepsParametersButTakesTheRest)
{
    ProcessorRig rig;
    auto& p = *rig.processor;
    rig.set (rows::glide, 0.6f);
    p.presetName = "MINE";
    TolmVorlanixProcessor::Shores shores;
    shores[1] = TolmVorlanixProcessor::Shore { "B", getDefaultValues() };
    p.putShores (shores);

    // Only the root's name is wrong here. The child elements are still read, so the MIDI channel
    // arrives although parameters and preset name are left alone.
    const auto block = blockOf ("<?xml version=\"1.0\"?> <SOMETHING_ELSE><MIDI_SETTINGS channel=\"2\"/></SOMETHING_ELSE>");
    p.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_NEAR (rig.value (rows::glide), 0.6f, 1e-6f);
    EXPECT_EQ (p.presetName, "MINE");
    EXPECT_EQ (p.midiChannel.load(), 2);
    EXPECT_FALSE (p.shores[1].has_value()); // a block without VAIVEN empties the shores
}

TEST (SavedState, PressSavedBeforeItsCurveChangedIsMigrated)
{
    struct Case { const char* version; float saved, restored; };
    // A press value saved before 0.5.11 comes back as its square root: 0.36 becomes 0.6 and 0.25
    // becomes 0.5. From 0.5.11 on it is taken as it stands. The empty version stands for a block
    // with no version attribute, which counts as old.
    const Case cases[] = { { "0.5.10", 0.36f, 0.6f }, { "0.7.10", 0.36f, 0.36f }, { "", 0.25f, 0.5f }, { "0.5.11", 0.49f, 0.49f } };
    for (const auto& c : cases)
    {
        ProcessorRig rig;
        auto xml = juce::String ("<?xml version=\"1.0\"?> <TOLM_VORLANIX") + (juce::String (c.version).isEmpty() ? "" : " version=\"" + juce::String (c.version) + "\"")
                   + "><PARAM id=\"press\" value=\"" + juce::String (c.saved) + "\"/>"
                   + "<VAIVEN><SHORE index=\"1\" name=\"B\" values=\"press=" + juce::String (c.saved) + "\"/></VAIVEN></TOLM_VORLANIX>";
        const auto block = blockOf (xml);
        rig.processor->setStateInformation (block.getData(), (int) block.getSize());
        EXPECT_NEAR (rig.value (rows::press), c.restored, 1e-5f) << c.version;
        // The shore's text carries the same press value and needs the same conversion as the
        // parameter.
        ASSERT_TRUE (rig.processor->shores[1].has_value());
        EXPECT_NEAR (rig.processor->shores[1]->values[rows::press], c.restored, 1e-5f) << c.version;
    }
}

TEST (SavedState, VersionsBeforeThePressCurve)
{
    struct Case { const char* version; bool before; };
    // Parts are compared as numbers and a missing one counts as 0, so 0.5 is before 0.5.11 while
    // 0.6 and 2 are after it. Text that is no version, or a negative one, counts as before.
    const Case cases[] = { { "", true },       { "0.5.10", true }, { "0.4.99", true }, { "0.0.1", true },
                           { "abc", true },    { "0.5.11", false }, { "0.6", false },  { "0.7.10", false },
                           { "1.0.0", false }, { "-1.2.3", true },  { "0.5", true },   { "2", false } };
    for (const auto& c : cases)
        EXPECT_EQ (savedBeforePressCurve (c.version), c.before) << c.version;
}

TEST (SavedState, ShoreTextLeavesOutTheRowsThatStayOnTheKnobsAndReadsBackExactly)
{
    ParamValues values = getDefaultValues();
    values[rows::edge] = 1234.56789f;
    values[rows::fineOffset] = -0.000012345f;
    values[rows::keep] = 123456.0f; // out of range: limited when written
    const auto text = shoreValuesText (values);
    juce::StringArray pairs;
    pairs.addTokens (text, " ", {});
    // One pair for each row a shore stores. A new row changes this number unless it is one of
    // those that stay on the knobs.
    EXPECT_EQ (pairs.size(), 323);
    EXPECT_FALSE (text.contains ("freno="));
    EXPECT_FALSE (text.contains ("tempo="));
    EXPECT_FALSE (text.contains ("vaivenOn="));
    EXPECT_FALSE (text.contains ("mixLock="));

    const auto back = shoreValuesFromText (text);
    // Exact equality asks for enough digits in the text; nine significant ones are enough to
    // restore any float.
    EXPECT_EQ (back[rows::edge], 1234.56789f);
    EXPECT_EQ (back[rows::fineOffset], -0.000012345f);
    EXPECT_EQ (back[rows::keep], 500.0f);

    // The older six-digit form still reads.
    const auto old = shoreValuesFromText ("edge=1234.57 fineOffset=-1.2345e-05 mix=0.5");
    EXPECT_NEAR (old[rows::edge], 1234.57f, 1e-3f);
    EXPECT_NEAR (old[rows::fineOffset], -1.2345e-05f, 1e-10f);
    EXPECT_EQ (old[rows::mix], 0.5f);
}

TEST (SavedState, MakeStateTreeCarriesTheNamesAndThePad)
{
    ProcessorRig rig;
    auto& p = *rig.processor;
    p.presetName = "Dark Sky";
    const auto tree = p.makeStateTree();
    EXPECT_EQ (tree.getType().toString(), "TOLM_VORLANIX");
    EXPECT_EQ (tree.getProperty ("presetName").toString(), "Dark Sky");
    EXPECT_EQ (tree.getProperty ("version").toString(), "0.7.10");
    // The pad is part of this tree, but the MIDI map and the shores are not. Both do appear in the
    // finished block, so they are added after this step.
    EXPECT_TRUE (tree.getChildWithName ("PAD").isValid());
    EXPECT_FALSE (tree.getChildWithName ("MIDI_MAP").isValid());
    EXPECT_FALSE (tree.getChildWithName ("VAIVEN").isValid());
    int params = 0;
    for (const auto& child : tree)
        params += child.hasType ("PARAM") ? 1 : 0;
    EXPECT_EQ (params, 340);
    EXPECT_FALSE (p.paramState.state.hasProperty ("version")); // the live tree is not changed
}
