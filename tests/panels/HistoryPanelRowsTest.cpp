/*
 * Drives a HistoryPanel against the undo manager of a real processor and checks what its rows say,
 * where a click lands and how the move is reported. The fixture makes steps through the processor,
 * then opens a panel, which reads the history as it is built; later changes reach it through its
 * own clicks, a call to reload() or its timer. Rows run newest first and end with OPENED, so with
 * n steps a current row r means n - r steps are done. Status texts collect in messages, shared by
 * the panels a test opens.
 */
#include "engine/Rows.h"
#include "panels/HistoryPanel.h"
#include "presets/Preset.h"
#include "engine/UpperCase.h"
#include "support/Gestures.h"
#include "support/ProcessorRig.h"

#include <gtest/gtest.h>

#include <vector>

using tolm::test::ProcessorRig;
using tolm::vorlanix::ui::HistoryPanel;
namespace rows = tolm::vorlanix::rows;

namespace
{
// The HISTORY panel at its place's size on the real processor's undo manager, with an
// empty history to start from.
class HistoryRows : public ::testing::Test
{
protected:
    HistoryRows()
    {
        p.undoManager.clearUndoHistory();
    }

    // Named steps as the program makes them: FRENO flips and preset loads.
    void makeSteps (int count)
    {
        // Even indices flip FRENO and odd ones load the factory preset of that number: four steps
        // from FRENO off are FRENO ON, preset 1, FRENO OFF, preset 3.
        for (int i = 0; i < count; ++i)
        {
            if (i % 2 == 0)
                p.toggleFreeze();
            else
                p.loadFactoryPreset (i);
        }
    }

    // Sets the bounds as well, since the list makes row components only for the rows its view has
    // room for. The status callback captures the fixture, so the panel must not outlive it.
    std::unique_ptr<HistoryPanel> open()
    {
        auto panel = std::make_unique<HistoryPanel> (p.undoManager);
        panel->setBounds (0, 0, 320, 400);
        panel->onStatus = [this] (const juce::String& text) { messages.add (text); };
        return panel;
    }

    // The list's own component for a row on screen (the one that takes the mouse).
    static juce::Component* rowComponentOf (juce::ListBox& list, int row)
    {
        // The list reuses its row components as it scrolls, so the row number is asked of the list
        // rather than taken from the child's index. A row scrolled out of view gives nullptr.
        if (auto* content = list.getViewport()->getViewedComponent())
            for (auto* child : content->getChildren())
                if (child->isVisible() && list.getRowNumberOfComponent (child) == row)
                    return child;
        return nullptr;
    }

    std::vector<juce::String> rowsOf (HistoryPanel& panel)
    {
        std::vector<juce::String> texts;
        for (int row = 0; row < panel.getNumRows(); ++row)
            texts.push_back (panel.rowText (row));
        return texts;
    }

    // The number of steps done, as the undo manager counts them.
    int done() { return p.undoManager.getUndoDescriptions().size(); }

    // Declared before p, which is bound to the rig's processor during construction.
    ProcessorRig rig;
    TolmVorlanixProcessor& p = *rig.processor;
    juce::StringArray messages;
};
} // namespace

TEST_F (HistoryRows, TheRowsFollowTheStepsAndTheUndos)
{
    // The steps: FRENO on, a preset, FRENO off, another preset (loads keep FRENO).
    const auto presetOne = "PRESET  " + tolm::upperCase (tolm::vorlanix::getFactoryPresets()[1].name);
    const auto presetThree = "PRESET  " + tolm::upperCase (tolm::vorlanix::getFactoryPresets()[3].name);

    // In each case current equals undos, since every undo moves NOW one row down. With 4 steps and
    // 2 undone, rows 0 and 1 are the redo steps, row 2 is NOW and rows 3 and 4 lie before it.
    const struct
    {
        int steps, undos;
        std::vector<juce::String> rows;
        int current;
    } cases[] = {
        { 0, 0, { "NOW   OPENED" }, 0 },
        { 1, 0, { "NOW   FRENO  ON", "OPENED" }, 0 },
        { 1, 1, { "FRENO  ON", "NOW   OPENED" }, 1 },
        { 3, 1, { "FRENO  OFF", "NOW   " + presetOne, "FRENO  ON", "OPENED" }, 1 },
        { 4, 0, { "NOW   " + presetThree, "FRENO  OFF", presetOne, "FRENO  ON", "OPENED" }, 0 },
        { 4, 2, { presetThree, "FRENO  OFF", "NOW   " + presetOne, "FRENO  ON", "OPENED" }, 2 },
        { 4, 4, { presetThree, "FRENO  OFF", presetOne, "FRENO  ON", "NOW   OPENED" }, 4 },
    };

    for (const auto& c : cases)
    {
        // One processor serves the whole table, so FRENO goes back to off first; otherwise the
        // first flip could read FRENO OFF. The history is cleared after that, so a step left by
        // this reset is not listed.
        rig.set (rows::freno, 0.0f);
        p.recordChanges();
        p.undoManager.clearUndoHistory();
        makeSteps (c.steps);
        for (int i = 0; i < c.undos; ++i)
            p.undoManager.undo();

        auto panel = open();
        EXPECT_EQ (rowsOf (*panel), c.rows) << c.steps << " steps, " << c.undos << " undone";
        EXPECT_EQ (panel->currentRow(), c.current) << c.steps << " steps, " << c.undos << " undone";
        EXPECT_EQ (panel->rowTime (panel->getNumRows() - 1), "") << "OPENED has no time";
        for (int row = 0; row + 1 < panel->getNumRows(); ++row)
            EXPECT_EQ (panel->rowTime (row).length(), 8) << "a named step shows its time: row " << row;
    }
}

TEST_F (HistoryRows, AStepWithoutANameIsAChangeWithoutATime)
{
    // Opens a transaction with an empty name, which labelOf() turns into CHANGE and which holds no
    // time to show.
    p.undoManager.beginNewTransaction();
    rig.set (rows::edge, 900.0f);
    p.recordChanges();

    auto panel = open();
    ASSERT_EQ (panel->getNumRows(), 2);
    EXPECT_EQ (panel->rowText (0), "NOW   CHANGE");
    EXPECT_EQ (panel->rowTime (0), "");
}

TEST_F (HistoryRows, AClickGoesToItsRowAndSaysHowFar)
{
    // From three steps with one undone: the undone step, NOW, the first step, OPENED.
    const struct
    {
        // NOW is row 1 here, so the distance is the difference from 1: row 3 is two steps back.
        // The steps done are 3 less the row.
        int row;
        juce::String message;     // empty: none is sent
        int done;                 // steps done after the click
    } cases[] = {
        { 0, "REDO  |  FORWARD 1 STEP", 3 },
        { 1, "", 2 },
        { 2, "UNDO  |  BACK 1 STEP", 1 },
        { 3, "UNDO  |  BACK 2 STEPS", 0 },
    };

    for (const auto& c : cases)
    {
        p.undoManager.clearUndoHistory();
        makeSteps (3);
        p.undoManager.undo();
        auto panel = open();
        messages.clear();

        panel->listBoxItemClicked (c.row, tolm::test::mouseAt (*panel, {}));

        // No reload() comes in between: the click itself refreshes the rows. Their number stays at
        // 4 because undone steps remain as redo rows.
        EXPECT_EQ (done(), c.done) << "row " << c.row;
        EXPECT_EQ (panel->currentRow(), c.row) << "the list shows where undo landed, at once";
        EXPECT_EQ (panel->getNumRows(), 4);
        if (c.message.isEmpty())
            EXPECT_TRUE (messages.isEmpty()) << messages.joinIntoString (" / ");
        else
            EXPECT_EQ (messages, juce::StringArray (c.message));
    }
}

TEST_F (HistoryRows, FromAnyRowToAnyOther)
{
    makeSteps (5);
    auto panel = open();
    const auto event = tolm::test::mouseAt (*panel, {});

    // Up and down the list in jumps of every size; the click always lands on its row.
    for (int row : { 5, 0, 3, 4, 1, 2, 5, 2, 0 })
    {
        // Five steps make rows 0 to 5. The first click, on 5, undoes all five, the next, on 0,
        // redoes them, and 3 then leaves two done.
        panel->listBoxItemClicked (row, event);
        EXPECT_EQ (panel->currentRow(), row);
        EXPECT_EQ (done(), 5 - row);
    }
}

// Given the processor's own steps, a click takes each of them through those.
TEST_F (HistoryRows, AClickStepsThroughTheStepsItIsGiven)
{
    makeSteps (4);
    auto panel = open();
    // The callbacks take over the stepping and must move the history themselves, one step a call.
    // From four done, row 3 takes three calls back and leaves one; row 1 then takes two forward
    // and leaves three.
    int back = 0, forth = 0;
    panel->stepBack = [&] { ++back; p.undoStep(); };
    panel->stepForward = [&] { ++forth; p.redoStep(); };

    panel->listBoxItemClicked (3, tolm::test::mouseAt (*panel, {}));
    EXPECT_EQ (back, 3);
    EXPECT_EQ (done(), 1);
    panel->listBoxItemClicked (1, tolm::test::mouseAt (*panel, {}));
    EXPECT_EQ (forth, 2);
    EXPECT_EQ (done(), 3);
    EXPECT_EQ (panel->currentRow(), 1);
}

TEST_F (HistoryRows, OpenedUndoesEveryStepAndTheValuesFollow)
{
    // Read before the steps, so the comparison after the click shows that the parameter goes back
    // along with the list. Two steps were made, so row 2 is OPENED.
    const float before = rig.value (rows::freno);
    makeSteps (2);
    ASSERT_NE (rig.value (rows::freno), before);
    ASSERT_NE (p.presetName, "INIT");

    auto panel = open();
    panel->listBoxItemClicked (2, tolm::test::mouseAt (*panel, {}));
    EXPECT_FALSE (p.undoManager.canUndo());
    EXPECT_EQ (rig.value (rows::freno), before);
    EXPECT_EQ (p.presetName, "INIT");
    EXPECT_EQ (messages, juce::StringArray ("UNDO  |  BACK 2 STEPS"));
}

TEST_F (HistoryRows, EveryPressOnARowActsAtOnceEvenOnTheRowPressedBefore)
{
    makeSteps (3);
    auto panel = open();
    auto& list = panel->getList();

    // Presses through the list's own row components, as the mouse makes them.
    auto press = [&] (int row)
    {
        auto* rowComponent = rowComponentOf (list, row);
        ASSERT_NE (rowComponent, nullptr) << row;
        rowComponent->mouseDown (tolm::test::mouseAt (*rowComponent, { 40.0f, 12.0f }));
        // Read between press and release, so a second move made on the release would show up.
        const int landed = panel->currentRow();
        rowComponent->mouseUp (tolm::test::mouseAt (*rowComponent, { 40.0f, 12.0f }));
        EXPECT_EQ (panel->currentRow(), landed) << "the release does nothing more";
    };

    press (2);
    EXPECT_EQ (panel->currentRow(), 2);
    EXPECT_EQ (done(), 1);

    press (0);
    EXPECT_EQ (panel->currentRow(), 0);
    EXPECT_EQ (done(), 3);

    press (3);
    EXPECT_EQ (panel->currentRow(), 3);
    EXPECT_EQ (done(), 0);

    // Redone elsewhere (a key, MIDI): the row pressed last is no longer the current one.
    // A list that kept it selected would act on the next press on it only at the release.
    for (int i = 0; i < 3; ++i)
        p.undoManager.redo();
    panel->reload();
    ASSERT_EQ (panel->currentRow(), 0);

    // Written out instead of calling press(), because the undo must be seen to happen before the
    // release.
    auto* rowComponent = rowComponentOf (list, 3);
    ASSERT_NE (rowComponent, nullptr);
    rowComponent->mouseDown (tolm::test::mouseAt (*rowComponent, { 40.0f, 12.0f }));
    EXPECT_EQ (panel->currentRow(), 3) << "acted on the press";
    EXPECT_EQ (done(), 0);
    rowComponent->mouseUp (tolm::test::mouseAt (*rowComponent, { 40.0f, 12.0f }));
    EXPECT_EQ (done(), 0) << "and only once";
    // Four presses that moved, four messages: the redo() calls made on the undo manager itself
    // send none.
    EXPECT_EQ (messages, juce::StringArray ({ "UNDO  |  BACK 2 STEPS", "REDO  |  FORWARD 2 STEPS", "UNDO  |  BACK 3 STEPS",
                                              "UNDO  |  BACK 3 STEPS" }));
}

TEST_F (HistoryRows, ANewStepIsListedByTheTimer)
{
    auto panel = open();
    ASSERT_TRUE (panel->isTimerRunning());
    EXPECT_EQ (panel->getTimerInterval(), 200);
    ASSERT_EQ (panel->getNumRows(), 1);

    // The panel is not told of this step, so the new row can appear only when the timer fires, and
    // that needs the message loop run below. Its limit of 3000 ms leaves room for about 15
    // intervals of 200.
    p.toggleFreeze();
    EXPECT_EQ (panel->getNumRows(), 1) << "nothing tells the panel";

    // Bounded only so a broken timer fails instead of hanging.
    for (int waited = 0; waited < 3000 && panel->getNumRows() == 1; waited += 20)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    EXPECT_EQ (panel->getNumRows(), 2);
    EXPECT_EQ (panel->rowText (0), "NOW   FRENO  ON");
}

TEST_F (HistoryRows, TheListScrollsSoTheCurrentRowIsSeen)
{
    for (int i = 0; i < 40; ++i)
        p.toggleFreeze();
    for (int i = 0; i < 30; ++i)
        p.undoManager.undo();

    auto panel = open();
    auto& list = panel->getList();
    const int current = panel->currentRow();
    ASSERT_EQ (current, 30);

    // Row 30 starts 720 px down at 24 px a row and the list is 316 px high, so it is in view only
    // if the list was scrolled. The position is relative to the list, not to its scrolled content.
    const auto rowArea = list.getRowPosition (current, true);
    const auto view = list.getViewport()->getViewArea();
    EXPECT_GE (rowArea.getY(), 0);
    EXPECT_LE (rowArea.getBottom(), view.getHeight()) << "row " << current << " at " << rowArea.toString();

    // Undoing to the last rows while the panel is open brings them into view too.
    for (int i = 0; i < 10; ++i)
        p.undoManager.undo();
    panel->reload();
    const auto last = list.getRowPosition (panel->currentRow(), true);
    EXPECT_EQ (panel->currentRow(), 40);
    EXPECT_LE (last.getBottom(), list.getViewport()->getViewArea().getHeight());
    EXPECT_GE (last.getY(), 0);
}

TEST_F (HistoryRows, EscWithoutModifiersAsksToClose)
{
    auto panel = open();
    int closes = 0;
    panel->onClose = [&] { ++closes; };

    const struct
    {
        juce::KeyPress key;
        bool handled;
        // A running total over the table, so it stays at 1 after the first key. A key that is not
        // handled is left for other components.
        int closes;
    } cases[] = {
        { juce::KeyPress (juce::KeyPress::escapeKey), true, 1 },
        { juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0), false, 1 },
        { juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::ctrlModifier, 0), false, 1 },
        { juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::altModifier, 0), false, 1 },
        { juce::KeyPress (juce::KeyPress::returnKey), false, 1 },
        { juce::KeyPress (juce::KeyPress::upKey), false, 1 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (panel->keyPressed (c.key), c.handled) << c.key.getTextDescription();
        EXPECT_EQ (closes, c.closes) << c.key.getTextDescription();
    }

    panel->onClose = nullptr;
    EXPECT_TRUE (panel->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey))) << "handled without a close callback too";

    panel->onClose = [&] { ++closes; };
    tolm::test::click (panel->getCloseKey());
    EXPECT_EQ (closes, 2);
}

TEST_F (HistoryRows, ThePanelPlacesItsListAndKey)
{
    auto panel = open();
    EXPECT_EQ (panel->getList().getBounds(), juce::Rectangle<int> (12, 40, 296, 316));
    EXPECT_EQ (panel->getCloseKey().getBounds(), juce::Rectangle<int> (228, 364, 76, 24));
    EXPECT_EQ (panel->getCloseKey().getButtonText(), "CLOSE");
    EXPECT_EQ (panel->getCloseKey().getTooltip(), "Close HISTORY (ESC)");
    EXPECT_EQ (panel->getList().getRowHeight(), 24);

    // The margins take 24 px of the width and 84 px of the height (320 to 296, 400 to 316), so a
    // panel of 10 by 20 leaves nothing, and the list's size stops at 0 instead of going negative.
    panel->setBounds (0, 0, 10, 20);
    EXPECT_EQ (panel->getList().getBounds(), juce::Rectangle<int> (12, 40, 0, 0));
}
