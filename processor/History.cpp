#include "processor/TolmVorlanixProcessor.h"

bool TolmVorlanixProcessor::undoStep() { return historyStep (false); }
bool TolmVorlanixProcessor::redoStep() { return historyStep (true); }

bool TolmVorlanixProcessor::historyStep (bool forward)
{
    const bool stepped = forward ? undoManager.redo() : undoManager.undo();
    hostNews.valuesReplaced();
    return stepped;
}
