// Before the X headers, whose macros would rename some of its words.
#include <gtest/gtest.h>

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "support/OwnDisplay.h"
#include "views/OnScreen.h"

using tolm::vorlanix::ui::OnScreen;

namespace
{
void pump (int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

struct Nested
{
    Nested()
    {
        top.setBounds (40, 40, 100, 60);
        top.addChildComponent (middle);
        middle.addChildComponent (inner);
        middle.setBounds (0, 0, 100, 60);
        inner.setBounds (10, 10, 20, 20);
        middle.setVisible (true);
        inner.setVisible (true);
    }

    juce::Component top, middle, inner;
};
} // namespace

TEST (OnScreen, AnswersAsIsShowingDoesForWhatIsShownAndHidden)
{
    Nested w;
    OnScreen onScreen (w.inner);
    EXPECT_FALSE (onScreen()) << "not on a desktop window";

    w.top.addToDesktop (0);
    w.top.setVisible (true);
    pump (200);
    EXPECT_TRUE (w.inner.isShowing());
    EXPECT_TRUE (onScreen());

    w.middle.setVisible (false);
    EXPECT_FALSE (onScreen()) << "a hidden parent hides it at once";
    w.middle.setVisible (true);
    EXPECT_TRUE (onScreen());

    w.top.removeFromDesktop();
    EXPECT_FALSE (onScreen()) << "off the desktop at once";
}

#if JUCE_LINUX || JUCE_BSD
// The window's minimised state, as a window manager marks it (WM_STATE iconic), is asked
// again only once its interval has passed. On a display of its own, where WM_STATE is
// made known before JUCE first looks for it: without a window manager nobody else would.
TEST (OnScreen, AsksWhetherTheWindowIsMinimisedOnlyEveryInterval)
{
    if (! tolm::test::onOwnDisplay())
        return;

    auto* x = juce::X11Symbols::getInstance();
    ASSERT_EQ (juce::XWindowSystem::getInstanceWithoutCreating(), nullptr) << "JUCE has not looked for WM_STATE yet";
    auto* other = x->xOpenDisplay (nullptr);
    ASSERT_NE (other, nullptr);
    const auto state = x->xInternAtom (other, "WM_STATE", False);
    x->xSync (other, False);

    Nested w;
    w.top.addToDesktop (0);
    w.top.setVisible (true);
    pump (200);
    OnScreen onScreen (w.inner, 300);
    ASSERT_TRUE (onScreen());

    {
        auto* display = juce::XWindowSystem::getInstance()->getDisplay();
        juce::XWindowSystemUtilities::ScopedXLock lock;
        const long iconic[2] { IconicState, 0 };
        x->xChangeProperty (display, (::Window) (juce::pointer_sized_int) w.top.getPeer()->getNativeHandle(), state, state, 32,
                            PropModeReplace, reinterpret_cast<const unsigned char*> (iconic), 2);
        x->xSync (display, False);
    }
    ASSERT_FALSE (w.inner.isShowing()) << "the window reads as minimised";

    EXPECT_TRUE (onScreen()) << "the last answer holds within the interval";
    juce::Thread::sleep (350);
    EXPECT_FALSE (onScreen()) << "asked again after it";
    w.top.removeFromDesktop();
    x->xCloseDisplay (other);
}
#endif
