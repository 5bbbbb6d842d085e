/*
 * Reads the undo manager without changing it, to tell whether recorded work is still unnamed.
 */
#include "panels/UndoSteps.h"

namespace tolm::vorlanix::ui
{

bool isNameable (const juce::UndoManager& undoManager)
{
    return undoManager.getNumActionsInCurrentTransaction() > 0
        && undoManager.getCurrentTransactionName().isEmpty();
}

} // namespace tolm::vorlanix::ui
