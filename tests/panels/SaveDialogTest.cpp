/*
 * Runs whole saves, from the call that opens the dialog to the file on disk, by finding the real
 * windows and working their controls. A test starts a save, runs the message queue so that the
 * window appears, then types a name or presses a button and checks the file, the messages and the
 * windows left over. The chooser sits behind a pointer so that a test can destroy it while its
 * windows are still open.
 */
#include "panels/SaveChooser.h"

#include "UserFilesRig.h"
#include "support/FileDialogs.h"

#include <memory>

// The save flow through JUCE's own dialog on the display the suite runs under: the name
// typed into its file browser and its buttons pressed as the user would.

using namespace tolm::test;
namespace ui = tolm::vorlanix::ui;

namespace
{
    juce::File presets() { return TolmVorlanixProcessor::getUserPresetFolder(); }

} // namespace

class SaveDialog : public UserFilesRig
{
protected:
    SaveDialog()
    {
        // Neither half has a name, so saving a sound or a sequence here proposes "Night" as well.
        p.setNames ({ "Night", 4, {}, {} });
        saver->makeChooser = makeJucesChooser;
    }

    // The chooser goes first and the queue runs after it, while the processor and the message
    // callback of the base rig are still alive for anything pending. After `closeOwner` the
    // pointer is already empty and the reset does nothing.
    ~SaveDialog() override
    {
        saver.reset();
        dispatchPending();
    }

    // Deletes the save chooser, as the editor's end does, and lets the queue run.
    void closeOwner()
    {
        saver.reset();
        dispatchPending();
    }

    // Made by the member initialiser because the constructor body already uses it to set
    // `makeChooser`.
    std::unique_ptr<ui::SaveChooser> saver = std::make_unique<ui::SaveChooser> (p, say);
};

TEST_F (SaveDialog, SaveOpensJucesDialogAndATypedNameIsWrittenWithTheKindsExtension)
{
    saver->savePreset();
    dispatchPending();
    auto* dialog = openFileDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getName(), "Save these settings");
    EXPECT_TRUE (dialog->isCurrentlyModal());
    auto* browser = findComponent<juce::FileBrowserComponent> (*dialog);
    ASSERT_NE (browser, nullptr);
    EXPECT_EQ (browser->getSelectedFile (0), presets().getChildFile ("Night.vorlanix")) << "the proposed file";

    // Typed without an extension, so the file checked below has its ".vorlanix" from the save
    // flow.
    typeFileName (*dialog, "Typed");
    pressButton (*dialog, "Save");

    EXPECT_EQ (openFileDialog(), nullptr);
    EXPECT_TRUE (p.filePresetValues (presets().getChildFile ("Typed.vorlanix")).has_value());
    EXPECT_EQ (said, juce::StringArray ({ "SAVED  |  TYPED  |  MY PRESETS" }));
    EXPECT_EQ (p.presetName, "Typed");
}

TEST_F (SaveDialog, CancelWritesNothing)
{
    saver->saveHalf (true);
    dispatchPending();
    auto* dialog = openFileDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getName(), "Save this sequence");
    typeFileName (*dialog, "Walk");
    pressButton (*dialog, "Cancel");

    EXPECT_EQ (openFileDialog(), nullptr);
    EXPECT_EQ (TolmVorlanixProcessor::getUserSequenceFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    EXPECT_TRUE (said.isEmpty());
}

TEST_F (SaveDialog, TheDialogAsksBeforeReplacingTheFileItIsGiven)
{
    const auto old = writeText (presets().getChildFile ("Night.vorlanix"), "the old night");
    saver->savePreset();
    dispatchPending();
    auto* dialog = openFileDialog();
    ASSERT_NE (dialog, nullptr);
    pressButton (*dialog, "Save");

    // This question comes from JUCE's dialog, which is still open, so the chooser hasn't been
    // given a file yet. After "Overwrite" it gets "Night.vorlanix" unchanged and saves without a
    // question of its own.
    auto* asked = openAlert();
    ASSERT_NE (asked, nullptr) << "JUCE's dialog asks when told to";
    EXPECT_TRUE (asked->isCurrentlyModal());
    EXPECT_EQ (old.loadFileAsString(), "the old night");
    pressButton (*asked, "Overwrite");

    EXPECT_EQ (openFileDialog(), nullptr);
    EXPECT_TRUE (p.filePresetValues (old).has_value());
    EXPECT_EQ (said, juce::StringArray ({ "SAVED  |  NIGHT  |  MY PRESETS" }));
}

TEST_F (SaveDialog, ANewSaveClosesTheDialogStillOpen)
{
    saver->savePreset();
    dispatchPending();
    auto* first = openFileDialog();
    ASSERT_NE (first, nullptr);
    // Becomes null when the window is deleted, whereas the plain pointer `first` would be left
    // dangling after the second save.
    juce::Component::SafePointer<juce::Component> firstWindow (first);

    saver->saveHalf (false);
    dispatchPending();
    EXPECT_EQ (firstWindow, nullptr);
    auto* second = openFileDialog();
    ASSERT_NE (second, nullptr);
    EXPECT_EQ (second->getName(), "Save this sound");
    pressButton (*second, "Save");
    // One message, for the sound: the preset save that was pushed aside reports nothing.
    EXPECT_EQ (said, juce::StringArray ({ "SAVED  |  NIGHT  |  MY SOUNDS" }));
}

// The owner goes with each kind of window open: JUCE's dialog, the question JUCE's dialog
// asks before replacing the file it is given, and ours before replacing the file a forced
// extension names. Nothing stays on screen, nothing answers, nothing is written.
TEST_F (SaveDialog, ClosingTheOwnerWithAnyOfItsWindowsOpenLeavesNoWindowAndNoCallback)
{
    struct Case { const char* typed; bool save; const char* question; };
    // The first case leaves the dialog itself open. In the second the typed file exists, so JUCE
    // asks. In the third "Night.5" doesn't exist and JUCE lets it through, but the forced
    // extension turns it into "Night.vorlanix", which does, so the chooser asks.
    const Case cases[] = {
        { "Gone", false, nullptr },
        { "Night.vorlanix", true, "File already exists" },
        { "Night.5", true, "REPLACE THE FILE?" },
    };
    const auto old = writeText (presets().getChildFile ("Night.vorlanix"), "the old night");
    // Counted before the first dialog opens, so windows that were already there don't matter.
    const int windows = juce::Desktop::getInstance().getNumComponents();

    for (const auto& c : cases)
    {
        // A new chooser for each case, as `closeOwner` destroyed the last one; its `makeChooser`
        // has to be set again too.
        saver = std::make_unique<ui::SaveChooser> (p, say);
        saver->makeChooser = makeJucesChooser;
        saver->savePreset();
        dispatchPending();
        auto* dialog = openFileDialog();
        ASSERT_NE (dialog, nullptr) << c.typed;
        typeFileName (*dialog, c.typed);
        if (c.save)
            pressButton (*dialog, "Save");

        auto* asked = openAlert();
        if (c.question == nullptr)
        {
            EXPECT_EQ (asked, nullptr);
        }
        else
        {
            ASSERT_NE (asked, nullptr) << c.typed;
            EXPECT_EQ (asked->getName(), c.question);
        }

        closeOwner();

        EXPECT_EQ (openAlert(), nullptr) << c.typed;
        EXPECT_EQ (openFileDialog(), nullptr) << c.typed;
        EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), windows) << c.typed;
        EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0) << c.typed;
        EXPECT_EQ (old.loadFileAsString(), "the old night") << c.typed;
        // The one entry is the old file, so neither a "Gone.vorlanix" nor a temporary file was
        // left behind.
        EXPECT_EQ (presets().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << c.typed;
        EXPECT_TRUE (said.isEmpty()) << c.typed;
    }
}
