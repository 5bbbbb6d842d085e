// Before the X headers, whose macros would rename some of its words.
#include <gtest/gtest.h>

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/StrandedXEvents.h"
#include "support/OwnDisplay.h"

#if JUCE_LINUX || JUCE_BSD

namespace
{
void pump (int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}
} // namespace

// A window moved by somebody else while its events were read off the connection by a
// question to the server (as JUCE's repaint timer and many other calls do): the move
// waits in Xlib's queue, where JUCE's loop does not look, until the tick serves it.
TEST (StrandedXEvents, AMoveReadOffTheConnectionReachesTheWindowOnTheNextTick)
{
    if (! tolm::test::onOwnDisplay())
        return;

    auto* x = juce::X11Symbols::getInstance();
    juce::Component window;
    window.setOpaque (true);
    window.setBounds (100, 100, 120, 80);
    window.addToDesktop (0);
    window.setVisible (true);
    pump (500);
    ASSERT_NE (window.getPeer(), nullptr);
    ASSERT_EQ (window.getScreenPosition(), juce::Point<int> (100, 100));

    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    ASSERT_NE (display, nullptr);
    auto* other = x->xOpenDisplay (nullptr);
    ASSERT_NE (other, nullptr);
    x->xMoveResizeWindow (other, (::Window) (juce::pointer_sized_int) window.getPeer()->getNativeHandle(), 300, 200, 120, 80);
    x->xSync (other, False);
    x->xCloseDisplay (other);

    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        x->xSync (display, False);
        ASSERT_GT (x->xEventsQueued (display, QueuedAlready), 0) << "the move is in Xlib's queue";
    }

    pump (300);
    ASSERT_EQ (window.getScreenPosition(), juce::Point<int> (100, 100)) << "nothing else takes the move out of the queue";

    tolm::vorlanix::ui::serveStrandedXEvents();
    for (int waited = 0; waited < 2000 && window.getScreenPosition() != juce::Point<int> (300, 200); waited += 20)
        pump (20);
    EXPECT_EQ (window.getScreenPosition(), juce::Point<int> (300, 200));

    // Nothing left to serve: the call asks for nothing.
    tolm::vorlanix::ui::serveStrandedXEvents();
    pump (100);
    window.removeFromDesktop();
}

#endif
