/*
 * One pass of a quit attempt, in which an empty callback is simply skipped.
 */
#include "app/QuitRequest.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace tolm::vorlanix
{

void requestQuit (const QuitActions& actions, int retryMs)
{
    if (actions.saveState)
        actions.saveState();

    if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
    {
        // The timer holds its own copy, so actions may be a temporary.
        if (actions.askAgain)
            juce::Timer::callAfterDelay (retryMs, actions.askAgain);
    }
    else if (actions.quit)
    {
        actions.quit();
    }
}

} // namespace tolm::vorlanix
