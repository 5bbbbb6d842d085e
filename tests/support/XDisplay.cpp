// Keeps a test process alive through X errors and drives the real pointer until a component
// notices it. On Linux and BSD it goes through the Xlib functions JUCE has loaded; elsewhere the
// error part is empty and the move is JUCE's alone.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "support/XDisplay.h"

#include <cstdio>

namespace tolm::test
{

#if JUCE_LINUX || JUCE_BSD
static int report (::Display*, XErrorEvent* event)
{
    std::fprintf (stderr, "X error %d (request %d.%d) ignored\n", (int) event->error_code,
                  (int) event->request_code, (int) event->minor_code);
    // Xlib ignores the value; returning at all is what lets the process go on.
    return 0;
}

void reportXErrors()
{
    auto* x = juce::X11Symbols::getInstance();
    if (x->loadAllSymbols())
        x->xSetErrorHandler (report);
}

void movePointer (juce::Point<int> screenPosition)
{
    juce::Desktop::setMousePosition (screenPosition);
    if (auto* display = juce::XWindowSystem::getInstance()->getDisplay())
        juce::X11Symbols::getInstance()->xFlush (display);
}
#else
void reportXErrors() {}

void movePointer (juce::Point<int> screenPosition)
{
    juce::Desktop::setMousePosition (screenPosition);
}
#endif

bool hoverOver (juce::Component& component, int timeoutMs)
{
    auto* messages = juce::MessageManager::getInstance();
    for (int waited = 0; waited < timeoutMs && ! component.isMouseOver(); waited += 10)
    {
        if (waited % 100 == 0)
            movePointer (component.getScreenBounds().getCentre());
        // The component learns of the pointer from dispatched messages, so the wait runs the loop
        // instead of sleeping.
        messages->runDispatchLoopUntil (10);
    }
    return component.isMouseOver();
}

} // namespace tolm::test
