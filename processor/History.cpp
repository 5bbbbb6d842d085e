#include "processor/TolmVorlanixProcessor.h"

#include "pad/Engine.h"

bool TolmVorlanixProcessor::undoStep() { return historyStep (false); }
bool TolmVorlanixProcessor::redoStep() { return historyStep (true); }

bool TolmVorlanixProcessor::historyStep (bool forward)
{
    bool stepped = false;
    {
        // The step sets the axes and the targets they moved together; the pad must not
        // write those targets again from the axes.
        const tolm::pad::Engine::QuietAxes quiet (*padEngine);
        stepped = forward ? undoManager.redo() : undoManager.undo();
    }
    hostNews.valuesReplaced();
    return stepped;
}
