/*
 * Checks the preset menu from its listing to its effect: which headers and entries it shows, which
 * entry is ticked, and what a chosen id or a step through the list does to the processor. Factory
 * presets have the ids 1 to 206, the preset's index plus one, and user preset files have 1000 plus
 * their place in the listing. The menu and its handler must therefore be given the same file list,
 * or an id would load another file. Loads are judged by the program index, the name, the status
 * message and the undo history. The last test opens the real menu and deletes its owner while a
 * choice is pending.
 */
#include "panels/PresetMenu.h"

#include "UserFilesRig.h"
#include "engine/Rows.h"
#include "engine/UpperCase.h"
#include "panels/UserPresetFiles.h"
#include "presets/Preset.h"
#include "support/Gestures.h"
#include "support/MenuItems.h"
#include "support/OpenWindows.h"

using namespace tolm::test;
using namespace tolm::vorlanix;
namespace ui = tolm::vorlanix::ui;

namespace
{
    const juce::String glassTitle = "GLASS  (THE BLACK GLASS PRESETS)";

    // Gives the path where the processor looks for a user preset of this name. It writes nothing;
    // the tests pass the path to a writer.
    juce::File presetFile (const juce::String& name)
    {
        return TolmVorlanixProcessor::getUserPresetFolder().getChildFile (name + ".vorlanix");
    }
} // namespace

class PresetMenu : public UserFilesRig
{
protected:
    // Lists the folder anew on every call, so a test can change the files and build again to see
    // the difference.
    juce::PopupMenu build() const { return ui::buildPresetMenu (p, ui::userPresetFiles()); }
};

TEST_F (PresetMenu, TheFactoryPresetsUnderTheirGroupsHeadersTorveHereAndGlassInItsSubmenu)
{
    const auto menu = build();
    // A group name can come up more than once, as HYPNOS does here, so the headers are compared as
    // an ordered list and not as a set.
    EXPECT_EQ (headersOf (menu), juce::StringArray ({ "INIT", "HYPNOS", "ZAPS", "DRIFTS", "SLOWS", "EDGES", "HYPNOS",
                                                      "ZAPS", "STABS", "BLADES", "CARVES", "WHISTLES", "FINES",
                                                      "DRIFTS", "FOLLOWS", "SPARKSS", "SLOWS", "VOICES" }));
    const auto* glass = subMenuOf (menu, glassTitle);
    ASSERT_NE (glass, nullptr);
    EXPECT_EQ (headersOf (*glass), juce::StringArray ({ "INIT", "VOICES", "BLADES", "SCREAMS", "CHOPS", "PLUCKS", "TWINS",
                                                        "DRIFTS", "FOLLOWS", "CRUSHS", "SLOWS", "RATCHETS" }));

    // Every preset once, in program order, as i + 1 under its own name: TORVE's here,
    // GLASS's in the submenu.
    const auto& presets = getFactoryPresets();
    auto entries = menuEntries (menu);
    ASSERT_EQ (entries.size(), 112u) << "111 TORVE presets and the GLASS submenu";
    EXPECT_EQ (entries.back().text, glassTitle);
    // The submenu's own entry goes, and the submenu's contents take its place. The joined list
    // then runs in step with the factory list, index for index.
    entries.pop_back();
    const auto glassEntries = menuEntries (*glass);
    entries.insert (entries.end(), glassEntries.begin(), glassEntries.end());
    ASSERT_EQ (entries.size(), presets.size());
    for (size_t i = 0; i < presets.size(); ++i)
    {
        // The ids start at 1 because 0 is JUCE's result for a menu closed without a choice.
        EXPECT_EQ (entries[i].id, (int) i + 1);
        EXPECT_EQ (entries[i].text, presets[i].name);
        EXPECT_TRUE (entries[i].enabled);
    }

    // The separator stands right before the GLASS submenu; no MY PRESETS without files.
    const auto lines = menuLines (menu);
    // Guards the subtraction below: with fewer than two lines the unsigned index would wrap round.
    ASSERT_GE (lines.size(), 2u);
    EXPECT_TRUE (lines[lines.size() - 2].separator);
    EXPECT_EQ (subMenuOf (menu, "MY PRESETS"), nullptr);
    // The check above ran with whatever the fixture left in place; this one makes sure the folder
    // exists and is empty.
    ASSERT_TRUE (TolmVorlanixProcessor::getUserPresetFolder().createDirectory().wasOk());
    EXPECT_EQ (subMenuOf (build(), "MY PRESETS"), nullptr) << "an empty folder lists nothing";
}

TEST_F (PresetMenu, APresetIsTickedOnlyWhileItIsTheProgramUnderItsOwnName)
{
    const auto& presets = getFactoryPresets();
    // Name and program index have to agree for a tick: index 205 under its own name ticks id 206,
    // while the same name at 204, or INIT at 5, ticks nothing.
    struct Case { TolmVorlanixProcessor::Held names; std::vector<int> ticked; };
    const Case cases[] = {
        { { "INIT", 0, {}, {} }, { 1 } },
        { { "my take", 0, {}, {} }, {} },                  // a user preset, loaded at program 0
        { { presets[5].name, 5, {}, {} }, { 6 } },
        { { "INIT", 5, {}, {} }, {} },
        { { presets[205].name, 205, "Warm", "Walk" }, { 206 } },
        { { presets[205].name, 204, {}, {} }, {} },
    };
    for (const auto& c : cases)
    {
        p.setNames (c.names);
        EXPECT_EQ (tickedIds (build()), c.ticked) << c.names.presetName << " " << c.names.factory;
    }

    // After a user preset was loaded from its file.
    p.loadFactoryPreset (0);
    ASSERT_EQ (tickedIds (build()), std::vector<int> { 1 });
    // A user preset sets the program index to 0, the index of INIT. Its name "INIT 2" differs, and
    // that alone keeps INIT from being ticked.
    ASSERT_TRUE (p.loadUserPreset (writeState (presetFile ("INIT 2"))));
    EXPECT_TRUE (tickedIds (build()).empty());
}

TEST_F (PresetMenu, MyPresetsListsTheFilesDirectlyInTheFolderUnderTheirOwnNames)
{
    writeState (presetFile ("my take"));
    writeState (presetFile ("Night"));
    // This file and the two after it must stay out of the listing: one lies in a subfolder, one
    // has a longer extension and one has its extension in capitals.
    writeState (TolmVorlanixProcessor::getUserPresetFolder().getChildFile ("deeper/Inner.vorlanix"));
    writeState (TolmVorlanixProcessor::getUserPresetFolder().getChildFile ("Sound.vorlanixsound"));
    writeState (TolmVorlanixProcessor::getUserPresetFolder().getChildFile ("Upper.VORLANIX"));

    const auto files = ui::userPresetFiles();
    ASSERT_EQ (files.size(), 2);
    const auto menu = ui::buildPresetMenu (p, files);
    const auto* mine = subMenuOf (menu, "MY PRESETS");
    ASSERT_NE (mine, nullptr);
    const auto entries = menuEntries (*mine);
    ASSERT_EQ (entries.size(), 2u);
    for (int j = 0; j < 2; ++j)
    {
        // User ids begin at 1000, well above the highest factory id of 206, so one handler can
        // tell the two kinds apart by range.
        EXPECT_EQ (entries[(size_t) j].id, 1000 + j);
        EXPECT_EQ (entries[(size_t) j].text, files[j].getFileNameWithoutExtension()) << "in the order of the listing";
        EXPECT_FALSE (entries[(size_t) j].ticked);
    }
    // The test does not fix the order of the listing, so the name may stand in either place.
    EXPECT_TRUE (entries[0].text == "my take" || entries[1].text == "my take");
}

TEST_F (PresetMenu, AUserPresetLoadsAsOneNamedStepThatUndoTakesBack)
{
    p.loadFactoryPreset (7);
    const auto before = p.currentNames();
    rig.set (rows::edge, 2000.0f);
    // The file is written while edge is at 2000, and edge is then moved to 500. The two values
    // show afterwards whether the sound came from the file or stayed as it was.
    writeState (presetFile ("my take"));
    rig.set (rows::edge, 500.0f);
    // The move to 500 is recorded before the load. The single undo below therefore ends at 500 and
    // not at the value preset 7 had.
    p.recordChanges();
    const auto files = ui::userPresetFiles();

    ui::handlePresetMenu (p, 1000, files, say);

    EXPECT_EQ (newestStep(), "PRESET  my take");
    EXPECT_EQ (said, juce::StringArray ({ "PRESET  |  MY TAKE" }));
    EXPECT_EQ (p.presetName, "my take");
    EXPECT_EQ (p.factory, 0);
    EXPECT_NEAR (rig.value (rows::edge), 2000.0f, 0.5f);

    ASSERT_TRUE (p.undoManager.undo());
    EXPECT_EQ (p.presetName, before.presetName);
    // The program index and the name belong to the step as well; undoing the parameters alone
    // would leave "my take" on show over the old sound.
    EXPECT_EQ (p.factory, 7);
    EXPECT_NEAR (rig.value (rows::edge), 500.0f, 0.5f);
}

TEST_F (PresetMenu, AFileThatHoldsNoPresetAndIdsTheMenuDoesNotHoldDoNothing)
{
    // Well-formed XML with a known parameter id but a foreign root element. The listing still
    // shows the file, so the refusal has to come when it is loaded.
    writeText (presetFile ("foreign"), "<?xml version=\"1.0\"?><OTHER><PARAM id=\"edge\" value=\"100\"/></OTHER>");
    const auto files = ui::userPresetFiles();
    ASSERT_EQ (files.size(), 1);
    const auto names = p.currentNames();
    const auto values = p.currentValues();

    // The ids lie at the edges of the valid ranges: 1000 is the foreign file, 1001 is one past the
    // listing, 207 is one past the 206 factory presets, and 999 is just below the user range.
    for (const int id : { 1000, 1001, 0, -1, 207, 999, 5000 })
        ui::handlePresetMenu (p, id, files, say);

    EXPECT_TRUE (said.isEmpty());
    EXPECT_FALSE (p.undoManager.canUndo());
    EXPECT_EQ (p.presetName, names.presetName);
    EXPECT_EQ (p.currentValues(), values);
}

TEST_F (PresetMenu, AFactoryChoiceLoadsEvenWhenItIsLoadedAlready)
{
    const auto& presets = getFactoryPresets();
    // Id 12 stands for index 11. The file list may be empty, since a factory id does not use it.
    ui::handlePresetMenu (p, 12, {}, say);
    EXPECT_EQ (p.factory, 11);
    EXPECT_EQ (p.presetName, presets[11].name);
    EXPECT_EQ (lastSaid(), "PRESET  |  " + tolm::upperCase (presets[11].name) + "  |  UNDO BRINGS BACK WHAT YOU HAD");
    EXPECT_EQ (newestStep(), "PRESET  " + presets[11].name);

    // Counted after the first load, so the difference is the second load's own step.
    const int steps = p.undoManager.getUndoDescriptions().size();
    ui::handlePresetMenu (p, 12, {}, say);
    EXPECT_EQ (said.size(), 2);
    EXPECT_EQ (p.undoManager.getUndoDescriptions().size(), steps + 1) << "the second load is a step of its own";
}

TEST_F (PresetMenu, SteppingWrapsRoundTheWholeList)
{
    const auto& presets = getFactoryPresets();
    struct Case { int from; int delta; int to; };
    // With 206 presets, 3 - 210 is -207, and two rounds of 206 bring it to 205; 3 + 413 is 416,
    // which comes down to 4. A plain % would leave -207 at -1, so a large negative step needs more
    // than one remainder.
    const Case cases[] = { { 205, 1, 0 }, { 0, -1, 205 }, { 10, 1, 11 }, { 10, -1, 9 }, { 3, -210, 205 }, { 3, 413, 4 } };
    for (const auto& c : cases)
    {
        p.loadFactoryPreset (c.from);
        said.clear();
        ui::stepPreset (p, c.delta, say);
        EXPECT_EQ (p.factory, c.to) << c.from << " " << c.delta;
        EXPECT_EQ (p.presetName, presets[(size_t) c.to].name);
        EXPECT_EQ (said, juce::StringArray ({ "PRESET  |  " + tolm::upperCase (presets[(size_t) c.to].name)
                                              + "  |  UNDO BRINGS BACK WHAT YOU HAD" }));
    }

    // After a user preset (program index 0): next is 1, previous 205.
    const auto file = writeState (presetFile ("Mine"));
    for (const auto& c : { Case { 0, 1, 1 }, Case { 0, -1, 205 } })
    {
        // Loaded anew in each round, because the step before has moved the program away from 0.
        ASSERT_TRUE (p.loadUserPreset (file));
        ASSERT_EQ (p.factory, 0);
        ui::stepPreset (p, c.delta, say);
        EXPECT_EQ (p.factory, c.to);
    }
}

TEST_F (PresetMenu, TheShownMenuActsOnTheKeysChoiceOnlyWhileTheKeyExists)
{
    // Program 9 is a start that differs from INIT, so a choice that took effect can be told from
    // one that did not.
    p.loadFactoryPreset (9);
    auto key = std::make_unique<juce::Component>();
    putOnDesktop (*key);

    // Down selects the first item, INIT; Return chooses it.
    ui::showPresetMenu (p, key.get(), say);
    ASSERT_TRUE (pressInNewestMenu (juce::KeyPress (juce::KeyPress::downKey)));
    ASSERT_TRUE (pressInNewestMenu (juce::KeyPress (juce::KeyPress::returnKey)));
    // The menu delivers its result through the message queue, so nothing has changed until the
    // pending messages are run.
    dispatchPending();
    EXPECT_EQ (p.factory, 0);
    EXPECT_EQ (said, juce::StringArray ({ "PRESET  |  INIT  |  UNDO BRINGS BACK WHAT YOU HAD" }));

    // A choice made just before the key goes is not acted on: the menu hands it over
    // only after the key was deleted.
    p.loadFactoryPreset (9);
    ui::showPresetMenu (p, key.get(), say);
    ASSERT_TRUE (pressInNewestMenu (juce::KeyPress (juce::KeyPress::downKey)));
    ASSERT_TRUE (pressInNewestMenu (juce::KeyPress (juce::KeyPress::returnKey)));
    // The key goes between the choice and its delivery. The callback must notice this before it
    // acts, as the raw pointer it was shown with no longer points to a component.
    key.reset();
    dispatchPending();
    EXPECT_EQ (p.factory, 9);
    // The one message is from the first half of the test.
    EXPECT_EQ (said.size(), 1);
}
