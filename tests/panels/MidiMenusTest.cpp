/*
 * Builds the MIDI menu of one control or of several, passes item ids to the matching handler, and
 * checks four results: the item texts, the links in the map, the status messages and the saved map
 * file. The fixture takes its map from the rig's processor, so what a handler does to the
 * processor shows up in the map the test reads. With one target, id 1 learns, 2 forgets and 3
 * cancels. With several, the ids run in pairs from 100, and 3 still cancels. Forgetting writes the
 * map file, while arming and cancelling leave the disk alone.
 */
#include "panels/MidiMenus.h"

#include "midi/MidiMap.h"
#include "support/ProcessorRig.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tolm::vorlanix::ui;

namespace
{
    struct Item
    {
        int id;
        juce::String text;
        bool header;
    };

    // Flattens the top level of a menu in display order. Separators are dropped, so the expected
    // sizes count headers and choices but not dividing lines.
    std::vector<Item> itemsOf (const juce::PopupMenu& menu)
    {
        std::vector<Item> items;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            if (! item.isSeparator)
                items.push_back ({ item.itemID, item.text, item.isSectionHeader });
        }
        return items;
    }

    // Target indices as the map counts them. The last test shows the names they are saved under: 4
    // is written as "edge" and 6 as "bite".
    constexpr int edge = 4, bite = 6;

    // The order of the members matters: the two references are bound from the rig, so the rig has
    // to be declared first.
    struct MidiMenus : ::testing::Test
    {
        tolm::test::ProcessorRig rig;
        TolmVorlanixProcessor& processor = *rig.processor;
        tolm::MidiMap& map = *processor.midiMap;
        juce::StringArray said;
        // Collects the messages in order. It captures the fixture itself, which gtest builds anew
        // for each test, so the list starts out empty.
        StatusCallback say = [this] (const juce::String& text) { said.add (text); };

        juce::File mapFile() const { return map.defaultFile(); }

        // Each test starts without the map file an earlier one saved in this HOME.
        void SetUp() override { mapFile().deleteFile(); }
    };
} // namespace

TEST_F (MidiMenus, OneTargetOffersLearnThenForgetWithALinkThenCancelWhileArmed)
{
    // With no link and nothing armed there is a header and the learn item, so ids 2 and 3 are
    // absent rather than shown disabled.
    auto items = itemsOf (buildMidiMenu (processor, edge));
    ASSERT_EQ (items.size(), 2u);
    EXPECT_TRUE (items[0].header);
    EXPECT_EQ (items[0].text, "EDGE  |  MIDI");
    EXPECT_EQ (items[1].id, 1);
    EXPECT_EQ (items[1].text, "MIDI LEARN  -  then move a knob or fader on your controller");

    // A note link on the user's layer: the forget item still says CC.
    ASSERT_TRUE (map.linkUser (tolm::MidiMap::noteSource, 1, 60, edge));
    map.armLearn (bite); // armed for another control

    // The cancel item appears in edge's menu although bite is the armed target, because learning
    // is one state of the whole map.
    items = itemsOf (buildMidiMenu (processor, edge));
    ASSERT_EQ (items.size(), 4u);
    EXPECT_EQ (items[2].id, 2);
    EXPECT_EQ (items[2].text, "FORGET MIDI  (CC 60, channel 1)");
    EXPECT_EQ (items[3].id, 3);
    EXPECT_EQ (items[3].text, "CANCEL MIDI LEARN");
}

TEST_F (MidiMenus, TheUserLinkIsShownBeforeTheControllerMapsAndForgetRemovesBoth)
{
    // The controller map's link on CC 20, then the user's own on CC 7 channel 3.
    juce::ValueTree tree ("MIDI_MAP");
    // The tree is built by hand in the saved form, since linkUser can only make links of the
    // user's own layer.
    tree.setProperty ("version", 2, nullptr);
    juce::ValueTree fromMap ("CONTROLLER_MAP");
    fromMap.setProperty ("name", "Desk", nullptr);
    juce::ValueTree link ("LINK");
    link.setProperty ("channel", 1, nullptr);
    link.setProperty ("cc", 20, nullptr);
    link.setProperty ("param", "edge", nullptr);
    fromMap.appendChild (link, nullptr);
    tree.appendChild (fromMap, nullptr);
    map.fromTree (tree, false);
    // Edge now has two links, one in each layer, but the menu below still has three items: a
    // single forget item stands for both and names the user's CC 7.
    ASSERT_TRUE (map.linkUser (tolm::MidiMap::ccSource, 3, 7, edge));

    const auto items = itemsOf (buildMidiMenu (processor, edge));
    ASSERT_EQ (items.size(), 3u);
    EXPECT_EQ (items[2].text, "FORGET MIDI  (CC 7, channel 3)");

    // Id 2 has to clear both layers. If it took only the user's link, CC 20 would still drive edge
    // and the loop below would find it.
    handleMidiMenu (processor, edge, 2, say);
    for (const auto& l : map.getLinks())
        EXPECT_NE (l.target, edge);
    EXPECT_TRUE (map.mapUndo.isValid());
    EXPECT_TRUE (mapFile().existsAsFile()) << "forget saves the map";
    ASSERT_EQ (said.size(), 1);
    EXPECT_EQ (said[0], "MIDI  |  EDGE  |  FORGOTTEN");
}

TEST_F (MidiMenus, LearnArmsInOrderAndCancelDisarms)
{
    // These start at values that arming has to change or copy: the two flags must be cleared, and
    // the counts 17 and 3 must be stored as the starting point of this learn.
    map.timeoutReported = true;
    map.keyReported = true;
    map.midiBlocks = 17;
    map.keysWhileLearning = 3;

    handleMidiMenu (processor, edge, 1, say);
    EXPECT_EQ (map.learnTarget.load(), edge);
    EXPECT_EQ (map.midiBlocksAtArm, 17);
    EXPECT_EQ (map.keysAtArm, 3);
    EXPECT_FALSE (map.timeoutReported);
    EXPECT_FALSE (map.keyReported);
    EXPECT_EQ (said[said.size() - 1], "MIDI LEARN  |  EDGE  |  MOVE A KNOB OR FADER ON YOUR CONTROLLER  |  ESC CANCELS");

    // The cancel comes from bite's menu while edge is armed, and still disarms. A learn target of
    // -1 means that nothing is armed.
    handleMidiMenu (processor, bite, 3, say);
    EXPECT_EQ (map.learnTarget.load(), -1);
    EXPECT_EQ (said[said.size() - 1], "MIDI LEARN  |  CANCELLED");

    // JUCE reports 0 when a popup menu is closed without a choice, so the handler has to accept it
    // quietly.
    handleMidiMenu (processor, bite, 0, say);
    handleMidiMenu (processor, bite, 4, say);
    EXPECT_EQ (said.size(), 2) << "dismissed and unknown ids do nothing";
    EXPECT_FALSE (mapFile().exists()) << "neither learn nor cancel writes the map";
}

TEST_F (MidiMenus, SeveralTargetsMapTheirIdsPairwise)
{
    // Target i learns with id 100 + 2 * i and forgets with the id after it. So 336, at index 0,
    // has 100 and 101, and 337, at index 1, has 102 and 103. Only 337 is linked here, which is why
    // 101 is missing from the items.
    const std::vector<int> targets { 336, 337 };
    ASSERT_TRUE (map.linkUser (tolm::MidiMap::ccSource, 2, 21, 337));

    const auto items = itemsOf (buildMidiMenuFor (processor, targets, "THE PAD"));
    ASSERT_EQ (items.size(), 4u);
    EXPECT_EQ (items[0].text, "THE PAD  |  MIDI");
    EXPECT_EQ (items[1].id, 100);
    EXPECT_EQ (items[1].text, "MIDI LEARN WXYZ X  -  then move a knob or fader on your controller");
    EXPECT_EQ (items[2].id, 102);
    EXPECT_EQ (items[2].text, "MIDI LEARN WXYZ Y  -  then move a knob or fader on your controller");
    EXPECT_EQ (items[3].id, 103);
    EXPECT_EQ (items[3].text, "FORGET MIDI WXYZ Y  (CC 21, channel 2)");

    handleMidiMenuFor (processor, targets, 100, say);
    EXPECT_EQ (map.learnTarget.load(), 336);
    handleMidiMenuFor (processor, targets, 102, say);
    EXPECT_EQ (map.learnTarget.load(), 337);

    // 104 would be the learn id of a third target, and there are two, so the index has to be
    // checked before the list is read.
    handleMidiMenuFor (processor, targets, 104, say);
    handleMidiMenuFor (processor, targets, 99, say);
    EXPECT_EQ (said.size(), 2) << "beyond the list, or below 100 but 3: nothing";

    handleMidiMenuFor (processor, targets, 103, say);
    EXPECT_TRUE (map.getLinks().empty());
    EXPECT_EQ (said[said.size() - 1], "MIDI  |  WXYZ Y  |  FORGOTTEN");

    // Cancel keeps the id 3 it has in the single menu. 337 is still armed from id 102, as
    // forgetting its link did not end the learn.
    handleMidiMenuFor (processor, targets, 3, say);
    EXPECT_EQ (map.learnTarget.load(), -1);
}

TEST_F (MidiMenus, AnEmptyStatusCallbackStillActs)
{
    handleMidiMenu (processor, edge, 1, {});
    EXPECT_EQ (map.learnTarget.load(), edge);
}

// What a forget leaves in "MIDI Map.xml": the links of the other targets, none of the
// forgotten one's, from either menu.
TEST_F (MidiMenus, AForgetFromEitherMenuWritesTheMapFileWithoutTheTargetsLinks)
{
    // The parameter ids of every LINK in the file, in the user's part and the map's.
    const auto paramsLinked = [this] {
        // LINK elements sit at different depths, so the search goes down through every child. It
        // is a std::function because a plain lambda cannot call itself by name. The sort makes the
        // result independent of the order in the file, and a file that does not parse gives an
        // empty list, which fails the comparisons.
        juce::StringArray params;
        const std::function<void (const juce::XmlElement&)> collect = [&] (const juce::XmlElement& e) {
            if (e.hasTagName ("LINK"))
                params.add (e.getStringAttribute ("param"));
            for (auto* child : e.getChildIterator())
                collect (*child);
        };
        if (const auto xml = juce::XmlDocument::parse (mapFile()))
            collect (*xml);
        params.sort (false);
        return params;
    };

    ASSERT_TRUE (map.linkUser (tolm::MidiMap::ccSource, 1, 10, edge));
    ASSERT_TRUE (map.linkUser (tolm::MidiMap::ccSource, 1, 11, bite));
    ASSERT_TRUE (map.linkUser (tolm::MidiMap::ccSource, 2, 12, 337));

    handleMidiMenu (processor, edge, 2, say);
    ASSERT_TRUE (mapFile().existsAsFile());
    EXPECT_EQ (paramsLinked(), juce::StringArray ({ "bite", "padY" }));

    // 103 is the forget id of index 1, so 337 ("padY") loses its link while bite, at index 0 of
    // the same menu, keeps its own.
    handleMidiMenuFor (processor, { bite, 337 }, 103, say);
    EXPECT_EQ (paramsLinked(), juce::StringArray ({ "bite" }));
    EXPECT_EQ (said[said.size() - 1], "MIDI  |  WXYZ Y  |  FORGOTTEN");
}
