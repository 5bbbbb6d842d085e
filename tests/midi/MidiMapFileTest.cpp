/*
 * Checks how a MIDI map is turned into a tree or a file and read back. toTree and fromTree are
 * tried against each other and on trees built by hand, readLink is given single nodes with extreme
 * values, and saveDefault and loadDefault work on the file named by defaultFile. Unusable numbers
 * fall back to defaults, links without a usable target are dropped, and a foreign root changes
 * nothing. The comparisons often read into a second map, so that nothing left over in the first
 * can hide a loss.
 */
#include "MidiMapFixture.h"

#include "files/FileNumbers.h"

#include <limits>

using namespace tolm;
using namespace tolm::test;

using MidiMapFile = MidiMapFixture;

namespace
{
    // A juce::var holds a number or text, so one helper covers both values set in memory and the
    // strings that come from XML. No undo manager is given.
    juce::ValueTree linkNode (std::initializer_list<std::pair<const char*, juce::var>> properties)
    {
        juce::ValueTree node ("LINK");
        for (const auto& [name, v] : properties)
            node.setProperty (name, v, nullptr);
        return node;
    }

    juce::ValueTree mapOf (std::initializer_list<juce::ValueTree> children)
    {
        // A ValueTree is a handle to a shared node with a single parent, so the nodes for a map
        // are built fresh and not reused from another.
        juce::ValueTree map ("MIDI_MAP");
        map.setProperty ("version", 2, nullptr);
        for (const auto& c : children)
            map.appendChild (c, nullptr);
        return map;
    }

    juce::ValueTree group (const char* type, std::initializer_list<juce::ValueTree> links)
    {
        // The type is the place a link stands in. It decides the kind of link, or for
        // CONTROLLER_MAP the layer, unless the link names its own source.
        juce::ValueTree g (type);
        for (const auto& l : links)
            g.appendChild (l, nullptr);
        return g;
    }
} // namespace

TEST_F (MidiMapFile, WriteAndReadBackGiveTheSameLinks)
{
    add (cc (1, 7, targets::edge, modeRelativeSignBit, 0.3f, 0.9f, true, true));
    // The numbers go to their limits: CC 127 on channel 16 is the last entry of its table, 15 *
    // 128 + 127 = 2047, and 16383 further down is the highest NRPN.
    add (cc (16, 127, MidiMap::kActionBase + 5));
    add (cc (2, 1, targets::padW, modeFourteenBit, 0.8f, 0.1f));
    add (link (MidiMap::noteSource, 10, 64, targets::freno));
    add (link (MidiMap::nrpnSource, 3, 16383, targets::padX));
    auto mappedCc = cc (4, 4, targets::range, modeRelativeOffset, 0.0f, 0.5f);
    mappedCc.fromMap = true;
    auto mappedNote = link (MidiMap::noteSource, 4, 5, targets::actionTide);
    mappedNote.fromMap = true;
    auto mappedNrpn = link (MidiMap::nrpnSource, 4, 999, targets::padY);
    mappedNrpn.fromMap = true;
    mappedNrpn.pickup = true;
    for (const auto& l : { mappedCc, mappedNote, mappedNrpn })
        add (l);
    // The controller's links are written only under a name, so without this line three of them
    // would be lost.
    map->controllerMapName = "DESK ONE";

    // Through the XML text, as the file and the plug-in state carry it.
    const auto text = map->toTree().createXml()->toString();
    const auto xml = juce::XmlDocument::parse (text);
    ASSERT_NE (xml, nullptr);

    MidiMap other (targetParams, "TOLM VORLANIX");
    other.fromTree (juce::ValueTree::fromXml (*xml), false);
    // The ranges were rounded when the links were added, so 0.3 is compared as 1228 / 4095 on both
    // sides and a round trip adds no further error.
    expectSameLinks (other.getLinks(), map->getLinks());
    EXPECT_EQ (other.controllerMapName, "DESK ONE");
    // Each layer holds one NRPN link, and the count covers both layers.
    EXPECT_EQ (other.usedNrpnSlots.load(), 2);
    EXPECT_EQ (other.valueGeneration.load(), 1);
}

TEST_F (MidiMapFile, WriterOrderAndAttributes)
{
    // The links are added out of order, so the order in the tree has to come from the writer: CC
    // links first, then notes, NRPNs and the controller's map.
    add (link (MidiMap::nrpnSource, 1, 5, targets::padX));
    add (link (MidiMap::noteSource, 1, 60, targets::padY));
    add (cc (1, 7, targets::edge, modeAbsolute, 0.3f, 0.9f, true, true));
    add (cc (1, 8, MidiMap::kActionBase + 42));
    auto mappedNote = link (MidiMap::noteSource, 2, 3, targets::padZ);
    mappedNote.fromMap = true;
    add (mappedNote);
    map->controllerMapName = "DESK";

    const auto tree = map->toTree();
    ASSERT_EQ (tree.getNumChildren(), 5);
    EXPECT_TRUE (tree.getChild (0).hasType ("LINK"));
    EXPECT_TRUE (tree.getChild (1).hasType ("LINK"));
    EXPECT_TRUE (tree.getChild (2).hasType ("NOTES"));
    EXPECT_TRUE (tree.getChild (3).hasType ("NRPNS"));
    EXPECT_TRUE (tree.getChild (4).hasType ("CONTROLLER_MAP"));

    const auto ranged = tree.getChild (0);
    const char* rangedNames[] = { "channel", "cc", "param", "min", "max", "invert", "pickup" };
    // The order of the attributes is fixed too. There is no mode among them, because this link is
    // absolute and that is what a missing mode means.
    ASSERT_EQ (ranged.getNumProperties(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ (ranged.getPropertyName (i).toString(), rangedNames[i]);
    EXPECT_EQ (ranged["param"].toString(), "edge");
    // The stored step is written and not the number first given, so 0.3 appears as 1228 / 4095,
    // about 0.29988.
    EXPECT_NEAR ((double) ranged["min"], 1228.0 / 4095.0, 1e-7);
    EXPECT_NEAR ((double) ranged["max"], 3686.0 / 4095.0, 1e-7);
    EXPECT_EQ (ranged["invert"].toString(), "1");

    const auto action = tree.getChild (1);
    // Channel, number and target are enough here. Range, inversion, pickup and mode are left out
    // while they have their defaults.
    EXPECT_EQ (action.getNumProperties(), 3);
    EXPECT_EQ ((int) action["action"], 42);

    const auto note = tree.getChild (2).getChild (0);
    EXPECT_EQ (note.getNumProperties(), 3);
    EXPECT_EQ (note["param"].toString(), "padY");
    // Standing under NOTES already says that this is a note. In the controller's map the kinds
    // share one list, so there the source is written out.
    EXPECT_FALSE (note.hasProperty ("source"));

    const auto controller = tree.getChild (4);
    EXPECT_EQ (controller["name"].toString(), "DESK");
    EXPECT_EQ (controller.getChild (0)["source"].toString(), "note");
}

TEST_F (MidiMapFile, ControllerLinksNeedAName)
{
    auto mapped = cc (1, 1, targets::padX);
    mapped.fromMap = true;
    add (mapped);
    // The link is in the table, but with an empty controller map name the writer leaves out the
    // whole group.
    const auto tree = map->toTree();
    EXPECT_EQ (tree.getNumChildren(), 0);
}

TEST_F (MidiMapFile, AVersionOnlyMapEmptiesEverything)
{
    add (cc (1, 1, targets::padX));
    add (link (MidiMap::nrpnSource, 1, 1, targets::padY));
    map->controllerMapName = "DESK";
    // A map without children is still a valid map, so it replaces what was there instead of being
    // refused.
    map->fromTree (mapOf ({}), false);
    EXPECT_TRUE (map->getLinks().empty());
    EXPECT_TRUE (map->controllerMapName.isEmpty());
    EXPECT_EQ (map->usedNrpnSlots.load(), 0);
    EXPECT_EQ (map->valueGeneration.load(), 1);
    EXPECT_FALSE (map->defaultFile().exists()); // not saved without being asked
}

TEST_F (MidiMapFile, ControllerMapNameNeedsLoadableLinks)
{
    // The only link names a target that does not exist and is dropped. With no link left in the
    // group, its name is not taken over either.
    auto named = group ("CONTROLLER_MAP", { linkNode ({ { "channel", 1 }, { "cc", 1 }, { "param", "nothing" } }) });
    named.setProperty ("name", "DESK", nullptr);
    map->fromTree (mapOf ({ named }), false);
    EXPECT_TRUE (map->controllerMapName.isEmpty());
    EXPECT_TRUE (map->getLinks().empty());

    // Without a name the links load and work, but the next save drops them.
    const auto nameless = group ("CONTROLLER_MAP", { linkNode ({ { "channel", 1 }, { "cc", 1 }, { "param", "padX" } }) });
    map->fromTree (mapOf ({ nameless }), false);
    ASSERT_EQ (map->getLinks().size(), 1u);
    EXPECT_TRUE (map->getLinks()[0].fromMap);
    sendCc (1, 1, 127);
    EXPECT_EQ (value (targets::padX), 1.0f);
    EXPECT_EQ (map->toTree().getNumChildren(), 0);
}

TEST_F (MidiMapFile, TheSourceAttributeOverridesThePlace)
{
    // The source attribute wins over the place, so 300 under NOTES becomes an NRPN and is not cut
    // to 127. An unknown source is ignored and the place decides, which makes the third link NRPN
    // 300 again.
    map->fromTree (mapOf ({ linkNode ({ { "cc", 60 }, { "param", "padX" }, { "source", "note" } }),
                            group ("NOTES", { linkNode ({ { "cc", 300 }, { "param", "padY" }, { "source", "nrpn" } }) }),
                            group ("NRPNS", { linkNode ({ { "cc", 300 }, { "param", "padZ" }, { "source", "other" } }) }) }),
                   false);

    // The same NRPN twice: the later overwrites the earlier slot.
    const auto links = map->getLinks();
    ASSERT_EQ (links.size(), 2u);
    EXPECT_EQ (links[0].source, MidiMap::noteSource);
    EXPECT_EQ (links[0].number, 60);
    EXPECT_EQ (links[0].target, targets::padX);
    EXPECT_FALSE (links[0].fromMap);
    EXPECT_EQ (links[1].source, MidiMap::nrpnSource);
    EXPECT_EQ (links[1].number, 300);
    EXPECT_EQ (links[1].target, targets::padZ);
    EXPECT_EQ (map->usedNrpnSlots.load(), 1);
}

TEST_F (MidiMapFile, ReadLinkClampsAndDefaults)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();

    struct Case
    {
        const char* what;
        juce::ValueTree node;
        // The source is 0 for a CC, 1 for a note and 2 for an NRPN.
        int source;
        int channel, number;
        float min, max;
    };

    // Readable numbers are clamped, while those that are not finite or do not fit an integer take
    // the default. So channel 17 becomes 16 but 1e12 becomes 1, and cc 200 becomes 127 but
    // 99999999999 becomes 0. A range end that is not finite falls back to 0 for min or 1 for max,
    // whereas 1e300 is finite and is clamped to 1.
    const Case cases[] = {
        { "channel 0", linkNode ({ { "channel", 0 }, { "cc", 5 }, { "param", "padX" } }), 0, 1, 5, 0.0f, 1.0f },
        { "channel 17", linkNode ({ { "channel", 17 }, { "cc", 5 }, { "param", "padX" } }), 0, 16, 5, 0.0f, 1.0f },
        { "channel text", linkNode ({ { "channel", "abc" }, { "cc", 5 }, { "param", "padX" } }), 0, 1, 5, 0.0f, 1.0f },
        { "channel nan", linkNode ({ { "channel", nan }, { "cc", 5 }, { "param", "padX" } }), 0, 1, 5, 0.0f, 1.0f },
        { "channel 1e12", linkNode ({ { "channel", 1.0e12 }, { "cc", 5 }, { "param", "padX" } }), 0, 1, 5, 0.0f, 1.0f },
        { "channel -inf text", linkNode ({ { "channel", "-inf" }, { "cc", 5 }, { "param", "padX" } }), 0, 1, 5, 0.0f, 1.0f },
        { "no channel", linkNode ({ { "cc", 5 }, { "param", "padX" } }), 0, 1, 5, 0.0f, 1.0f },
        { "cc 200", linkNode ({ { "cc", 200 }, { "param", "padX" } }), 0, 1, 127, 0.0f, 1.0f },
        { "cc -5", linkNode ({ { "cc", -5 }, { "param", "padX" } }), 0, 1, 0, 0.0f, 1.0f },
        { "cc 1e400 text", linkNode ({ { "cc", "1e400" }, { "param", "padX" } }), 0, 1, 0, 0.0f, 1.0f },
        { "cc 99999999999 text", linkNode ({ { "cc", "99999999999" }, { "param", "padX" } }), 0, 1, 0, 0.0f, 1.0f },
        { "cc 7.9", linkNode ({ { "cc", 7.9 }, { "param", "padX" } }), 0, 1, 7, 0.0f, 1.0f },
        { "nrpn 200", linkNode ({ { "cc", 200 }, { "param", "padX" }, { "source", "nrpn" } }), 2, 1, 200, 0.0f, 1.0f },
        { "nrpn 20000", linkNode ({ { "cc", 20000 }, { "param", "padX" }, { "source", "nrpn" } }), 2, 1, 16383, 0.0f, 1.0f },
        { "note 500", linkNode ({ { "cc", 500 }, { "param", "padX" }, { "source", "note" } }), 1, 1, 127, 0.0f, 1.0f },
        { "min nan", linkNode ({ { "param", "padX" }, { "min", nan }, { "max", 0.5 } }), 0, 1, 0, 0.0f, 2048.0f / 4095.0f },
        { "max inf", linkNode ({ { "param", "padX" }, { "min", 0.25 }, { "max", inf } }), 0, 1, 0, 1024.0f / 4095.0f, 1.0f },
        { "max nan text", linkNode ({ { "param", "padX" }, { "max", "nan" } }), 0, 1, 0, 0.0f, 1.0f },
        { "min -0.5 max 2", linkNode ({ { "param", "padX" }, { "min", -0.5 }, { "max", 2.0 } }), 0, 1, 0, 0.0f, 1.0f },
        { "min 1e300", linkNode ({ { "param", "padX" }, { "min", 1.0e300 } }), 0, 1, 0, 1.0f, 1.0f },
    };

    for (const auto& c : cases)
    {
        MidiMap fresh (targetParams, "TOLM VORLANIX");
        // CC is passed as the kind to assume, and the source attribute of a node can override it.
        fresh.readLink (c.node, fresh.user, MidiMap::ccSource);
        const auto links = fresh.getLinks();
        ASSERT_EQ (links.size(), 1u) << c.what;
        EXPECT_EQ (links[0].source, c.source) << c.what;
        EXPECT_EQ (links[0].channel, c.channel) << c.what;
        EXPECT_EQ (links[0].number, c.number) << c.what;
        EXPECT_EQ (links[0].target, targets::padX) << c.what;
        // Neighbouring steps are 1 / 4095, about 0.00024, apart, so this tolerance still tells
        // them from each other.
        EXPECT_NEAR (links[0].min, c.min, 1e-7f) << c.what;
        EXPECT_NEAR (links[0].max, c.max, 1e-7f) << c.what;
    }
}

TEST_F (MidiMapFile, TargetsAndDroppedLinks)
{
    struct Case { const char* what; juce::ValueTree node; int target; };
    // An action is stored as kActionBase plus its number. Action -100000 just reaches target 0,
    // while -100001 falls below it and is dropped. Numbers that cannot be added without overflow
    // are dropped too. A node with both attributes uses the action, and text that is no number
    // reads as action 0.
    const Case cases[] = {
        { "param", linkNode ({ { "param", "edge" } }), targets::edge },
        { "pad axis", linkNode ({ { "param", "padW" } }), targets::padW },
        { "action 42", linkNode ({ { "action", 42 } }), MidiMap::kActionBase + 42 },
        { "action text", linkNode ({ { "action", "abc" } }), MidiMap::kActionBase },
        { "action -100000", linkNode ({ { "action", -100000 } }), 0 },
        { "action beats param", linkNode ({ { "action", 3 }, { "param", "edge" } }), MidiMap::kActionBase + 3 },
        { "action -100001", linkNode ({ { "action", -100001 } }), -1 },
        { "action nan", linkNode ({ { "action", std::numeric_limits<double>::quiet_NaN() } }), -1 },
        { "action too large", linkNode ({ { "action", 2147483647 } }), -1 },
        { "action 1e30", linkNode ({ { "action", "1e30" } }), -1 },
        { "unknown param", linkNode ({ { "param", "nothing" } }), -1 },
        { "case counts", linkNode ({ { "param", "EDGE" } }), -1 },
        { "no target", linkNode ({ { "cc", 3 } }), -1 },
        { "not a link", juce::ValueTree ("LINKS").setProperty ("param", "edge", nullptr), -1 },
    };

    for (const auto& c : cases)
    {
        MidiMap fresh (targetParams, "TOLM VORLANIX");
        fresh.readLink (c.node, fresh.user, MidiMap::ccSource);
        const auto links = fresh.getLinks();

        // A target of -1 in the table marks a node that must leave no link behind.
        if (c.target < 0)
        {
            EXPECT_TRUE (links.empty()) << c.what;
        }
        else
        {
            ASSERT_EQ (links.size(), 1u) << c.what;
            EXPECT_EQ (links[0].target, c.target) << c.what;
        }
    }
}

TEST_F (MidiMapFile, AnUnknownActionIsKeptAndDrivesNothing)
{
    map->fromTree (mapOf ({ linkNode ({ { "cc", 9 }, { "action", 42 } }) }), false);
    // The number is written back as it was read, although no target's value depends on it.
    EXPECT_EQ ((int) map->toTree().getChild (0)["action"], 42);
    sendCc (1, 9, 127);
    for (int t = 0; t < MidiMap::kNumTargets; ++t)
        EXPECT_EQ (sets (t), 0) << t;
}

// An action number below the actions reads as a target that names nothing; such a link
// used to be written with neither a param nor an action, and so was lost on the next read.
TEST_F (MidiMapFile, ALinkNamingNothingIsWrittenAndReadBack)
{
    // The first three lead to targets below kActionBase, for example -1 to 99999 and -99660 to
    // 340. The fourth lies above it.
    for (const int action : { -50, -99660, -1, 42 })
    {
        map->fromTree (mapOf ({ linkNode ({ { "cc", 9 }, { "action", action } }) }), false);
        const auto before = map->getLinks();
        ASSERT_EQ (before.size(), 1u) << action;

        // The tree is complete before fromTree clears the map, so a map can be read back into
        // itself.
        map->fromTree (map->toTree(), false);
        expectSameLinks (before, map->getLinks());
        EXPECT_EQ ((int) map->toTree().getChild (0)["action"], action);
    }
}

TEST_F (MidiMapFile, OneFlagWordFromTheFourAttributes)
{
    // The first link gives everything as text. The mode is found despite its spaces and capital
    // letter. In the second, 0 reads as false, true as true, and the unknown mode as absolute.
    map->fromTree (mapOf ({ linkNode ({ { "cc", 7 }, { "param", "padX" }, { "min", "0.3" }, { "max", "0.9" },
                                        { "invert", "1" }, { "pickup", "1" }, { "mode", " Relative " } }),
                            linkNode ({ { "cc", 8 }, { "param", "padX" }, { "invert", "0" }, { "pickup", "true" },
                                        { "mode", "unknown" } }) }),
                   false);

    // 0.9 is step 3686 in the max field and 0.3 is step 1228 in the min field. 16 is pickup, 8 is
    // invert and 1 is the mode.
    EXPECT_EQ ((uint32_t) map->user.ccFlags[7].load(), (3686u << 20) | (1228u << 8) | 16u | 8u | 1u);
    EXPECT_EQ ((uint32_t) map->user.ccFlags[8].load(), (4095u << 20) | 16u);

    const auto written = map->toTree().getChild (0);
    // Channel, number and target are joined by all five options. The mode is written under its
    // full name, whichever accepted word was read.
    EXPECT_EQ (written.getNumProperties(), 8);
    EXPECT_EQ (written["mode"].toString(), "relative-twos");
}

TEST (MidiMapModes, ParseMode)
{
    struct Case { const char* word; int mode; };
    // Capitals and outer white space are ignored, but the rest has to match a whole word. The
    // inner space in 14 bit and the cut-off relativ both end up as absolute, like any unknown
    // word.
    const Case cases[] = {
        { "relative", 1 },         { "relative-twos", 1 },    { "twos", 1 },        { " Relative ", 1 },
        { "relative-offset", 2 },  { "offset", 2 },           { "binoffset", 2 },   { "OFFSET", 2 },
        { "relative-signbit", 3 }, { "signbit", 3 },          { "signed", 3 },      { "\tSigned\n", 3 },
        { "14bit", 4 },            { "14-bit", 4 },           { "fine", 4 },        { "FINE", 4 },
        { "absolute", 0 },         { "", 0 },                 { "14 bit", 0 },      { "relativ", 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (MidiMap::parseMode (c.word), c.mode) << c.word;
}

TEST_F (MidiMapFile, AWrongRootChangesNothing)
{
    add (cc (1, 1, targets::padX));
    map->controllerMapName = "DESK";
    juce::ValueTree wrong ("TOLM_VORLANIX");
    // The child is a link that could be read, so only the type of the root can be the cause of the
    // refusal.
    wrong.appendChild (linkNode ({ { "param", "padY" } }), nullptr);

    // Saving is asked for, yet a refused tree must neither clear the map nor write a file. The
    // invalid tree on the next line is treated the same way.
    map->fromTree (wrong, true);
    map->fromTree (juce::ValueTree(), true);

    EXPECT_EQ (map->getLinks().size(), 1u);
    EXPECT_EQ (map->controllerMapName, "DESK");
    EXPECT_EQ (map->valueGeneration.load(), 0);
    EXPECT_FALSE (map->defaultFile().exists());
}

TEST_F (MidiMapFile, OnlyOneHundredTwentyEightNrpnsFitALayer)
{
    auto nrpns = group ("NRPNS", {});
    // The NRPNs are numbered 0 to 129. The first 128 fill the layer, so 128 and 129 find no slot
    // and are dropped without stopping the load.
    for (int n = 0; n < 130; ++n)
        nrpns.appendChild (linkNode ({ { "cc", n }, { "param", "padX" } }), nullptr);

    map->fromTree (mapOf ({ nrpns }), false);
    const auto links = map->getLinks();
    ASSERT_EQ (links.size(), 128u);
    EXPECT_EQ (links.back().number, 127);
    EXPECT_EQ (map->usedNrpnSlots.load(), 128);
    EXPECT_EQ (map->valueGeneration.load(), 1);

    // A 129th through readLink is dropped the same way; a known one is replaced in place.
    map->readLink (linkNode ({ { "cc", 200 }, { "param", "padY" } }), map->user, MidiMap::nrpnSource);
    map->readLink (linkNode ({ { "cc", 3 }, { "param", "padY" } }), map->user, MidiMap::nrpnSource);
    const auto after = map->getLinks();
    ASSERT_EQ (after.size(), 128u);
    // The links come in slot order, numbered 0 to 127, so index 3 is NRPN 3, now with its new
    // target. NRPN 200 has left no trace.
    EXPECT_EQ (after[3].target, targets::padY);
}

TEST_F (MidiMapFile, SaveAndLoadTheDefaultFile)
{
    add (cc (3, 30, targets::edge, modeRelativeTwos));
    add (link (MidiMap::noteSource, 1, 61, targets::freno));
    map->saveDefault();

    const auto file = map->defaultFile();
    ASSERT_TRUE (file.existsAsFile());
    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    EXPECT_TRUE (text.contains ("<MIDI_MAP version=\"2\">\r\n"));
    // With the CR LF pairs taken out no line feed may be left, which shows that the whole file
    // uses the same line ends.
    EXPECT_FALSE (text.replace ("\r\n", "").contains ("\n"));

    MidiMap reader (targetParams, "TOLM VORLANIX");
    // The reader is given no path, so it finds the links only if they were written to the default
    // place.
    EXPECT_TRUE (reader.loadDefault());
    expectSameLinks (reader.getLinks(), map->getLinks());
    EXPECT_EQ (reader.valueGeneration.load(), 1);
    EXPECT_EQ (file.loadFileAsString(), text); // reading does not write
}

TEST_F (MidiMapFile, RestoringWithSaveWritesTheDefaultFile)
{
    // The second argument asks for a save after the load, so no separate call to saveDefault is
    // needed.
    map->fromTree (mapOf ({ linkNode ({ { "cc", 1 }, { "param", "padX" } }) }), true);
    MidiMap reader (targetParams, "TOLM VORLANIX");
    ASSERT_TRUE (reader.loadDefault());
    EXPECT_EQ (reader.getLinks().size(), 1u);
}

TEST_F (MidiMapFile, NoDefaultFileLeavesTheMapEmpty)
{
    // A missing file gives false and an empty map, and the attempt to load must not create the
    // file.
    EXPECT_FALSE (map->loadDefault());
    EXPECT_TRUE (map->getLinks().empty());
    EXPECT_FALSE (map->defaultFile().exists());
}

TEST_F (MidiMapFile, AnUnreadableDefaultFileIsKeptAsideNotWrittenOver)
{
    struct Case { const char* what; juce::String text; };
    // The first text breaks off inside an attribute and the second is well-formed but has a
    // foreign root. The third nests 200000 elements, deep enough to exhaust the stack of a parser
    // that calls itself for each level.
    const Case cases[] = {
        { "not XML", "<MIDI_MAP version=\"2\"><LINK channel=\"1\" cc" },
        { "another root", "<?xml version=\"1.0\"?>\n<PRESET name=\"mine\"/>" },
        { "deep nesting", juce::String::repeatedString ("<A>", 200000) + juce::String::repeatedString ("</A>", 200000) },
    };

    for (const auto& c : cases)
    {
        // The folder is emptied for each case, or the copy set aside by the case before could
        // satisfy the checks below.
        clearMusicFolder();
        const auto file = map->defaultFile();
        ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
        // With nullptr for the line ends the text is written exactly as given, which the later
        // comparisons with c.text depend on.
        ASSERT_TRUE (file.replaceWithText (c.text, false, false, nullptr));

        MidiMap reader (targetParams, "TOLM VORLANIX");
        EXPECT_FALSE (reader.loadDefault()) << c.what;
        EXPECT_TRUE (reader.getLinks().empty()) << c.what;
        // A failed load leaves the file as it was. It is set aside only when something new is
        // saved in its place.
        EXPECT_EQ (file.loadFileAsString(), c.text) << c.what;

        reader.linkUser (MidiMap::ccSource, 1, 1, targets::padX);
        reader.saveDefault();

        const auto aside = file.getSiblingFile ("MIDI Map (unreadable).xml");
        ASSERT_TRUE (aside.existsAsFile()) << c.what;
        EXPECT_EQ (aside.loadFileAsString(), c.text) << c.what;

        // After the save the default file is readable again and holds just the link made since,
        // with nothing taken from the old text.
        MidiMap again (targetParams, "TOLM VORLANIX");
        EXPECT_TRUE (again.loadDefault()) << c.what;
        EXPECT_EQ (again.getLinks().size(), 1u) << c.what;
    }
}

TEST_F (MidiMapFile, AnEmptyDefaultFileIsSimplyReplaced)
{
    const auto file = map->defaultFile();
    ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
    // A file without bytes fails to load like an unreadable one, but it has no contents to keep,
    // so the save replaces it without leaving a copy aside.
    ASSERT_TRUE (file.create().wasOk());
    EXPECT_FALSE (map->loadDefault());
    map->saveDefault();
    EXPECT_FALSE (file.getSiblingFile ("MIDI Map (unreadable).xml").exists());
    EXPECT_TRUE (file.loadFileAsString().contains ("MIDI_MAP"));
}

TEST_F (MidiMapFile, AFolderThatCannotBeMadeIsSilent)
{
    ASSERT_TRUE (musicFolder().createDirectory().wasOk());
    // A plain file takes the place of the folder the map needs, so creating that folder has to
    // fail.
    ASSERT_TRUE (musicFolder().getChildFile ("Marrowfen").replaceWithText ("in the way"));
    add (cc (1, 1, targets::padX));
    map->saveDefault();
    map->forget (targets::padX);
    // The save gives up quietly and does not delete the file that stands in its way.
    EXPECT_TRUE (musicFolder().getChildFile ("Marrowfen").existsAsFile());
    EXPECT_FALSE (map->loadDefault());
    musicFolder().getChildFile ("Marrowfen").deleteFile();
}

