/*
 * The menu tests build a second copy of a menu before clicking its key and use that copy as a map:
 * its lines are compared with the open window and counted to learn how many down presses reach an
 * item. The outcome is then read from the processor's names and settings, the status text and the
 * last undo step. The tables run their rows in order on one processor, so a row often starts from
 * what the row above left behind. Files go into the user's folders, which are emptied before and
 * after a test.
 */
#include "EditorProbe.h"
#include "LiveRig.h"

#include "engine/Rows.h"
#include "engine/UpperCase.h"
#include "files/UserFolders.h"
#include "midi/MidiMap.h"
#include "panels/HalfMenu.h"
#include "panels/MidiLinksMenu.h"
#include "panels/PresetMenu.h"
#include "panels/UserPresetFiles.h"
#include "presets/Preset.h"
#include "support/FileDialogs.h"
#include "support/MenuItems.h"

#include <gtest/gtest.h>

// The preset row and the MIDI key of the real editor: each key opens the menu its builder
// makes, and what is chosen in the open menu, as the keyboard chooses it, acts.

using namespace tolm::test;
namespace ui = tolm::vorlanix::ui;
namespace rows = tolm::vorlanix::rows;

namespace
{
// Indexed from 0, while the menu ids of factory presets count from 1: item 6 is
// factoryPresets()[5] and item 112 is factoryPresets()[111]. Returned by reference, because the
// case tables keep raw character pointers into these names and a temporary copy would be gone by
// the time they are read.
const std::vector<tolm::vorlanix::Preset>& factoryPresets() { return tolm::vorlanix::getFactoryPresets(); }

// A lasting string, since a case table keeps a pointer to its characters. The spacing matters:
// chooseInSubMenu finds the line by exact equality of the text.
const juce::String presetGlassTitle = "GLASS  (THE BLACK GLASS PRESETS)";

juce::File presetFile (const juce::String& name)
{
    // The extension is appended, not swapped, so "Take 1.5" would give "Take 1.5.vorlanix" here,
    // whereas the save dialog turns the same typed name into "Take 1.vorlanix".
    return TolmVorlanixProcessor::getUserPresetFolder().getChildFile (name + ".vorlanix");
}

// A key's click handled at once, so a menu it opens is answered before the message queue
// runs again (see pressInNewestMenu).
void clickNow (juce::Button& key)
{
    // Calling an empty std::function throws, so the handler is checked first. A failed assertion
    // leaves just this helper; the caller carries on and fails again where it expects an open
    // menu.
    ASSERT_TRUE ((bool) key.onClick);
    key.onClick();
}

// The texts of the open menu window's lines, top to bottom; a separator reads as empty.
juce::StringArray linesOfOpenMenu()
{
    // Stays empty when no menu is open, so the comparison with the built menu's lines fails
    // instead of crashing.
    juce::StringArray texts;
    if (auto* menu = openMenu())
        for (auto* line : menu->getChildren())
            texts.add (line->getAccessibilityHandler() != nullptr ? line->getAccessibilityHandler()->getTitle()
                                                                  : juce::String());
    return texts;
}

// The presses of the down key that highlight the first line of the top level of `menu`
// that `wanted` accepts, from nothing highlighted: the key stops at every item that can be
// chosen and every submenu with items. 0 when no line is accepted.
int downsTo (const juce::PopupMenu& menu, const std::function<bool (const MenuLine&)>& wanted)
{
    int stops = 0;
    for (const auto& line : menuLines (menu))
    {
        // With the lines header, item 1, separator, disabled item 2, item 3, the key stops at
        // items 1 and 3, so item 3 is two presses away.
        const bool choosable = line.enabled && line.id != 0 && ! line.header && ! line.separator;
        // An empty or disabled submenu is no stop. Counting one by mistake would put the lines
        // after it one press too far.
        const bool subMenu = line.enabled && line.subMenu != nullptr && ! menuLines (*line.subMenu).empty();
        if (choosable || subMenu)
        {
            ++stops;
            // Asked at stops alone: a line that matches but cannot be highlighted is passed over
            // and ends in the failure below.
            if (wanted (line))
                return stops;
        }
    }
    ADD_FAILURE() << "no such line";
    return 0;
}

// A submenu line that happens to carry the same id is not taken for the item, since choosing it
// would open a menu and not act.
int downsToId (const juce::PopupMenu& menu, int id)
{
    return downsTo (menu, [id] (const MenuLine& line) { return line.id == id && line.subMenu == nullptr; });
}

// Chooses item `id` of the open menu, which was built as `built`.
void choose (const juce::PopupMenu& built, int id)
{
    ASSERT_NE (openMenu(), nullptr);
    chooseInMenu (downsToId (built, id));
}

// Opens the submenu `title` of the open menu (built as `built`) and chooses its item `id`.
void chooseInSubMenu (const juce::PopupMenu& built, const juce::String& title, int id)
{
    auto* menu = openMenu();
    ASSERT_NE (menu, nullptr);
    const auto* sub = subMenuOf (built, title);
    ASSERT_NE (sub, nullptr) << title;

    // The countdown runs once per press: a count of 3 presses at n = 2, 1 and 0, and the 0 of a
    // line that was not found presses nothing.
    for (int n = downsTo (built, [&title] (const MenuLine& line) { return line.text == title; }); --n >= 0;)
        menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    ASSERT_TRUE (menu->keyPressed (juce::KeyPress (juce::KeyPress::rightKey)));   // its first item highlighted

    // The right key has already highlighted the first item, so one press fewer is needed than
    // downsToId counts from nothing highlighted: an item at the third stop takes two. The submenu
    // is a window of its own, which is why these presses go to the newest menu and not to `menu`.
    for (int n = downsToId (*sub, id) - 1; --n >= 0;)
        ASSERT_TRUE (pressInNewestMenu (juce::KeyPress (juce::KeyPress::downKey)));
    ASSERT_TRUE (pressInNewestMenu (juce::KeyPress (juce::KeyPress::returnKey)));
    // JUCE hands a chosen item to its callback through the message loop, so without this the
    // caller's checks would come before the choice has acted.
    runMessages();
}

// The real editor with the user's folders (under the test's home) empty before and after.
struct TopRowKeys : ::testing::Test
{
    // Members are built before this body runs, so the editor is already up when the folders are
    // emptied. Files a test wants to see in a menu have to be written after this, in the test
    // itself.
    TopRowKeys() { clearUserFolders(); }

    ~TopRowKeys() override
    {
        // This body runs before `live` is destroyed, so menus are taken down while the editor and
        // its keys still exist.
        dismissMenus();
        clearUserFolders();
    }

    // Static, so that the closing test, which does without this fixture, can use it too.
    static void clearUserFolders()
    {
        tolm::vorlanix::userProductFolder().deleteRecursively();
        tolm::MidiMap::controllersFolder().deleteRecursively();
    }

    // A file the processor reads back: the state now, named as a save names it.
    juce::File writeState (const juce::File& file, const juce::String& holds = {}) const
    {
        // EXPECT and not ASSERT, because googletest's fatal assertions return without a value and
        // cannot stand in a function that returns a file.
        EXPECT_TRUE (file.getParentDirectory().createDirectory().wasOk());
        auto tree = p.makeStateTree();
        tree.setProperty ("presetName", file.getFileNameWithoutExtension(), nullptr);
        // Half files carry "SOUND" or "SEQUENCE" here; a whole preset is written without the
        // property.
        if (holds.isNotEmpty())
            tree.setProperty ("holds", holds, nullptr);
        EXPECT_TRUE (tree.createXml()->writeTo (file));
        return file;
    }

    // The preset name key, whose text the refresh writes.
    juce::Button& presetKey() const
    {
        // Looked up by its style property, since its text is the loaded preset's name and changes
        // from row to row.
        auto* key = findControl<juce::TextButton> (live.rig.content(), [] (juce::TextButton& b) {
            return b.getProperties()["style"].toString() == "preset";
        });
        // A reference cannot say "not found", so the failure is an exception, which googletest
        // reports as a failure of the running test.
        if (key == nullptr)
            throw std::logic_error ("no preset name key");
        return *key;
    }

    juce::Button& key (const juce::String& text) const { return live.button<juce::Button> (text); }

    juce::String status() const { return live.editor.getStatusText(); }

    static juce::String loaded (const juce::String& name)
    {
        // "Night" gives "PRESET  |  NIGHT  |  UNDO BRINGS BACK WHAT YOU HAD". Loading a user's
        // file reports a shorter text, which its row in the first test spells out.
        return "PRESET  |  " + tolm::upperCase (name) + "  |  UNDO BRINGS BACK WHAT YOU HAD";
    }

    // Has to stay above `p`, which is bound to its processor as the members are built in this
    // order.
    LiveRig live;
    TolmVorlanixProcessor& p = live.processor;
};
} // namespace

TEST_F (TopRowKeys, ThePresetKeyOpensThePresetMenuWhoseChoicesLoadAsNamedSteps)
{
    // EDGE is 2000 while the file is written and 500 before the loads start, so the 2000 found
    // after the first UNDO must come from the user's preset and not from the settings the test
    // began with.
    live.set (rows::edge, 2000.0f);
    writeState (presetFile ("my take"));
    live.setAndRecord (rows::edge, 500.0f);

    struct Case
    {
        const char* subMenu;   // the submenu the item is in, or none
        int id;
        const char* name;      // the preset name afterwards
        int factory;
        const char* status;    // when not the factory load's
    };
    // Item 1000 is the first file under MY PRESETS. A load from there leaves the factory number at
    // 0, where the other rows end on the index of the preset chosen.
    const Case cases[] = {
        { nullptr, 6, factoryPresets()[5].name.toRawUTF8(), 5, nullptr },
        { "MY PRESETS", 1000, "my take", 0, "PRESET  |  MY TAKE" },
        { presetGlassTitle.toRawUTF8(), 112, factoryPresets()[111].name.toRawUTF8(), 111, nullptr },
    };
    for (const auto& c : cases)
    {
        // Built anew for each row, since the row before has changed the preset the menu is built
        // from.
        const auto built = ui::buildPresetMenu (p, ui::userPresetFiles());
        clickNow (presetKey());
        EXPECT_EQ (linesOfOpenMenu(), textsOf (built)) << "the key opens the menu as it is built now";
        if (c.subMenu == nullptr)
            choose (built, c.id);
        else
            chooseInSubMenu (built, c.subMenu, c.id);

        EXPECT_EQ (openMenu(), nullptr) << c.id;
        EXPECT_EQ (p.presetName, c.name);
        EXPECT_EQ (p.factory, c.factory);
        EXPECT_EQ (live.lastStep(), juce::String ("PRESET  ") + c.name);
        EXPECT_EQ (status(), c.status != nullptr ? juce::String (c.status) : loaded (c.name));
    }

    // The user preset brought its EDGE; UNDO takes the GLASS preset back, then the user's.
    live.editor.say ({});
    // The three loads stacked up as factory preset 5, "my take", then preset 111, so the first
    // UNDO lands on "my take" and the second on preset 5.
    tolm::test::click (key ("UNDO (ctrl-Z)"));
    EXPECT_EQ (p.presetName, "my take");
    EXPECT_NEAR (live.value (rows::edge), 2000.0f, 0.5f);
    tolm::test::click (key ("UNDO (ctrl-Z)"));
    EXPECT_EQ (p.presetName, factoryPresets()[5].name);
    EXPECT_EQ (p.factory, 5);
}

// Pressed and released as JUCE hands it over: to the key (whose release is its click),
// then to the editor, which listens to every child and names a gesture's step on the
// release and again a little later. The load's step keeps its own name.
TEST_F (TopRowKeys, TheStepKeysStepAndWrapAsOneNamedStepEach)
{
    const auto file = writeState (presetFile ("Mine"));
    const juce::Point<float> at { 3.0f, 3.0f };
    auto time = juce::Time::getCurrentTime();
    const auto event = [&] (juce::Component& c, juce::ModifierKeys mods) {
        // Each event is stamped 700 ms after the one before, whatever the real clock says, so a
        // release and the next row's press never share a time.
        time = time + juce::RelativeTime::milliseconds (700);
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, mods,
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, time, at,
                                 time, 1, false);
    };

    struct Case
    {
        int from;            // a factory preset, or -1: the user's preset file
        const char* key;
        int to;
    };
    // Indices run from 0 to 205: one past 205 wraps to 0, and one before 0 wraps to 205. The
    // user's file steps as if from index 0, so ">" gives 1 and "<" gives 205.
    const Case cases[] = { { 205, ">", 0 }, { 0, "<", 205 }, { 17, ">", 18 }, { 17, "<", 16 }, { -1, ">", 1 }, { -1, "<", 205 } };
    for (const auto& c : cases)
    {
        if (c.from >= 0)
            p.loadFactoryPreset (c.from);
        else
            ASSERT_TRUE (p.loadUserPreset (file));
        // Whatever the load left unrecorded becomes a step before the count is taken; otherwise it
        // could be counted as a step of the click.
        p.recordChanges();
        const int steps = p.undoManager.getUndoDescriptions().size();

        auto& stepKey = key (c.key);
        // juce::Button declares its mouse handlers protected, while they are public in
        // juce::Component, so the calls go through the base.
        auto& pressed = static_cast<juce::Component&> (stepKey);
        const auto down = event (stepKey, juce::ModifierKeys::leftButtonModifier);
        pressed.mouseDown (down);
        live.editor.mouseDown (down);
        const auto up = event (stepKey, {});
        pressed.mouseUp (up);
        live.editor.mouseUp (up);
        // Long enough for the editor's later naming to run, so a second step or a changed name
        // would show in the checks below.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (400);

        const auto& name = factoryPresets()[(size_t) c.to].name;
        EXPECT_EQ (p.factory, c.to) << c.from << " " << c.key;
        EXPECT_EQ (p.presetName, name);
        EXPECT_EQ (p.undoManager.getUndoDescriptions().size(), steps + 1) << c.from << " " << c.key;
        EXPECT_EQ (live.lastStep(), "PRESET  " + name) << c.from << " " << c.key;
        EXPECT_EQ (status(), loaded (name));
    }
}

TEST_F (TopRowKeys, SoundAndSeqOpenTheirHalfMenusAndLendOneHalf)
{
    writeState (TolmVorlanixProcessor::getUserSoundFolder().getChildFile ("Warm.vorlanixsound"), "SOUND");
    writeState (TolmVorlanixProcessor::getUserSequenceFolder().getChildFile ("Walk.vorlanixseq"), "SEQUENCE");
    p.loadFactoryPreset (9);
    p.recordChanges();
    const auto presetName = factoryPresets()[9].name;

    struct Case
    {
        bool sequences;
        const char* subMenu;
        int id;
        const char* name;
    };
    // The rows build on each other: the last one takes the sequence "Walk" and must find the sound
    // still "Warm" from the row above. Through all four the preset stays number 9 with its own
    // name.
    const Case cases[] = {
        { false, nullptr, 3, factoryPresets()[2].name.toRawUTF8() },
        { true, nullptr, 31, factoryPresets()[30].name.toRawUTF8() },
        { false, "MY SOUNDS", 1000, "Warm" },
        { true, "MY SEQUENCES", 1000, "Walk" },
    };
    for (const auto& c : cases)
    {
        // Taken before the click, as the half that is not chosen is compared with its name at this
        // moment.
        const auto before = p.currentNames();
        const auto built = ui::buildHalfMenu (p, c.sequences, ui::listHalfMenuFiles (c.sequences));
        clickNow (key (c.sequences ? "SEQ" : "SOUND"));
        EXPECT_EQ (linesOfOpenMenu(), textsOf (built)) << c.name;
        if (c.subMenu == nullptr)
            choose (built, c.id);
        else
            chooseInSubMenu (built, c.subMenu, c.id);

        EXPECT_EQ (c.sequences ? p.sequenceName : p.soundName, c.name);
        EXPECT_EQ (c.sequences ? p.soundName : p.sequenceName, c.sequences ? before.soundName : before.sequenceName)
            << "the other half stays";
        EXPECT_EQ (p.presetName, presetName);
        EXPECT_EQ (p.factory, 9);
        EXPECT_EQ (live.lastStep(), juce::String (c.sequences ? "SEQUENCE  " : "SOUND  ") + c.name);
        EXPECT_EQ (status(), juce::String (c.sequences ? "SEQUENCE  |  " : "SOUND  |  ") + tolm::upperCase (c.name)
                                 + (c.sequences ? "  |  THE SOUND STAYS" : "  |  THE SEQUENCE STAYS")
                                 + "  |  UNDO BRINGS BACK WHAT YOU HAD");
    }
}

TEST_F (TopRowKeys, SaveOpensJucesDialogWhoseSaveWritesAndWhoseCancelWritesNothing)
{
    EditorProbe::saveChooser (live.editor).makeChooser = makeJucesChooser;
    p.setNames ({ "Night", 4, {}, {} });

    struct Case
    {
        const char* typed;
        const char* button;
        const char* written;   // the file written, or none
        const char* status;
    };
    // Cancel goes first, because its check wants an empty folder. In the last row ".5" is taken
    // for an extension and replaced, so "Take 1.5" is saved, named and reported as "Take 1".
    const Case cases[] = {
        { "Typed", "Cancel", nullptr, "" },
        { "Typed", "Save", "Typed.vorlanix", "SAVED  |  TYPED  |  MY PRESETS" },
        { "Take 1.5", "Save", "Take 1.vorlanix", "SAVED  |  TAKE 1  |  MY PRESETS" },
    };
    for (const auto& c : cases)
    {
        // Clears the status, so the empty text expected after Cancel cannot be hidden by an
        // earlier message.
        live.editor.say ({});
        tolm::test::click (key ("SAVE"));
        auto* dialog = openFileDialog();
        ASSERT_NE (dialog, nullptr) << c.typed;
        EXPECT_EQ (dialog->getName(), "Save these settings");
        EXPECT_TRUE (dialog->isCurrentlyModal());
        auto* browser = findComponent<juce::FileBrowserComponent> (*dialog);
        ASSERT_NE (browser, nullptr);
        // The proposal follows the saves: "Night" in the first two rows, as Cancel renames
        // nothing, then "Typed" in the third.
        EXPECT_EQ (browser->getSelectedFile (0), presetFile (p.presetName)) << "the preset's own name proposed";

        typeFileName (*dialog, c.typed);
        pressButton (*dialog, c.button);

        EXPECT_EQ (openFileDialog(), nullptr);
        const auto folder = TolmVorlanixProcessor::getUserPresetFolder();
        if (c.written == nullptr)
        {
            EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
            EXPECT_EQ (p.presetName, "Night");
        }
        else
        {
            const auto file = folder.getChildFile (c.written);
            EXPECT_TRUE (p.filePresetValues (file).has_value()) << c.written;
            EXPECT_EQ (p.presetName, file.getFileNameWithoutExtension());
            EXPECT_EQ (p.factory, 4);
        }
        EXPECT_EQ (status(), c.status);
    }
}

TEST_F (TopRowKeys, TheHalfMenusSaveEntryOpensTheDialogOfItsHalf)
{
    EditorProbe::saveChooser (live.editor).makeChooser = makeJucesChooser;
    // Both half names are left empty here, so the dialogs fall back on the preset's name for their
    // proposal.
    p.setNames ({ "Night", 4, {}, {} });

    struct Case
    {
        bool sequences;
        const char* title;
        juce::File written;
        const char* status;
    };
    const Case cases[] = {
        { false, "Save this sound", TolmVorlanixProcessor::getUserSoundFolder().getChildFile ("Night.vorlanixsound"),
          "SAVED  |  NIGHT  |  MY SOUNDS" },
        { true, "Save this sequence", TolmVorlanixProcessor::getUserSequenceFolder().getChildFile ("Night.vorlanixseq"),
          "SAVED  |  NIGHT  |  MY SEQUENCES" },
    };
    for (const auto& c : cases)
    {
        const auto built = ui::buildHalfMenu (p, c.sequences, ui::listHalfMenuFiles (c.sequences));
        clickNow (key (c.sequences ? "SEQ" : "SOUND"));
        choose (built, ui::saveHalfId);

        auto* dialog = openFileDialog();
        ASSERT_NE (dialog, nullptr) << c.title;
        EXPECT_EQ (dialog->getName(), c.title);
        auto* browser = findComponent<juce::FileBrowserComponent> (*dialog);
        ASSERT_NE (browser, nullptr);
        EXPECT_EQ (browser->getSelectedFile (0), c.written) << "no half taken: the preset's name proposed";
        pressButton (*dialog, "Save");

        EXPECT_TRUE (p.filePresetValues (c.written).has_value()) << c.title;
        EXPECT_EQ (status(), c.status);
        EXPECT_EQ (p.presetName, "Night") << "a half renames nothing";
    }
}

TEST_F (TopRowKeys, TheMidiKeyOpensTheLinksMenuWhoseSettingsAreSetAndReported)
{
    p.programChange = true;
    p.midiChannel = 0;

    struct Case
    {
        const char* subMenu;
        int id;
        int channel;
        bool programChange;
        const char* status;
    };
    // Each row starts from the last one's settings: program change goes off, channel 5 is chosen,
    // program change comes back on with channel 5 kept, and OMNI returns as channel 0. The
    // submenu's title carries the current channel, so the same submenu is "LISTENS ON:  OMNI" in
    // the second row and "LISTENS ON:  5" in the fourth. Item 1005 is 1000 plus the channel.
    const Case cases[] = {
        { nullptr, ui::midiLinksIds::programChange, 0, false, "MIDI  |  CHANNEL OMNI  |  PROGRAM CHANGE OFF" },
        { "LISTENS ON:  OMNI", 1005, 5, false, "MIDI  |  CHANNEL 5  |  PROGRAM CHANGE OFF" },
        { nullptr, ui::midiLinksIds::programChange, 5, true, "MIDI  |  CHANNEL 5  |  PROGRAM CHANGE ON" },
        { "LISTENS ON:  5", ui::midiLinksIds::omni, 0, true, "MIDI  |  CHANNEL OMNI  |  PROGRAM CHANGE ON" },
    };
    for (const auto& c : cases)
    {
        const auto built = ui::buildMidiLinksMenu (p, p.midiMap->findControllerMaps(), false);
        clickNow (key ("MIDI"));
        const auto lines = linesOfOpenMenu();
        EXPECT_EQ (lines, textsOf (built)) << c.id;
        EXPECT_EQ (lines[lines.size() - 1], "PORTS: the host's (in a DAW or any host, the host routes MIDI)")
            << "not the standalone application";
        if (c.subMenu == nullptr)
            choose (built, c.id);
        else
            chooseInSubMenu (built, c.subMenu, c.id);

        EXPECT_EQ (p.midiChannel.load(), c.channel);
        EXPECT_EQ (p.programChange.load(), c.programChange);
        EXPECT_EQ (status(), c.status);
    }
}

// The editor goes while each of the windows a save opens is up, and while a half menu
// hangs from its key with the save entry highlighted: nothing stays on screen, nothing
// answers, nothing is written, the preset keeps its name.
TEST (TopRowKeysClosing, ClosingTheEditorWithADialogOpenLeavesNoWindowAndNoCallback)
{
    TopRowKeys::clearUserFolders();
    EditorRig rig;
    auto& p = *rig.rig.processor;
    p.setNames ({ "Night", 4, {}, {} });
    const auto old = presetFile ("Night");
    ASSERT_TRUE (old.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE (old.replaceWithText ("the old night"));
    // The baseline is counted with the editor closed, so after each later close the desktop must
    // be back to exactly this number. The processor stays alive throughout, which lets `p` be read
    // after a close.
    rig.close();
    const int windows = juce::Desktop::getInstance().getNumComponents();

    struct Case
    {
        const char* typed;     // typed into JUCE's dialog, or none: the SEQ menu instead
        bool save;
        const char* question;  // the window asking before a file is replaced, or none
    };
    // "Night.vorlanix" names the existing file outright and meets JUCE's own question. "Night.5"
    // names no existing file until its extension is replaced, so it is the editor's question that
    // comes up. The first row leaves the dialog open with a name typed, and the last highlights
    // the save entry without choosing it.
    const Case cases[] = {
        { "Gone", false, nullptr },
        { "Night.vorlanix", true, "File already exists" },
        { "Night.5", true, "REPLACE THE FILE?" },
        { nullptr, false, nullptr },
    };
    for (const auto& c : cases)
    {
        const juce::String what (c.typed != nullptr ? c.typed : "the SEQ menu");
        rig.open();
        EditorProbe::saveChooser (*rig.editor).makeChooser = makeJucesChooser;
        auto* seq = findKey (rig.content(), "SEQ");
        ASSERT_NE (seq, nullptr);

        if (c.typed == nullptr)
        {
            const auto built = ui::buildHalfMenu (p, true, ui::listHalfMenuFiles (true));
            clickNow (*seq);
            auto* menu = openMenu();
            ASSERT_NE (menu, nullptr);
            for (int n = downsToId (built, ui::saveHalfId); --n >= 0;)
                menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
        }
        else
        {
            auto* save = findKey (rig.content(), "SAVE");
            ASSERT_NE (save, nullptr);
            tolm::test::click (*save);
            auto* dialog = openFileDialog();
            ASSERT_NE (dialog, nullptr) << what;
            typeFileName (*dialog, c.typed);
            if (c.save)
                pressButton (*dialog, "Save");
            auto* asked = openAlert();
            if (c.question == nullptr)
                EXPECT_EQ (asked, nullptr) << what;
            else if (asked == nullptr)
                ADD_FAILURE() << what << ": no question";
            else
                EXPECT_EQ (asked->getName(), c.question);
        }

        rig.close();
        // Return would choose the highlighted save entry if the menu had outlived its editor.
        // Pending messages are then run, so a late callback shows up in the checks below.
        pressInNewestMenu (juce::KeyPress (juce::KeyPress::returnKey));   // the menu, if it is still up
        dispatchPending();

        EXPECT_EQ (openAlert(), nullptr) << what;
        EXPECT_EQ (openFileDialog(), nullptr) << what;
        dismissMenus();
        EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), windows) << what;
        EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0) << what;
        // The old text together with a count of one file shows that nothing was replaced and
        // nothing added; the absent sequence folder shows the same for the half.
        EXPECT_EQ (old.loadFileAsString(), "the old night") << what;
        EXPECT_EQ (old.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << what;
        EXPECT_FALSE (TolmVorlanixProcessor::getUserSequenceFolder().exists()) << what;
        EXPECT_EQ (p.presetName, "Night") << what;
        // The processor outlives the editor, so a status callback left behind would point at a
        // window that is gone.
        EXPECT_FALSE ((bool) p.onStatus);
    }
    TopRowKeys::clearUserFolders();
}
