// The shore menu of the shores strip: its items read back with MenuItemIterator, and
// its answers given through the closure the open menu keeps.

#include "StripRig.h"
#include "engine/UpperCase.h"
#include "panels/UserPresetFiles.h"
#include "presets/Preset.h"
#include "support/MenuItems.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

using tolm::vorlanix::getFactoryPresets;

namespace
{
    // A flat copy of the menu fields these tests compare. The submenu is only borrowed: the
    // juce::PopupMenu that was read still owns it, so a test that goes down into a submenu has to
    // keep that menu in a local variable.
    struct Item
    {
        int id;
        juce::String text;
        bool header, enabled, separator;
        const juce::PopupMenu* subMenu;
    };

    // Reads one level only, since the iterator does not enter submenus unless asked to. Deeper
    // levels are read by calling this again on an item's subMenu.
    std::vector<Item> itemsOf (const juce::PopupMenu& menu)
    {
        std::vector<Item> items;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            items.push_back ({ item.itemID, item.text, item.isSectionHeader, item.isEnabled, item.isSeparator,
                               item.subMenu.get() });
        }
        return items;
    }

    // Returns the first item with exactly this text, or null. The pointer leads into the given
    // vector, so a call on a temporary is good only for comparing the result with null in the same
    // expression.
    const Item* find (const std::vector<Item>& items, const juce::String& text)
    {
        for (const auto& item : items)
            if (item.text == text)
                return &item;
        return nullptr;
    }

    juce::File presetFolder() { return TolmVorlanixProcessor::getUserPresetFolder(); }

    // Each test starts and ends without a preset folder, so files written by one cannot show up in
    // another's menu. The rig is a member and is therefore already built when the constructor's
    // body deletes the folder.
    struct ShoreMenu : ::testing::Test
    {
        ShoreMenu() { presetFolder().deleteRecursively(); }
        ~ShoreMenu() override { presetFolder().deleteRecursively(); }

        // Lists the preset files anew on each call, so a file written between two calls appears in
        // the second menu.
        juce::PopupMenu menuOf (int k) { return rig.strip->buildShoreMenu (k, tolm::vorlanix::ui::userPresetFiles()); }

        static juce::File write (const juce::String& name, const juce::String& text)
        {
            // The folder may not exist at this point: the fixture's constructor deletes it, and so
            // does each round of the answers test.
            presetFolder().createDirectory();
            auto file = presetFolder().getChildFile (name);
            EXPECT_TRUE (file.replaceWithText (text));
            return file;
        }

        tolm::test::StripRig rig;
    };
} // namespace

TEST_F (ShoreMenu, HeadersNameTheShoreOrTheCorner)
{
    struct Case
    {
        bool pad;
        int k;
        const char* header;
    };
    // On the plain strip the letter is A plus the index, so 1 gives B and 7 gives H. On the pad
    // the corner letter counts from W and stops at Z, while the shore letter in brackets goes on:
    // index 6 reads Z but G.
    const Case cases[] = {
        { false, 1, "SHORE B" },
        { false, 7, "SHORE H" },
        { true, 1, "CORNER X  (SHORE B)" },
        { true, 2, "CORNER Y  (SHORE C)" },
        { true, 3, "CORNER Z  (SHORE D)" },
        { true, 6, "CORNER Z  (SHORE G)" }, // the corner lookup is limited to W .. Z
    };
    for (const auto& c : cases)
    {
        // The layout has to be set before the menu is built, because the header differs between
        // the pad and the plain strip for the same index.
        rig.layOut (c.pad);
        const auto items = itemsOf (menuOf (c.k));
        ASSERT_FALSE (items.empty());
        EXPECT_TRUE (items[0].header);
        EXPECT_EQ (items[0].text, c.header);
    }
}

TEST_F (ShoreMenu, TheKnobsItemNamesTheSoundThenThePresetThenKnobs)
{
    // Builds a new menu each time, so the text reflects the names the processor holds at that
    // moment. Item 0 is the header, which puts the knobs item at 1, and its id 1 is also the
    // answer that stores the knobs.
    auto knobsItem = [this]
    {
        const auto items = itemsOf (menuOf (2));
        EXPECT_EQ (items[1].id, 1);
        return items[1].text;
    };

    rig.processor.soundName = juce::String::fromUTF8 ("dark vaivén");
    EXPECT_EQ (knobsItem(), juce::String::fromUTF8 ("THE KNOBS NOW  (DARK VAIVÉN)"));

    // A factory preset clears the sound name: the item names the preset.
    rig.processor.loadFactoryPreset (12);
    // Were the sound name still set, it would win over the preset name and the next check would
    // not reach the second choice.
    ASSERT_TRUE (rig.processor.soundName.isEmpty());
    EXPECT_EQ (knobsItem(), "THE KNOBS NOW  (" + tolm::upperCase (getFactoryPresets()[12].name) + ")");

    // The sound name is already empty from the load above, so clearing the preset name leaves only
    // the fixed word.
    rig.processor.presetName = {};
    EXPECT_EQ (knobsItem(), "THE KNOBS NOW  (KNOBS)");
}

TEST_F (ShoreMenu, FactoryPresetsComeInGroupsWithTheGlassOnesLast)
{
    // Both locals have to live to the end of the test: factory points into items, and its submenu
    // belongs to menu.
    const auto menu = menuOf (1);
    const auto items = itemsOf (menu);
    const auto* factory = find (items, "A FACTORY PRESET");
    ASSERT_NE (factory, nullptr);
    ASSERT_NE (factory->subMenu, nullptr);

    const auto groups = itemsOf (*factory->subMenu);
    // HYPNOS, ZAPS, DRIFTS and SLOWS each occur twice. A later group is not merged into an earlier
    // one of the same name, which would pull presets out of the list order checked below.
    const juce::StringArray torve { "INIT", "HYPNOS", "ZAPS", "DRIFTS", "SLOWS", "EDGES", "HYPNOS", "ZAPS", "STABS",
                                    "BLADES", "CARVES", "WHISTLES", "FINES", "DRIFTS", "FOLLOWS", "SPARKSS", "SLOWS",
                                    "VOICES", "GLASS  (THE BLACK GLASS)" };
    EXPECT_EQ (tolm::test::textsOf (*factory->subMenu), torve);

    ASSERT_NE (groups.back().subMenu, nullptr);
    const juce::StringArray glass { "INIT", "VOICES", "BLADES", "SCREAMS", "CHOPS", "PLUCKS",
                                    "TWINS", "DRIFTS", "FOLLOWS", "CRUSHS", "SLOWS", "RATCHETS" };
    EXPECT_EQ (tolm::test::textsOf (*groups.back().subMenu), glass);

    // Every preset once, in list order, as 100 + its index with its name.
    std::vector<Item> presets;
    for (const auto& group : groups)
    {
        ASSERT_NE (group.subMenu, nullptr) << group.text;
        // This entry holds groups instead of presets, so it is opened one level deeper in the next
        // loop. As it is the last group, appending its presets afterwards keeps the list order.
        if (group.text == "GLASS  (THE BLACK GLASS)")
            continue;
        for (const auto& item : itemsOf (*group.subMenu))
            presets.push_back (item);
    }
    for (const auto& group : itemsOf (*groups.back().subMenu))
        for (const auto& item : itemsOf (*group.subMenu))
            presets.push_back (item);

    const auto& list = getFactoryPresets();
    // Stops the test on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ (presets.size(), list.size());
    for (size_t i = 0; i < list.size(); ++i)
    {
        EXPECT_EQ (presets[i].id, 100 + (int) i);
        EXPECT_EQ (presets[i].text, list[i].name);
    }
}

TEST_F (ShoreMenu, MyPresetsListsOnlyThePresetFilesOfTheFolder)
{
    EXPECT_EQ (find (itemsOf (menuOf (1)), "MY PRESETS"), nullptr) << "no folder";

    // Neither entry may produce the submenu: one has another extension, the other has the right
    // one but lies a folder deeper.
    presetFolder().createDirectory();
    write ("notes.txt", "not a preset");
    presetFolder().getChildFile ("deeper").createDirectory();
    presetFolder().getChildFile ("deeper").getChildFile ("hidden.vorlanix").replaceWithText ("<TOLM_VORLANIX/>");
    EXPECT_EQ (find (itemsOf (menuOf (1)), "MY PRESETS"), nullptr) << "nothing directly in the folder";

    write ("my take.vorlanix", "<TOLM_VORLANIX/>");
    const auto menu = menuOf (1);
    const auto items = itemsOf (menu);
    const auto* mine = find (items, "MY PRESETS");
    ASSERT_NE (mine, nullptr);
    const auto files = itemsOf (*mine->subMenu);
    ASSERT_EQ (files.size(), 1u);
    // File ids start at 1000 for the first file, well apart from the factory ids that start at
    // 100. The text drops the extension.
    EXPECT_EQ (files[0].id, 1000);
    EXPECT_EQ (files[0].text, "my take");
}

TEST_F (ShoreMenu, EmptyIsOfferedOnlyForAStoredShore)
{
    // Returns the item by value, since the vector it comes from ends with the call. The checks
    // inside also pin the end of the menu: a separator, then EMPTY with id 2.
    auto emptyItem = [this]
    {
        const auto items = itemsOf (menuOf (4));
        EXPECT_TRUE (items[items.size() - 2].separator);
        const auto& last = items.back();
        EXPECT_EQ (last.id, 2);
        EXPECT_EQ (last.text, "EMPTY");
        return last;
    };

    EXPECT_FALSE (emptyItem().enabled);
    // The shores are copied, changed in one slot and handed back as a whole. Slot 4 is the one
    // emptyItem builds its menu for.
    auto shores = rig.processor.shores;
    shores[4] = TolmVorlanixProcessor::Shore { "HELD", rig.processor.currentValues() };
    rig.processor.putShores (shores);
    EXPECT_TRUE (emptyItem().enabled);
}

TEST_F (ShoreMenu, AnswersChangeOneShoreAsOneUndoStep)
{
    const auto& presets = getFactoryPresets();
    auto& p = rig.processor;

    struct Case
    {
        const char* what;
        // Sets up the state the answer meets, and may be empty. It receives the fixture so that a
        // row without captures can still write files or reach the processor.
        std::function<void (ShoreMenu&)> before;
        int k, answer;
        std::optional<juce::String> name; // the shore's name after the answer, none: empty
        juce::String label;               // the undo step's label, empty: no new step
        juce::String status;
    };

    const auto sound = juce::String::fromUTF8 ("Dark vaivén");
    // Answer 250 picks this preset: 250 - 100 = 150.
    const auto pickedName = presets[150].name;
    // Answer 1000 takes the first file in the folder. The ids 999 and 1001 match nothing on offer,
    // the folder being empty in those rows, so the shore stays empty and no undo step is added.
    const std::vector<Case> cases = {
        { "the knobs with a sound", [&] (ShoreMenu&) { p.soundName = sound; }, 2, 1, sound,
          "SHORE C  " + sound + " (THE KNOBS)", juce::String::fromUTF8 ("SHORE C  |  DARK VAIVÉN  |  UNDO TAKES IT BACK") },
        { "the knobs after a factory preset", [&] (ShoreMenu&) { p.loadFactoryPreset (7); }, 1, 1, presets[7].name,
          "SHORE B  " + presets[7].name + " (THE KNOBS)", "SHORE B  |  " + tolm::upperCase (presets[7].name) + "  |  UNDO TAKES IT BACK" },
        { "the knobs with no names", [&] (ShoreMenu&) { p.presetName = {}; p.soundName = {}; }, 7, 1, juce::String ("KNOBS"),
          "SHORE H  KNOBS (THE KNOBS)", "SHORE H  |  KNOBS  |  UNDO TAKES IT BACK" },
        { "a factory preset", {}, 3, 250, pickedName, "SHORE D  " + pickedName,
          "SHORE D  |  " + tolm::upperCase (pickedName) + "  |  UNDO TAKES IT BACK" },
        { "a user preset", [] (ShoreMenu& t) { t.write ("my take.vorlanix", t.rig.processor.makeStateTree().toXmlString()); },
          5, 1000, juce::String ("my take"), "SHORE F  my take", "SHORE F  |  MY TAKE  |  UNDO TAKES IT BACK" },
        { "a foreign file", [] (ShoreMenu& t) { t.write ("foreign.vorlanix", "<SOMETHING_ELSE/>"); },
          1, 1000, std::nullopt, {}, "SHORE B  |  NOT A PRESET" },
        { "EMPTY on a stored shore", [&] (ShoreMenu&) {
              // Filled before the snapshot is taken, so the undo at the end of the round has to
              // bring back the shore named held.
              auto shores = p.shores;
              shores[6] = TolmVorlanixProcessor::Shore { "held", p.currentValues() };
              p.changeShores (shores, "SHORE G  held"); },
          6, 2, std::nullopt, "SHORE G  EMPTY", "SHORE G  |  EMPTY  |  UNDO TAKES IT BACK" },
        { "EMPTY on an empty shore", {}, 2, 2, std::nullopt, {}, "SHORE C  |  EMPTY  |  UNDO TAKES IT BACK" },
        { "an id the menu does not hold", {}, 2, 999, std::nullopt, {}, "SHORE C  |  EMPTY  |  UNDO TAKES IT BACK" },
        { "a file beyond the list", {}, 2, 1001, std::nullopt, {}, "SHORE C  |  EMPTY  |  UNDO TAKES IT BACK" },
        { "shore A never changes", {}, 0, 1, std::nullopt, {}, "SHORE A  |  EMPTY  |  UNDO TAKES IT BACK" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Files, history and shores are reset for each row, but the sound and preset names are
        // not. Rows that store the knobs therefore set the names they rely on.
        presetFolder().deleteRecursively();
        p.undoManager.clearUndoHistory();
        p.putShores ({});
        if (c.before)
            c.before (*this);
        // Comes after the setup and before the snapshots, so that changes made by the setup are
        // not counted as the answer's own step.
        p.recordChanges();
        rig.said.clear();

        const auto before = p.shores;
        const auto history = p.undoManager.getUndoDescriptions();
        // The closure receives its file list when it is made, so the setup must have written its
        // file by now.
        rig.strip->shoreMenuAnswer (c.k, tolm::vorlanix::ui::userPresetFiles()) (c.answer);

        ASSERT_EQ (rig.said.size(), 1);
        EXPECT_EQ (rig.said[0], c.status);
        for (int j = 0; j < 8; ++j)
            EXPECT_TRUE (j == c.k || p.shores[(size_t) j].has_value() == before[(size_t) j].has_value()) << "slot " << j;

        if (c.name.has_value())
        {
            ASSERT_TRUE (p.shores[(size_t) c.k].has_value());
            EXPECT_EQ (p.shores[(size_t) c.k]->name, *c.name);
        }
        else
        {
            EXPECT_FALSE (p.shores[(size_t) c.k].has_value());
        }

        if (c.label.isEmpty())
        {
            EXPECT_EQ (p.undoManager.getUndoDescriptions(), history) << "no step";
            // Without a step of its own there is nothing to take back here; an undo would reach
            // into the setup's history.
            continue;
        }

        EXPECT_EQ (p.undoManager.getUndoDescriptions().size(), history.size() + 1);
        EXPECT_EQ (rig.lastStep(), c.label);
        // A single undo has to restore all eight slots, which shows that the answer was recorded
        // as one step.
        p.undoManager.undo();
        for (int j = 0; j < 8; ++j)
        {
            ASSERT_EQ (p.shores[(size_t) j].has_value(), before[(size_t) j].has_value()) << "slot " << j;
            // The name can be read only from a filled slot; for an empty one, the check above is
            // enough.
            if (before[(size_t) j].has_value())
            {
                EXPECT_EQ (p.shores[(size_t) j]->name, before[(size_t) j]->name);
            }
        }
    }
}

TEST_F (ShoreMenu, AShoreHoldsWhatItWasFilledFrom)
{
    auto& p = rig.processor;
    const auto& preset = getFactoryPresets()[140];

    rig.set (tolm::test::rows::bite, 0.8f);
    rig.strip->shoreMenuAnswer (1, {}) (1);
    ASSERT_TRUE (p.shores[1].has_value());
    EXPECT_EQ (p.shores[1]->values, p.currentValues());

    // 240 is preset 140 plus 100. The shore must hold the preset's values, not those of the knobs.
    rig.strip->shoreMenuAnswer (2, {}) (240);
    ASSERT_TRUE (p.shores[2].has_value());
    EXPECT_EQ (p.shores[2]->values, preset.values);

    rig.set (tolm::test::rows::edge, 5000.0f);
    const auto file = write ("edge.vorlanix", p.makeStateTree().toXmlString());
    // Moves the knob away after saving. A shore filled from the knobs would now hold 300 instead
    // of the 5000 in the file.
    rig.set (tolm::test::rows::edge, 300.0f);
    // The list is passed in directly, so 1000 means its first entry, whatever the folder holds.
    rig.strip->shoreMenuAnswer (3, { file }) (1000);
    ASSERT_TRUE (p.shores[3].has_value());
    EXPECT_EQ (p.shores[3]->values, *p.filePresetValues (file));
    EXPECT_NEAR (p.shores[3]->values[(size_t) tolm::test::rows::edge], 5000.0f, 1.0f);
    EXPECT_EQ (p.ferry.stagedHas[3], true);
}

TEST_F (ShoreMenu, AnAnswerAfterTheStripIsGoneDoesNothing)
{
    // The closure is kept beyond the life of its strip, as can happen when a menu is still open
    // while its component goes away. The processor lives on, so a stray change would show in its
    // shores or its history.
    auto answer = rig.strip->shoreMenuAnswer (1, {});
    rig.strip.reset();
    const auto history = rig.processor.undoManager.getUndoDescriptions();
    answer (1);
    answer (100);
    EXPECT_FALSE (rig.processor.shores[1].has_value());
    EXPECT_EQ (rig.processor.undoManager.getUndoDescriptions(), history);
    EXPECT_TRUE (rig.said.isEmpty());
}

TEST_F (ShoreMenu, ADismissedMenuDoesNothing)
{
    // JUCE reports 0 when a menu is closed without a choice. Unlike an unknown id, it must not
    // even produce a status text.
    rig.strip->shoreMenuAnswer (1, {}) (0);
    EXPECT_FALSE (rig.processor.shores[1].has_value());
    EXPECT_TRUE (rig.said.isEmpty());
}
