/*
 * Saves, lists, applies and deletes the user's templates against a real file, then opens the
 * panel's real menus and its name dialog. A test usually writes a list, passes the list read back
 * by the engine to templateChosen() together with an item id, and compares the names on disk and
 * the message the panel gave. The window tests add the message loop, because JUCE opens menus and
 * ends modal dialogs through queued messages.
 */
#include "PanelFixture.h"

#include "pad/TemplatesFile.h"

using namespace tolm::test;
using tolm::pad::Panel;
using tolm::pad::Template;

class PadPanelTemplates : public PanelFixture
{
protected:
    juce::File file() const { return engine->getSetup().userFile; }
    juce::File folder() const { return file().getParentDirectory(); }

    void TearDown() override
    {
        // folder() asks the engine for its path, so it is read before the base class tears the
        // fixture down. The deletion waits until that is done.
        const auto dir = folder();
        PanelFixture::TearDown();
        dir.deleteRecursively();
        dir.deleteFile();
    }

    // Sets the name and the first axis target alone. The x argument lets a test tell apart two
    // templates of the same name.
    Template named (const juce::String& name, const char* x = "edge")
    {
        Template t;
        t.name = name;
        t.t[0] = x;
        return t;
    }

    // A failed ASSERT returns from this helper but not from the test that called it, which then
    // goes on.
    void writeList (const std::vector<Template>& list) { ASSERT_TRUE (tolm::pad::writeTemplatesFile (file(), list)); }

    juce::StringArray namesOnDisk()
    {
        juce::StringArray names;
        for (const auto& t : engine->userTemplates())
            names.add (t.name);
        return names;
    }
};

TEST_F (PadPanelTemplates, SavingTakesThePadAsItStandsUnderAnUpperCaseName)
{
    // MY PAD exists already, so the save below has to replace it. The new one goes to the end of
    // the list, which is why OTHER comes first afterwards.
    writeList ({ named ("MY PAD", "mix"), named ("OTHER") });
    engine->applyTemplate (factory ("INTO THE DARK"), false);
    engine->set ("t2", "notAParameter");   // an id of another version is kept as it stands

    // The name is trimmed and put in upper case before it is compared, so "my pad " meets the
    // stored MY PAD.
    panel->saveTemplate ("my pad ");
    EXPECT_EQ (namesOnDisk(), juce::StringArray ("OTHER", "MY PAD"));
    const auto saved = engine->userTemplates().back();
    EXPECT_TRUE (saved.corners);
    EXPECT_EQ (saved.c[0], "edge");
    EXPECT_EQ (saved.c[1], "highCut");
    // The axis slots are saved too, even though the pad is in corners mode and does not use them
    // at the moment.
    EXPECT_EQ (saved.t[2], "notAParameter");
    EXPECT_TRUE (saved.d[0]);
    EXPECT_FALSE (saved.d[3]);
    EXPECT_EQ (engine->templateName(), "MY PAD");
    EXPECT_EQ (lastSaid(), "PAD  |  SAVED AS MY PAD");

    panel->saveTemplate (juce::String::fromUTF8 ("caf\xc3\xa9"));
    // Upper case has to work beyond ASCII as well, here on an accented letter of two bytes.
    EXPECT_EQ (namesOnDisk()[2], juce::String::fromUTF8 ("CAF\xc3\x89"));

    // Cleared so that an empty list afterwards speaks for the blank name alone and not for the
    // saves before it.
    said.clear();
    panel->saveTemplate ("   ");
    EXPECT_EQ (namesOnDisk().size(), 3);
    EXPECT_TRUE (said.isEmpty()) << "an empty name saves and says nothing";
}

TEST_F (PadPanelTemplates, DeletingOneOfTwoSameNamedTemplatesRemovesBoth)
{
    writeList ({ named ("TWIN"), named ("KEEP"), named ("TWIN", "bite") });
    const auto yours = engine->userTemplates();
    // Offset 2 picks the third entry, the second TWIN. Deletion goes by the name found there, so
    // the first TWIN goes too although its target differs.
    panel->templateChosen (Panel::firstDeleteId + 2, yours);
    EXPECT_EQ (namesOnDisk(), juce::StringArray ("KEEP"));
    EXPECT_EQ (lastSaid(), "PAD  |  TEMPLATE DELETED");
}

TEST_F (PadPanelTemplates, AUserTemplateFromTheMenuAppliesThroughUndo)
{
    writeList ({ named ("FIRST", "mix") });
    const auto yours = engine->userTemplates();
    proc.undoManager.beginNewTransaction ("TEMPLATE");
    panel->templateChosen (Panel::firstUserId, yours);
    EXPECT_EQ (engine->templateName(), "FIRST");
    EXPECT_EQ (padTree()["t0"].toString(), "mix");
    EXPECT_EQ (lastSaid(), "PAD  |  FIRST");
    proc.undoManager.undo();
    EXPECT_EQ (engine->templateName(), "THE EDGE");

    // A choice indexes only the list its menu was made from.
    said.clear();
    // With an empty list, even the first user id and the first delete id point past the end and
    // have to be ignored. So does 13, which lies below the user ids and belongs to no factory
    // template.
    panel->templateChosen (Panel::firstUserId, {});
    panel->templateChosen (Panel::firstDeleteId, {});
    panel->templateChosen (13, yours);
    EXPECT_EQ (engine->templateName(), "THE EDGE");
    EXPECT_TRUE (said.isEmpty());
    EXPECT_EQ (namesOnDisk(), juce::StringArray ("FIRST"));
}

TEST_F (PadPanelTemplates, ABrokenFileIsKeptByteForByte)
{
    // The text holds a zero byte and a byte that is not valid UTF-8, so it has to be handled by
    // size and not as a string. sizeof also counts the closing zero, both when writing and when
    // comparing.
    const char broken[] = "<PADTEMPLATES><TEMPLATE name=\"MINE\" t0=\"edge\"\0\xff";
    folder().createDirectory();
    ASSERT_TRUE (file().replaceWithData (broken, sizeof (broken)));

    panel->saveTemplate ("new");
    // The save goes through with a list that starts afresh, while the old bytes move to a file of
    // another name beside it.
    EXPECT_EQ (namesOnDisk(), juce::StringArray ("NEW"));
    EXPECT_EQ (lastSaid(), "PAD  |  SAVED AS NEW");

    juce::MemoryBlock kept;
    ASSERT_TRUE (folder().getChildFile ("Pad Templates (unreadable).xml").loadFileAsData (kept));
    EXPECT_EQ (kept, juce::MemoryBlock (broken, sizeof (broken)));
}

TEST_F (PadPanelTemplates, AFileWhereTheFolderGoesSavesNothingAndSaysSo)
{
    folder().getParentDirectory().createDirectory();
    // A plain file now occupies the folder's path, so the folder cannot be created and writing the
    // list fails.
    ASSERT_TRUE (folder().replaceWithText ("not a folder"));

    panel->saveTemplate ("mine");
    EXPECT_EQ (lastSaid(), "PAD  |  NOT SAVED");
    EXPECT_EQ (engine->templateName(), "THE EDGE") << "the pad's template name is left alone";

    // The list is made by hand because nothing could be stored. Deleting has to write the file as
    // well, so it fails for the same reason.
    panel->templateChosen (Panel::firstDeleteId, { named ("GONE") });
    EXPECT_EQ (lastSaid(), "PAD  |  NOT DELETED");
    EXPECT_EQ (folder().loadFileAsString(), "not a folder");
}

TEST_F (PadPanelTemplates, OnlyTheFirstThousandUserTemplatesAreListedAndTheFileKeepsAll)
{
    std::vector<Template> many;
    // The user ids run from 1000 to 1999 and the delete ids from 2000. With 1001 templates, the
    // last would get id 2000 and collide with deleting the first, so the menu has to stop at a
    // thousand.
    for (int i = 0; i < 1001; ++i)
        many.push_back (named ("T" + juce::String (i)));
    writeList (many);

    std::vector<int> ids;
    // The lambda calls itself for each group, which needs a named std::function; one declared with
    // auto could not refer to itself.
    std::function<void (const juce::PopupMenu&)> collect = [&] (const juce::PopupMenu& menu) {
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            if (it.getItem().subMenu != nullptr)
                collect (*it.getItem().subMenu);
            else if (it.getItem().itemID != 0)
                ids.push_back (it.getItem().itemID);
        }
    };
    const auto listed = engine->userTemplates();
    collect (panel->templatesMenu (listed));

    // adjacent_find sees neighbours alone, so equal ids have to be brought side by side first.
    std::sort (ids.begin(), ids.end());
    EXPECT_EQ (std::adjacent_find (ids.begin(), ids.end()), ids.end()) << "no two items share an id";
    EXPECT_EQ (std::count_if (ids.begin(), ids.end(), [] (int id) { return id >= 1000 && id < 2000; }), 1000);
    EXPECT_EQ (std::count_if (ids.begin(), ids.end(), [] (int id) { return id >= 2000 && id < 3000; }), 1000);

    // 1999 - 1000 = 999, the last template the menu lists.
    panel->templateChosen (1999, listed);
    EXPECT_EQ (engine->templateName(), "T999");
    panel->templateChosen (2999, listed);
    const auto left = namesOnDisk();
    // 1001 less the deleted T999. Writing back just the listed thousand would have lost T1000 as
    // well.
    EXPECT_EQ (left.size(), 1000);
    EXPECT_FALSE (left.contains ("T999"));
    EXPECT_TRUE (left.contains ("T1000")) << "the file keeps the template the menu did not list";
}

//==============================================================================
// The real menus and the real dialog, on the display the suite runs under.

class PadPanelWindows : public PadPanelTemplates
{
protected:
    static int windowsOnDesktop() { return juce::Desktop::getInstance().getNumComponents(); }

    // Lets the message loop deliver what is queued until `done` holds (or a generous
    // while has passed, which fails the test).
    template <typename Condition>
    bool pumpUntil (Condition done)
    {
        // At most 300 rounds of 10 ms, about three seconds. The condition is asked before each
        // round, so nothing is waited for if it already holds.
        for (int i = 0; i < 300 && ! done(); ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        // Asked once more, because the last round may have been the one that met it.
        return done();
    }

    void keyOnDialog (int keyCode)
    {
        auto* dialog = panel->getTemplateDialog();
        ASSERT_NE (dialog, nullptr);
        ASSERT_NE (dialog->getPeer(), nullptr);
        // The key goes in through the window's peer, as one from the system would, so JUCE's own
        // key handling leads it to the dialog.
        dialog->getPeer()->handleKeyPress (juce::KeyPress (keyCode));
    }
};

TEST_F (PadPanelWindows, TheDialogSavesOnReturn)
{
    // Windows are counted against this number, since the desktop need not be empty when the test
    // starts.
    const int before = windowsOnDesktop();
    panel->askTemplateName();
    auto* dialog = panel->getTemplateDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getName(), "SAVE THE PAD");
    EXPECT_TRUE (dialog->isCurrentlyModal());
    EXPECT_TRUE (dialog->isAlwaysOnTop());
    EXPECT_EQ (dialog->getTextEditorContents ("name"), "MY PAD");
    EXPECT_EQ (windowsOnDesktop(), before + 1);

    dialog->getTextEditor ("name")->setText ("road ");
    keyOnDialog (juce::KeyPress::returnKey);
    // The dialog closes through a queued message, so the panel lets go of it while the loop runs.
    // The local pointer must not be used after this.
    ASSERT_TRUE (pumpUntil ([this] { return panel->getTemplateDialog() == nullptr; }));

    EXPECT_EQ (namesOnDisk(), juce::StringArray ("ROAD"));
    EXPECT_EQ (lastSaid(), "PAD  |  SAVED AS ROAD");
    EXPECT_EQ (windowsOnDesktop(), before);
}

TEST_F (PadPanelWindows, TheDialogCancelsOnEscape)
{
    panel->askTemplateName();
    keyOnDialog (juce::KeyPress::escapeKey);
    ASSERT_TRUE (pumpUntil ([this] { return panel->getTemplateDialog() == nullptr; }));
    // Nothing was on disk before, so cancelling must not even create the file.
    EXPECT_FALSE (file().exists());
    EXPECT_TRUE (said.isEmpty());
}

TEST_F (PadPanelWindows, DeletingThePanelTakesTheDialogAwayUnanswered)
{
    const int before = windowsOnDesktop();
    panel->askTemplateName();
    panel->getTemplateDialog()->getTextEditor ("name")->setText ("never");
    // The panel goes while its dialog is still open with a name typed in. That name must be
    // neither saved nor announced.
    panel.reset();

    EXPECT_EQ (windowsOnDesktop(), before);
    // The window is gone at once, but JUCE's list of modal components is cleared later from the
    // message loop, so the check below has to wait.
    pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; });
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    EXPECT_FALSE (file().exists());
    EXPECT_TRUE (said.isEmpty());
}

TEST_F (PadPanelWindows, DeletingThePanelWithAMenuOpenLeavesNoWindow)
{
    writeList ({ named ("MINE") });
    for (const auto key : { Panel::Key::templates, Panel::Key::shape })
    {
        // Each pass needs a new panel because the one before ended by deleting its own.
        makePanel (tolm::pad::skinStyle());
        const int before = windowsOnDesktop();
        panel->getKey (key).onClick();
        ASSERT_TRUE (pumpUntil ([before] { return windowsOnDesktop() > before; })) << "the menu opened";

        // Copied before the panel goes, so that whatever the closing menu delivers during the wait
        // below can be shown to have changed nothing.
        const auto pad = padTree().createCopy();
        panel.reset();
        ASSERT_TRUE (pumpUntil ([before] { return windowsOnDesktop() == before; })) << "the menu went with the panel";
        EXPECT_TRUE (padTree().isEquivalentTo (pad));
        EXPECT_EQ (namesOnDisk(), juce::StringArray ("MINE"));
    }
}
