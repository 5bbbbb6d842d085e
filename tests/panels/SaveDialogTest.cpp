#include "panels/SaveChooser.h"

#include "UserFilesRig.h"
#include "support/Gestures.h"
#include "support/OpenWindows.h"

#include <memory>

// The save flow through JUCE's own dialog on the display the suite runs under: the name
// typed into its file browser and its buttons pressed as the user would.

using namespace tolm::test;
namespace ui = tolm::vorlanix::ui;

namespace
{
    juce::File presets() { return TolmVorlanixProcessor::getUserPresetFolder(); }

    juce::FileChooserDialogBox* openDialog() { return findWindow<juce::FileChooserDialogBox>(); }

    // The question JUCE's dialog asks before it replaces a file, or ours; any alert.
    juce::AlertWindow* openAlert() { return findWindow<juce::AlertWindow>(); }

    // Types `name` into the dialog's file name box, over what it holds.
    void typeName (juce::FileChooserDialogBox& dialog, const juce::String& name)
    {
        auto* browser = findComponent<juce::FileBrowserComponent> (dialog);
        ASSERT_NE (browser, nullptr);
        auto* box = findComponent<juce::TextEditor> (*browser, [] (juce::TextEditor& t) { return ! t.isReadOnly(); });
        ASSERT_NE (box, nullptr);
        box->selectAll();
        box->insertTextAtCaret (name);
    }

    void press (juce::Component& window, const juce::String& button)
    {
        auto* b = findButton (window, button);
        ASSERT_NE (b, nullptr) << button;
        ASSERT_TRUE (b->isEnabled()) << button;
        b->triggerClick();
        dispatchPending();
    }
} // namespace

class SaveDialog : public UserFilesRig
{
protected:
    SaveDialog()
    {
        p.setNames ({ "Night", 4, {}, {} });
        saver->makeChooser = [] (const juce::String& title, const juce::File& proposed, const juce::String& pattern) {
            return std::make_unique<juce::FileChooser> (title, proposed, pattern, false);
        };
    }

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

    std::unique_ptr<ui::SaveChooser> saver = std::make_unique<ui::SaveChooser> (p, say);
};

TEST_F (SaveDialog, SaveOpensJucesDialogAndATypedNameIsWrittenWithTheKindsExtension)
{
    saver->savePreset();
    dispatchPending();
    auto* dialog = openDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getName(), "Save these settings");
    EXPECT_TRUE (dialog->isCurrentlyModal());
    auto* browser = findComponent<juce::FileBrowserComponent> (*dialog);
    ASSERT_NE (browser, nullptr);
    EXPECT_EQ (browser->getSelectedFile (0), presets().getChildFile ("Night.vorlanix")) << "the proposed file";

    typeName (*dialog, "Typed");
    press (*dialog, "Save");

    EXPECT_EQ (openDialog(), nullptr);
    EXPECT_TRUE (p.filePresetValues (presets().getChildFile ("Typed.vorlanix")).has_value());
    EXPECT_EQ (said, juce::StringArray ({ "SAVED  |  TYPED  |  MY PRESETS" }));
    EXPECT_EQ (p.presetName, "Typed");
}

TEST_F (SaveDialog, CancelWritesNothing)
{
    saver->saveHalf (true);
    dispatchPending();
    auto* dialog = openDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getName(), "Save this sequence");
    typeName (*dialog, "Walk");
    press (*dialog, "Cancel");

    EXPECT_EQ (openDialog(), nullptr);
    EXPECT_EQ (TolmVorlanixProcessor::getUserSequenceFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    EXPECT_TRUE (said.isEmpty());
}

TEST_F (SaveDialog, TheDialogAsksBeforeReplacingTheFileItIsGiven)
{
    const auto old = writeText (presets().getChildFile ("Night.vorlanix"), "the old night");
    saver->savePreset();
    dispatchPending();
    auto* dialog = openDialog();
    ASSERT_NE (dialog, nullptr);
    press (*dialog, "Save");

    auto* asked = openAlert();
    ASSERT_NE (asked, nullptr) << "JUCE's dialog asks when told to";
    EXPECT_TRUE (asked->isCurrentlyModal());
    EXPECT_EQ (old.loadFileAsString(), "the old night");
    press (*asked, "Overwrite");

    EXPECT_EQ (openDialog(), nullptr);
    EXPECT_TRUE (p.filePresetValues (old).has_value());
    EXPECT_EQ (said, juce::StringArray ({ "SAVED  |  NIGHT  |  MY PRESETS" }));
}

TEST_F (SaveDialog, ANewSaveClosesTheDialogStillOpen)
{
    saver->savePreset();
    dispatchPending();
    auto* first = openDialog();
    ASSERT_NE (first, nullptr);
    juce::Component::SafePointer<juce::Component> firstWindow (first);

    saver->saveHalf (false);
    dispatchPending();
    EXPECT_EQ (firstWindow, nullptr);
    auto* second = openDialog();
    ASSERT_NE (second, nullptr);
    EXPECT_EQ (second->getName(), "Save this sound");
    press (*second, "Save");
    EXPECT_EQ (said, juce::StringArray ({ "SAVED  |  NIGHT  |  MY SOUNDS" }));
}

// The owner goes with each kind of window open: JUCE's dialog, the question JUCE's dialog
// asks before replacing a file, and ours before replacing the file a forced extension
// names. Nothing stays on screen and nothing answers.
TEST_F (SaveDialog, ClosingTheOwnerWithTheDialogOpenLeavesNoWindowAndNoCallback)
{
    const int windows = juce::Desktop::getInstance().getNumComponents();
    saver->savePreset();
    dispatchPending();
    auto* dialog = openDialog();
    ASSERT_NE (dialog, nullptr);
    typeName (*dialog, "Gone");

    closeOwner();

    EXPECT_EQ (openDialog(), nullptr);
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), windows);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    EXPECT_FALSE (presets().getChildFile ("Gone.vorlanix").exists());
    EXPECT_TRUE (said.isEmpty());
}

TEST_F (SaveDialog, ClosingTheOwnerWhileTheDialogAsksToReplaceLeavesNoWindowAndNoCallback)
{
    const int windows = juce::Desktop::getInstance().getNumComponents();
    const auto old = writeText (presets().getChildFile ("Night.vorlanix"), "the old night");
    saver->savePreset();
    dispatchPending();
    auto* dialog = openDialog();
    ASSERT_NE (dialog, nullptr);
    press (*dialog, "Save");
    ASSERT_NE (openAlert(), nullptr);

    closeOwner();

    EXPECT_EQ (openAlert(), nullptr);
    EXPECT_EQ (openDialog(), nullptr);
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), windows);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    EXPECT_EQ (old.loadFileAsString(), "the old night");
    EXPECT_TRUE (said.isEmpty());
}

TEST_F (SaveDialog, ClosingTheOwnerWhileItAsksAboutTheForcedExtensionLeavesNoWindowAndNoCallback)
{
    const int windows = juce::Desktop::getInstance().getNumComponents();
    const auto old = writeText (presets().getChildFile ("Take 1.vorlanix"), "the old take");
    saver->savePreset();
    dispatchPending();
    auto* dialog = openDialog();
    ASSERT_NE (dialog, nullptr);
    typeName (*dialog, "Take 1.5");
    press (*dialog, "Save");

    auto* asked = openAlert();
    ASSERT_NE (asked, nullptr);
    EXPECT_EQ (asked, saver->getQuestion());
    EXPECT_EQ (asked->getName(), "REPLACE THE FILE?");

    closeOwner();

    EXPECT_EQ (openAlert(), nullptr);
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), windows);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    EXPECT_EQ (old.loadFileAsString(), "the old take");
    EXPECT_TRUE (said.isEmpty());
}
