/*
 * Drives requestQuit against real modal components and counts what it saves, quits and retries.
 * With nothing modal a request saves and quits within the call; with dialogs open it saves,
 * dismisses them and leaves the quit to a later request made through askAgain. That request and
 * the dialogs' callbacks arrive through the message loop, so the tests check the immediate effects
 * first and then run the loop until the quit.
 */
#include "app/QuitRequest.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

// Counts what a quit request did and keeps asking again, as the application does.
struct QuitRecorder
{
    int saves = 0;
    int quits = 0;
    int retries = 0;
    tolm::vorlanix::QuitActions actions;

    // The lambdas capture this, so a recorder must stay where it was built: a copy's actions would
    // still count into the original.
    QuitRecorder()
    {
        actions.saveState = [this] { ++saves; };
        actions.quit = [this] { ++quits; };
        actions.askAgain = [this] { ++retries; tolm::vorlanix::requestQuit (actions); };
    }

    // Runs the message loop until the request has quit, for at most two seconds.
    bool runUntilQuit()
    {
        for (int i = 0; i < 200 && quits == 0; ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

        return quits > 0;
    }
};

// A dialog stand-in: modal until dismissed; remembers the result it was dismissed with and
// can open a follow-up dialog as it closes (as an "are you sure?" box would).
struct Dialog : juce::Component
{
    // Stays -1 until the callback runs, which tells a dialog not yet dismissed from one dismissed
    // with 0.
    int result = -1;
    std::unique_ptr<Dialog> followUp;
    bool openFollowUpOnClose = false;

    void open()
    {
        // The last argument, false, keeps JUCE from deleting the component on dismissal; the test
        // or the parent dialog's followUp owns it.
        enterModalState (false, juce::ModalCallbackFunction::create ([this] (int r)
        {
            result = r;

            if (openFollowUpOnClose)
            {
                // The new dialog keeps openFollowUpOnClose false, so the chain ends after one.
                followUp = std::make_unique<Dialog>();
                followUp->open();
            }
        }), false);
    }
};

TEST (QuitRequest, WithNothingModalSavesAndQuitsAtOnce)
{
    QuitRecorder recorder;
    tolm::vorlanix::requestQuit (recorder.actions);
    EXPECT_EQ (recorder.saves, 1);
    EXPECT_EQ (recorder.quits, 1);
    EXPECT_EQ (recorder.retries, 0);
}

TEST (QuitRequest, DismissesAnOpenDialogAndQuitsOnTheRetry)
{
    Dialog dialog;
    dialog.open();
    ASSERT_TRUE (dialog.isCurrentlyModal());

    QuitRecorder recorder;
    tolm::vorlanix::requestQuit (recorder.actions);
    EXPECT_FALSE (dialog.isCurrentlyModal());
    EXPECT_EQ (recorder.saves, 1);
    EXPECT_EQ (recorder.quits, 0) << "a request that found a dialog must not quit yet";

    ASSERT_TRUE (recorder.runUntilQuit());
    EXPECT_EQ (dialog.result, 0);
    EXPECT_EQ (recorder.saves, 2);
    EXPECT_EQ (recorder.retries, 1);
    EXPECT_EQ (recorder.quits, 1);
}

TEST (QuitRequest, DismissesEveryStackedDialog)
{
    std::vector<std::unique_ptr<Dialog>> dialogs;

    for (int i = 0; i < 3; ++i)
    {
        dialogs.push_back (std::make_unique<Dialog>());
        dialogs.back()->open();
    }

    QuitRecorder recorder;
    tolm::vorlanix::requestQuit (recorder.actions);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);

    ASSERT_TRUE (recorder.runUntilQuit());

    for (const auto& dialog : dialogs)
        EXPECT_EQ (dialog->result, 0);

    // One request clears all three dialogs, so the count is one save for it and one for the retry,
    // not one per dialog.
    EXPECT_EQ (recorder.saves, 2);
    EXPECT_EQ (recorder.quits, 1);
}

TEST (QuitRequest, KeepsAskingWhileClosingDialogsOpenNewOnes)
{
    Dialog dialog;
    dialog.openFollowUpOnClose = true;
    dialog.open();

    QuitRecorder recorder;
    tolm::vorlanix::requestQuit (recorder.actions);
    ASSERT_TRUE (recorder.runUntilQuit());

    EXPECT_EQ (dialog.result, 0);
    ASSERT_NE (dialog.followUp, nullptr);
    // A retry dismissed the follow-up as well, hence 0 rather than the initial -1.
    EXPECT_EQ (dialog.followUp->result, 0);
    EXPECT_FALSE (dialog.followUp->isCurrentlyModal());
    EXPECT_EQ (recorder.saves, 3) << "once with the dialog, once with its follow-up, once with nothing modal";
    EXPECT_EQ (recorder.quits, 1);
}

} // namespace
