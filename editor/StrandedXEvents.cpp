// The X declarations of JUCE's window system, which this file alone needs.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/StrandedXEvents.h"

#if JUCE_LINUX || JUCE_BSD
 #include <juce_events/native/juce_linux_EventLoopInternal.h>
#endif

namespace tolm::vorlanix::ui
{

#if JUCE_LINUX || JUCE_BSD

namespace
{
// Whether a call to take the queued events is already on its way.
bool serving = false;

::Display* joinedDisplay()
{
    auto* windows = juce::XWindowSystem::getInstanceWithoutCreating();
    return windows != nullptr ? windows->getDisplay() : nullptr;
}

int queuedEvents (::Display* display)
{
    juce::XWindowSystemUtilities::ScopedXLock lock;
    return juce::X11Symbols::getInstance()->xEventsQueued (display, QueuedAlready);
}
} // namespace

void serveStrandedXEvents()
{
    JUCE_ASSERT_MESSAGE_THREAD

    auto* display = joinedDisplay();
    if (serving || display == nullptr || queuedEvents (display) == 0)
        return;

    // From the message loop and not from here: an event may close the window whose tick
    // this is.
    serving = true;
    juce::MessageManager::callAsync ([]
    {
        serving = false;
        if (auto* d = joinedDisplay())
            juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (juce::X11Symbols::getInstance()->xConnectionNumber (d));
    });
}

#else

void serveStrandedXEvents() {}

#endif

} // namespace tolm::vorlanix::ui
