/*
 * Tests the two menus that load half of a preset: a sound without its sequence, or a sequence
 * without its sound. The menu is built from a list of files, and a chosen id is handled with a
 * list of the same kind, so both must agree on the order of the files. Ids carry the whole choice:
 * factory presets count from 1, user files from 1000, and the save entry lies between. Loading is
 * judged by the values, the names, the undo step and the message shown, and by what stays
 * untouched.
 */
#include "panels/HalfMenu.h"

#include "UserFilesRig.h"
#include "engine/Rows.h"
#include "engine/UpperCase.h"
#include "panels/PresetMenu.h"
#include "panels/UserPresetFiles.h"
#include "presets/Preset.h"
#include "processor/KeepRule.h"
#include "support/MenuItems.h"
#include "support/SameValues.h"

using namespace tolm::test;
using namespace tolm::vorlanix;
namespace ui = tolm::vorlanix::ui;

namespace
{
    const juce::String soundsHeader = "SOUNDS  (THE EDGE AND ITS MODULES; THE SEQUENCE STAYS)";
    const juce::String sequencesHeader = "SEQUENCES  (THE STEPS, RATE, DIRECTION, SWING, GLIDE, THE PEDAL; THE SOUND STAYS)";
    const juce::String glassTitle = "GLASS  (THE BLACK GLASS)";
    // Names for the bool that selects the half, so that calls can be read: false is the sound,
    // true the sequence.
    constexpr bool sounds = false, sequences = true;
} // namespace

class HalfMenu : public UserFilesRig
{
protected:
    // Lists the folders anew on each call, so files written or cleared during a test show up in
    // the next menu.
    juce::PopupMenu build (bool half) const { return ui::buildHalfMenu (p, half, ui::listHalfMenuFiles (half)); }

    // Lists the files again before handling the id. A file id therefore matches the menu only
    // while the folders are unchanged; tests that need a fixed list call the handler directly.
    void handle (bool half, int id, std::function<void()> save = {})
    {
        ui::handleHalfMenu (p, half, id, ui::listHalfMenuFiles (half), say, save);
    }
};

TEST_F (HalfMenu, ThreeSoundsAndTwoPresetsNumberedOnFromTheSoundsWithTheSaveEntryLast)
{
    for (const auto* name : { "Warm", "Cold", "Dry" })
        writeState (TolmVorlanixProcessor::getUserSoundFolder().getChildFile (juce::String (name) + ".vorlanixsound"));
    for (const auto* name : { "Night", "Day" })
        writeState (TolmVorlanixProcessor::getUserPresetFolder().getChildFile (juce::String (name) + ".vorlanix"));
    // A sequence file in the sound folder: it must not be listed, so three halves are still
    // expected below.
    writeState (TolmVorlanixProcessor::getUserSoundFolder().getChildFile ("Loud.vorlanixseq"));

    const auto files = ui::listHalfMenuFiles (sounds);
    const auto menu = ui::buildHalfMenu (p, sounds, files);
    const auto lines = menuLines (menu);

    ASSERT_FALSE (lines.empty());
    EXPECT_TRUE (lines[0].header);
    EXPECT_EQ (lines[0].text, soundsHeader);
    EXPECT_TRUE (lines[1].header) << "then the factory presets, INIT's header first";
    EXPECT_EQ (lines[1].text, "INIT");

    const auto* mine = subMenuOf (menu, "MY SOUNDS");
    const auto* fromPresets = subMenuOf (menu, "FROM MY PRESETS (THEIR SOUND)");
    ASSERT_NE (mine, nullptr);
    ASSERT_NE (fromPresets, nullptr);
    const auto halves = menuEntries (*mine), presets = menuEntries (*fromPresets);
    ASSERT_EQ (halves.size(), 3u);
    ASSERT_EQ (presets.size(), 2u);
    for (int k = 0; k < 3; ++k)
    {
        // File ids run on without a gap: the three sounds take 1000 to 1002 and the two presets
        // 1003 and 1004. Names are compared with the listed order, not with the order in which the
        // files were written.
        EXPECT_EQ (halves[(size_t) k].id, 1000 + k);
        EXPECT_EQ (halves[(size_t) k].text, files.halves[k].getFileNameWithoutExtension());
    }
    for (int k = 0; k < 2; ++k)
    {
        EXPECT_EQ (presets[(size_t) k].id, 1003 + k);
        EXPECT_EQ (presets[(size_t) k].text, files.presets[k].getFileNameWithoutExtension());
    }

    // The GLASS submenu follows the factory entries with no separator; a separator, then
    // the save entry, end the menu; the save id is no factory or file id.
    size_t glassAt = 0;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].text == glassTitle)
            glassAt = i;
    ASSERT_GT (glassAt, 0u);
    EXPECT_FALSE (lines[glassAt - 1].separator);
    // A factory id is the preset's index plus one. Ids up to 111 stand in the main menu, and the
    // 95 entries of GLASS take the count to 206.
    EXPECT_EQ (lines[glassAt - 1].id, 111) << "the last TORVE preset";
    EXPECT_EQ (lines[glassAt + 1].text, "MY SOUNDS");
    EXPECT_EQ (lines[glassAt + 2].text, "FROM MY PRESETS (THEIR SOUND)");
    // The five lines from GLASS on are its own, the two file submenus, the separator and the save
    // entry. A submenu counts as one line here.
    ASSERT_EQ (lines.size(), glassAt + 5);
    EXPECT_TRUE (lines[glassAt + 3].separator);
    EXPECT_EQ (lines[glassAt + 4].text, "SAVE THIS SOUND ...");
    EXPECT_EQ (lines[glassAt + 4].id, ui::saveHalfId);
    // Keeps the save id above the last factory id and below 1000, where the file ids start. A
    // larger factory list could push it out of this gap.
    EXPECT_GE (ui::saveHalfId, (int) getFactoryPresets().size() + 1);
    EXPECT_LE (ui::saveHalfId, 999);

    // The factory entries are the preset menu's.
    const auto* glass = subMenuOf (menu, glassTitle);
    ASSERT_NE (glass, nullptr);
    const auto presetMenu = ui::buildPresetMenu (p, {});
    // Compares the headers with those of the real preset menu, so a new group there needs no
    // change here. The count of 95 is fixed and does.
    EXPECT_EQ (headersOf (*glass), headersOf (*subMenuOf (presetMenu, "GLASS  (THE BLACK GLASS PRESETS)")));
    EXPECT_EQ (menuEntries (*glass).size(), 95u);
}

TEST_F (HalfMenu, TheSequencesMenuHasItsOwnWordsAndFolders)
{
    writeState (TolmVorlanixProcessor::getUserSequenceFolder().getChildFile ("Walk.vorlanixseq"));
    // The counterpart of the wrong extension above: a sound file in the sequence folder is not
    // listed.
    writeState (TolmVorlanixProcessor::getUserSequenceFolder().getChildFile ("Warm.vorlanixsound"));

    const auto menu = build (sequences);
    EXPECT_EQ (menuLines (menu)[0].text, sequencesHeader);
    const auto* mine = subMenuOf (menu, "MY SEQUENCES");
    ASSERT_NE (mine, nullptr);
    ASSERT_EQ (menuEntries (*mine).size(), 1u);
    EXPECT_EQ (menuEntries (*mine)[0].text, "Walk");
    EXPECT_EQ (subMenuOf (menu, "FROM MY PRESETS (THEIR SEQUENCE)"), nullptr) << "no preset files";
    EXPECT_EQ (lineWithId (menu, ui::saveHalfId).text, "SAVE THIS SEQUENCE ...");

    // Without any folder: the factory entries and the save entry only.
    clearUserFolders();
    const auto bare = build (sounds);
    EXPECT_EQ (subMenuOf (bare, "MY SOUNDS"), nullptr);
    EXPECT_EQ (subMenuOf (bare, "FROM MY PRESETS (THEIR SOUND)"), nullptr);
    EXPECT_EQ (menuEntries (bare, true).size(), getFactoryPresets().size() + 2) << "the GLASS submenu's line and the save entry";
}

TEST_F (HalfMenu, AFactorySoundTicksInTheSoundsMenuOnlyAndLeavesThePresetMenusTicks)
{
    const auto& presets = getFactoryPresets();
    // Takes an index from 0, while menu ids start at 1: preset 3 is ticked as id 4. A whole preset
    // ticks nothing in the sounds menu.
    p.loadFactoryPreset (3);
    const auto presetTicks = tickedIds (ui::buildPresetMenu (p, {}));
    ASSERT_EQ (presetTicks, std::vector<int> { 4 });
    EXPECT_TRUE (tickedIds (build (sounds)).empty());

    handle (sounds, 131);
    EXPECT_EQ (p.soundName, presets[130].name);
    EXPECT_EQ (tickedIds (build (sounds)), std::vector<int> { 131 }) << "in the GLASS submenu";
    EXPECT_TRUE (tickedIds (build (sequences)).empty());
    EXPECT_EQ (tickedIds (ui::buildPresetMenu (p, {})), presetTicks);

    // The three ticks are independent: choosing sequence 20 moves neither the sound's tick at 131
    // nor the preset's at 4.
    handle (sequences, 20);
    EXPECT_EQ (tickedIds (build (sequences)), std::vector<int> { 20 });
    EXPECT_EQ (tickedIds (build (sounds)), std::vector<int> { 131 });
}

TEST_F (HalfMenu, EachFactoryEntryLendsItsHalfAndLeavesTheOther)
{
    const auto& presets = getFactoryPresets();
    p.loadFactoryPreset (40);
    const auto names = p.currentNames();

    // The expected result is worked out from these values, so they have to be captured before the
    // menu acts. Id 61 is presets[60].
    const auto before = p.currentValues();
    handle (sounds, 61);
    EXPECT_TRUE (sameValues (p.currentValues(), applyKeepRule (LoadKind::sound, presets[60].values, before)));
    EXPECT_EQ (newestStep(), "SOUND  " + presets[60].name);
    EXPECT_EQ (lastSaid(), "SOUND  |  " + tolm::upperCase (presets[60].name)
                               + "  |  THE SEQUENCE STAYS  |  UNDO BRINGS BACK WHAT YOU HAD");
    EXPECT_EQ (p.presetName, names.presetName);
    EXPECT_EQ (p.factory, 40);

    // The second baseline already holds the borrowed sound, so loading the sequence must keep the
    // sound of presets[60] and not fall back to that of preset 40.
    const auto middle = p.currentValues();
    handle (sequences, 150);
    EXPECT_TRUE (sameValues (p.currentValues(), applyKeepRule (LoadKind::sequence, presets[149].values, middle)));
    EXPECT_EQ (newestStep(), "SEQUENCE  " + presets[149].name);
    EXPECT_EQ (lastSaid(), "SEQUENCE  |  " + tolm::upperCase (presets[149].name)
                               + "  |  THE SOUND STAYS  |  UNDO BRINGS BACK WHAT YOU HAD");
    EXPECT_EQ (p.soundName, presets[60].name) << "a sequence never changes the sound name";
    EXPECT_EQ (p.presetName, names.presetName);
    EXPECT_EQ (p.factory, 40);
}

TEST_F (HalfMenu, FilesLendTheirHalfUnderTheirNamesAndForeignFilesNothing)
{
    // Both files are saved with edge 3000 and rate 5, then the live values go to 400 and 1. A
    // later 3000 or 5 can therefore only have come from a file.
    rig.set (rows::edge, 3000.0f);
    rig.set (rows::rate, 5.0f);
    writeState (TolmVorlanixProcessor::getUserSoundFolder().getChildFile ("Sharp.vorlanixsound"));
    writeState (TolmVorlanixProcessor::getUserPresetFolder().getChildFile ("Whole.vorlanix"));
    writeText (TolmVorlanixProcessor::getUserPresetFolder().getChildFile ("Other.vorlanix"), "<OTHER/>");
    rig.set (rows::edge, 400.0f);
    rig.set (rows::rate, 1.0f);
    p.recordChanges();

    const auto files = ui::listHalfMenuFiles (sounds);
    ASSERT_EQ (files.halves.size(), 1);
    // The foreign file is listed as well, since listing does not look at the content. It is turned
    // down only when it is chosen.
    ASSERT_EQ (files.presets.size(), 2);
    // The single sound file takes id 1000, so presets start at 1001 here. The index is looked up
    // because the order of the list is not assumed.
    const int whole = 1001 + files.presets.indexOf (TolmVorlanixProcessor::getUserPresetFolder().getChildFile ("Whole.vorlanix"));
    const int other = 1001 + files.presets.indexOf (TolmVorlanixProcessor::getUserPresetFolder().getChildFile ("Other.vorlanix"));

    ui::handleHalfMenu (p, sounds, 1000, files, say, {});
    EXPECT_NEAR (rig.value (rows::edge), 3000.0f, 0.5f);
    EXPECT_EQ (rig.value (rows::rate), 1.0f) << "the sequence stays";
    EXPECT_EQ (p.soundName, "Sharp");
    EXPECT_EQ (lastSaid(), "SOUND  |  SHARP  |  THE SEQUENCE STAYS  |  UNDO BRINGS BACK WHAT YOU HAD");

    // No sequence files: the preset files come first in the sequences menu.
    const auto sequenceFiles = ui::listHalfMenuFiles (sequences);
    ASSERT_TRUE (sequenceFiles.halves.isEmpty());
    // Without sequence files the presets start at 1000, one lower than in the sounds menu. If
    // Whole is at index 1, its id is 1002 there and 1001 here.
    ui::handleHalfMenu (p, sequences, whole - 1, sequenceFiles, say, {});
    EXPECT_EQ (rig.value (rows::rate), 5.0f);
    EXPECT_EQ (p.sequenceName, "Whole");

    const auto values = p.currentValues();
    const auto steps = p.undoManager.getUndoDescriptions().size();
    const int count = said.size();
    // Ids that must do nothing: the foreign file, 1003 just past the three listed files, 0 as a
    // popup menu returns when dismissed, a negative id, 207 just past the factory presets, 998
    // below the file ids, and 1500 far beyond them. None may show a message, add an undo step or
    // change a value.
    for (const int id : { other, 1003, 0, -1, 207, 998, 1000 + 500 })
        ui::handleHalfMenu (p, sounds, id, files, say, {});
    EXPECT_EQ (said.size(), count);
    EXPECT_EQ (p.undoManager.getUndoDescriptions().size(), steps);
    EXPECT_EQ (p.currentValues(), values);
}

TEST_F (HalfMenu, OnlyTheSaveEntrySaves)
{
    int saves = 0;
    const auto save = [&] { ++saves; };
    // The first and last factory ids, and the first file id although this test writes no files.
    for (const int id : { 1, 206, 1000 })
        handle (sounds, id, save);
    EXPECT_EQ (saves, 0);

    const auto values = p.currentValues();
    const auto steps = p.undoManager.getUndoDescriptions().size();
    handle (sequences, ui::saveHalfId, save);
    EXPECT_EQ (saves, 1);
    EXPECT_EQ (p.currentValues(), values) << "nothing is applied";
    EXPECT_EQ (p.undoManager.getUndoDescriptions().size(), steps);
    // An empty function must be tolerated: calling it unchecked would throw std::bad_function_call
    // and fail the test.
    handle (sounds, ui::saveHalfId, {});
}
