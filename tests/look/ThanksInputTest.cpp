// Opening the credits from the name spot, showing the page over a cover, and what closes
// and scrolls it: keys, releases and the wheel.

#include "look/ThanksNameSpot.h"
#include "ThanksRig.h"
#include "support/Gestures.h"

#include <gtest/gtest.h>

using namespace tolm::thankstest;
using tolm::test::mouseAt;

namespace
{
// JUCE keeps mouse buttons and modifier keys in one set of flags, so a ctrl click is simply both
// flags joined.
const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
const auto middle = juce::ModifierKeys (juce::ModifierKeys::middleButtonModifier);
const auto ctrlLeft = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);
const auto shiftLeft = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier);

// The page shown over a cover of the content's size, counting the closes it asks for.
struct Shown
{
    // The cover gets its size before showOver(), which lays the page out for that size. The
    // callback is set first too, so that every close is counted.
    explicit Shown (int width = 1000, int height = 864) : page ("TOLM TORVE")
    {
        cover.setSize (width, height);
        page.onClose = [this] { ++closes; };
        page.showOver (cover);
    }

    // The page is a member and not a heap object, so it is detached from the cover here and not
    // deleted.
    ~Shown()   { cover.removeAllChildren(); }

    juce::Component cover;
    Page page;
    int closes = 0;
};
} // namespace

// Shift does not turn a left click into a popup click, so it still opens; ctrl does, and so
// behaves like the right button.
TEST (ThanksNameSpot, APlainLeftReleaseInsideOpensAndNothingElseDoes)
{
    tolm::thanks::NameSpot spot;
    spot.setSize (120, 32);
    int opened = 0;
    spot.onClick = [&opened] { ++opened; };

    struct Case
    {
        juce::ModifierKeys mods;
        juce::Point<float> at;
        bool opens;
    };
    // The spot is 120 by 32, so x 130 lies past its right edge and y -2 above its top.
    const Case cases[] = {
        { left, { 60.0f, 16.0f }, true },
        { shiftLeft, { 60.0f, 16.0f }, true },
        { right, { 60.0f, 16.0f }, false },
        { ctrlLeft, { 60.0f, 16.0f }, false },
        { left, { 130.0f, 16.0f }, false },   // dragged off the spot before the release
        { left, { 60.0f, -2.0f }, false },
    };

    for (const auto& c : cases)
    {
        // Set back for each case, so that one case cannot hide the result of another.
        opened = 0;
        spot.mouseUp (mouseAt (spot, c.at, c.mods, { 60.0f, 16.0f }));
        EXPECT_EQ (opened, c.opens ? 1 : 0) << c.mods.getRawFlags() << " at " << c.at.toString();
    }

    // Calling an empty std::function throws, so this passes only if the spot tests its callback
    // before using it.
    spot.onClick = nullptr;
    spot.mouseUp (mouseAt (spot, { 60.0f, 16.0f }, left));   // without a callback: nothing happens
}

TEST (ThanksPage, ShowingCoversTheComponentFromTheTopAndTheFirstFade)
{
    juce::Component cover;
    cover.setSize (1000, 864);
    Page page ("TOLM TORVE");
    ASSERT_EQ (page.getParentComponent(), nullptr) << "not a child until first shown";

    page.showOver (cover);
    EXPECT_EQ (page.getParentComponent(), &cover);
    EXPECT_TRUE (page.isVisible());
    EXPECT_EQ (page.getBounds(), cover.getLocalBounds());
    // JUCE paints children in index order, so the last index is the front.
    EXPECT_EQ (cover.getIndexOfChildComponent (&page), cover.getNumChildComponents() - 1);
    EXPECT_TRUE (page.isTimerRunning());
    EXPECT_EQ (page.getTimerInterval(), 33);
    EXPECT_FALSE (page.getItems().empty()) << "laid out for the cover's size";
    EXPECT_TRUE (page.getWantsKeyboardFocus());

    // Without a close callback of its own, closing stops the timer and hides the page,
    // which stays a child with its items.
    runClockTo (page, 1.0f);
    // This page has no onClose, so Escape takes the page's own way of closing.
    page.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_FALSE (page.isVisible());
    EXPECT_FALSE (page.isTimerRunning());
    EXPECT_EQ (page.getParentComponent(), &cover);
    EXPECT_FALSE (page.getItems().empty());

    // A second showing starts again from the top and from the first fade, in front of a
    // child added since.
    juce::Component later;
    cover.addAndMakeVisible (later);
    // A low page with sixty names has more content than fits, which gives Page Down something to
    // scroll.
    page.setSize (1000, 300);
    page.build (namesTable (60));
    page.keyPressed (juce::KeyPress (juce::KeyPress::pageDownKey));
    // Without this the zero expected after the second showing would prove nothing.
    ASSERT_GT (page.getScroll(), 0.0f);

    page.showOver (cover);
    EXPECT_TRUE (page.isVisible());
    EXPECT_EQ (page.getScroll(), 0.0f);
    EXPECT_EQ (page.getClock(), 0.0f);
    EXPECT_EQ (page.getBounds(), cover.getLocalBounds());
    EXPECT_EQ (cover.getIndexOfChildComponent (&page), cover.getNumChildComponents() - 1);
    // The page was already a child, so showing it again must move it to the front and not add it a
    // second time.
    EXPECT_EQ (cover.getNumChildComponents(), 2);

    cover.removeAllChildren();
}

TEST (ThanksPage, ShowingTakesTheKeyboardFocusInAWindow)
{
    juce::Component cover;
    cover.setSize (1000, 864);
    juce::Component focused;
    focused.setWantsKeyboardFocus (true);
    focused.setBounds (0, 0, 100, 40);
    cover.addAndMakeVisible (focused);
    // JUCE gives the keyboard focus only to a component that is showing, so the cover becomes a
    // visible window before anything asks for focus.
    cover.addToDesktop (0);
    cover.setVisible (true);
    tolm::test::dispatchPending();
    focused.grabKeyboardFocus();
    // The premise of the test: another component must really hold the focus, or the page would
    // take it from nobody.
    ASSERT_TRUE (focused.hasKeyboardFocus (false));

    Page page ("TOLM TORVE");
    page.showOver (cover);
    EXPECT_TRUE (page.hasKeyboardFocus (false));
    EXPECT_FALSE (focused.hasKeyboardFocus (false));

    cover.removeAllChildren();
    cover.removeFromDesktop();
}

TEST (ThanksPage, TheTimerSlowsOnceTheFadesAreLongOver)
{
    Shown shown;
    // The limit lies at 3 seconds on the page's clock: at 2.9 the timer still runs every 33 ms, at
    // 3.0 every 66 ms.
    runClockTo (shown.page, 2.9f);
    EXPECT_EQ (shown.page.getTimerInterval(), 33);
    runClockTo (shown.page, 3.0f);
    EXPECT_EQ (shown.page.getTimerInterval(), 66);

    const float before = shown.page.getClock();
    // The callback is called at once, with no real wait, so the clock must advance by the timer's
    // interval. If it still added 0.033 after slowing down, the page's time would run at half
    // speed.
    shown.page.timerCallback();
    EXPECT_NEAR (shown.page.getClock() - before, 0.066f, 1.0e-5f);
}

TEST (ThanksPage, ReturnEscAndSpaceCloseOnlyWithoutModifiers)
{
    struct Case
    {
        juce::KeyPress key;
        bool closes;
    };
    const Case cases[] = {
        { juce::KeyPress (juce::KeyPress::returnKey), true },
        { juce::KeyPress (juce::KeyPress::escapeKey), true },
        { juce::KeyPress (juce::KeyPress::spaceKey), true },
        { juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0), false },
        { juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::ctrlModifier, 0), false },
        { juce::KeyPress (juce::KeyPress::returnKey, juce::ModifierKeys::altModifier, 0), false },
        { juce::KeyPress (juce::KeyPress::spaceKey, juce::ModifierKeys::shiftModifier, ' '), false },
        { juce::KeyPress ('a', 0, 'a'), false },
        { juce::KeyPress (juce::KeyPress::tabKey), false },
    };

    for (const auto& c : cases)
    {
        // A fresh page for each key, since a close stops the timer and would spoil the next case.
        Shown shown;
        // A key that is not consumed goes on to the parent component, so the page must return
        // false for the ones it ignores.
        EXPECT_EQ (shown.page.keyPressed (c.key), c.closes) << c.key.getTextDescription() << ": consumed only when it closes";
        EXPECT_EQ (shown.closes, c.closes ? 1 : 0) << c.key.getTextDescription();
        EXPECT_EQ (shown.page.isTimerRunning(), ! c.closes) << c.key.getTextDescription();
    }
}

TEST (ThanksPage, AnyReleaseCloses)
{
    // Unlike the name spot, the page makes no difference between buttons, and a popup click closes
    // it as well.
    for (const auto mods : { left, right, middle, ctrlLeft })
    {
        Shown shown;
        shown.page.mouseUp (mouseAt (shown.page, { 500.0f, 400.0f }, mods));
        EXPECT_EQ (shown.closes, 1) << mods.getRawFlags();
        EXPECT_FALSE (shown.page.isTimerRunning());
    }
}

TEST (ThanksPage, KeysAndTheWheelScrollWithinTheContent)
{
    Shown shown (200, 300);
    auto& page = shown.page;
    page.build (namesTable (120));
    // The furthest scroll is the content height less the visible 270. Content 1000 high could
    // scroll by 730.
    const float most = page.getContentHeight() - (300.0f - 30.0f);
    ASSERT_GT (most, 700.0f) << "room for every step below";

    struct Step
    {
        juce::KeyPress key;
        float scroll;
    };
    // The steps build on each other. Down adds 120 and Page Down 500, giving 620; the first Page
    // Up returns to 120, and the second would reach -380 but stops at 0. Up at the top moves
    // nothing and is still consumed.
    const Step steps[] = {
        { juce::KeyPress (juce::KeyPress::upKey), 0.0f },
        { juce::KeyPress (juce::KeyPress::downKey), 120.0f },
        { juce::KeyPress (juce::KeyPress::pageDownKey), 620.0f },
        { juce::KeyPress (juce::KeyPress::pageUpKey), 120.0f },
        { juce::KeyPress (juce::KeyPress::pageUpKey), 0.0f },
    };
    for (const auto& step : steps)
    {
        EXPECT_TRUE (page.keyPressed (step.key)) << step.key.getTextDescription();
        EXPECT_FLOAT_EQ (page.getScroll(), step.scroll) << step.key.getTextDescription();
    }

    EXPECT_FALSE (page.keyPressed (juce::KeyPress (juce::KeyPress::downKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_FLOAT_EQ (page.getScroll(), 0.0f) << "scroll keys work only without modifiers";

    juce::MouseWheelDetails wheel {};
    // A negative delta scrolls down, at 160 for a whole unit, so -0.5 moves the content by 80.
    wheel.deltaY = -0.5f;
    page.mouseWheelMove (mouseAt (page, { 500.0f, 100.0f }, {}), wheel);
    EXPECT_FLOAT_EQ (page.getScroll(), 80.0f);
    // Far more than the content holds: 16000 on top of 80, which has to stop at the end.
    wheel.deltaY = -100.0f;
    page.mouseWheelMove (mouseAt (page, { 500.0f, 100.0f }, {}), wheel);
    EXPECT_FLOAT_EQ (page.getScroll(), most);
    page.keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    EXPECT_FLOAT_EQ (page.getScroll(), most);
    wheel.deltaY = 100.0f;
    page.mouseWheelMove (mouseAt (page, { 500.0f, 100.0f }, {}), wheel);
    EXPECT_FLOAT_EQ (page.getScroll(), 0.0f);

    // Keys and wheel share the page with the closing input, so none of the above may have asked
    // for a close.
    EXPECT_EQ (shown.closes, 0);
}

TEST (ThanksPage, HoveringFindsTheNameUnderTheMouseWhereverTheContentIsScrolled)
{
    Shown shown (200, 300);
    auto& page = shown.page;
    page.build (namesTable (120));

    const auto names = itemsOf (page, Page::name);
    const auto& items = page.getItems();
    // The hover index counts all items, not just names, so a name is turned back into its place in
    // the full list. It is found by its text, which therefore has to be unique.
    const auto indexOf = [&items] (const juce::String& text)
    {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].text == text)
                return (int) i;
        return -1;
    };

    const auto first = names.front();
    // At scroll 0 item bounds and mouse positions agree, so the centre can be used as it is.
    page.mouseMove (mouseAt (page, first.bounds.getCentre(), {}));
    EXPECT_EQ (page.getHoverIndex(), indexOf (first.text));

    page.mouseMove (mouseAt (page, { 2.0f, 2.0f }, {}));
    EXPECT_EQ (page.getHoverIndex(), -1) << "nothing hoverable there";

    page.keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    const auto& below = names[40];
    // Bounds stay in content coordinates. After a scroll of 120 an item centred at 200 is met by
    // the mouse at 80, so the page has to add the scroll before it compares.
    page.mouseMove (mouseAt (page, below.bounds.getCentre().translated (0.0f, -120.0f), {}));
    EXPECT_EQ (page.getHoverIndex(), indexOf (below.text)) << "bounds moved up by the scroll";

    // Leaving the page has to clear the hover, since no further move would arrive to do it.
    page.mouseExit (mouseAt (page, { -5.0f, 10.0f }, {}));
    EXPECT_EQ (page.getHoverIndex(), -1);
}
