#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace tolm::vorlanix::ui
{

// Whether the undo manager's current transaction still waits for a name: something was
// recorded since it began (no new transaction is pending, the current one holds actions)
// and nobody named it. JUCE's undo manager keeps its pending flag to itself; while a new
// transaction is pending, getNumActionsInCurrentTransaction() answers 0, so the flag
// is read through it and nothing here can fall out of step with undo or the processor.
bool isNameable (const juce::UndoManager& undoManager);

} // namespace tolm::vorlanix::ui
