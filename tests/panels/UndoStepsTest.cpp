/*
 * Pins down when isNameable lets the current undo transaction be named: it must hold an action,
 * carry no name yet and have no new transaction pending behind it. Both tests drive a
 * juce::UndoManager of their own through such states and ask along the way.
 */
#include "panels/UndoSteps.h"

#include <gtest/gtest.h>

namespace
{
    // An action that records nothing but its presence.
    struct Mark : juce::UndoableAction
    {
        // True is needed here: juce::UndoManager keeps an action only when its perform succeeds,
        // so false would leave the transaction without any step.
        bool perform() override { return true; }
        bool undo() override { return true; }
    };
} // namespace

using tolm::vorlanix::ui::isNameable;

TEST (UndoSteps, ATransactionIsNameableOnceItHoldsActionsAndNoName)
{
    juce::UndoManager undo;
    EXPECT_FALSE (isNameable (undo)) << "nothing recorded yet";

    undo.beginNewTransaction();
    EXPECT_FALSE (isNameable (undo)) << "a new transaction is pending";

    undo.perform (new Mark());
    EXPECT_TRUE (isNameable (undo));

    undo.setCurrentTransactionName ("EDGE");
    EXPECT_FALSE (isNameable (undo)) << "named already";

    undo.beginNewTransaction();
    EXPECT_FALSE (isNameable (undo)) << "pending again: the last one is not this gesture's";

    undo.perform (new Mark());
    EXPECT_TRUE (isNameable (undo));
}

TEST (UndoSteps, APendingNameOrAnUndoneStepIsNotNameable)
{
    juce::UndoManager undo;
    undo.beginNewTransaction ("PRESET  INIT");
    undo.perform (new Mark());
    EXPECT_FALSE (isNameable (undo)) << "named before the change";

    undo.beginNewTransaction();
    undo.perform (new Mark());
    ASSERT_TRUE (isNameable (undo));

    undo.undo();
    EXPECT_FALSE (isNameable (undo)) << "the current step is the named one again";
}
