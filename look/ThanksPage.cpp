/*
 * Runs the credits page while it is up: its place over the cover, the input, the scrolling and the
 * clock behind the fades. Keys and mouse releases both leave through close(), which stops the
 * timer before the callback runs. Scrolling and relayout both end in clampScroll(), so the offset
 * stays within the content.
 */
#include "look/ThanksPage.h"

#include <algorithm>

namespace tolm::thanks
{

Page::Page (juce::String pageTitle) : title (std::move (pageTitle))
{
    setOpaque (true);
    setWantsKeyboardFocus (true);
}

Page::~Page()
{
    stopTimer();
}

void Page::showOver (juce::Component& cover)
{
    if (getParentComponent() != &cover)
    {
        // Hidden first, so that joining a new cover cannot show the page with its old bounds and
        // clock.
        setVisible (false);
        cover.addChildComponent (this);
    }

    if (onClose == nullptr)
        onClose = [this]
        {
            stopTimer();
            setVisible (false);
        };

    // A changed size reaches build() through resized(); at an unchanged size the earlier layout is
    // kept.
    setBounds (0, 0, cover.getWidth(), cover.getHeight());
    setVisible (true);
    scroll = 0;
    clock = 0;
    startTimer (33);
    toFront (false);
    grabKeyboardFocus();
}

void Page::close()
{
    stopTimer();
    if (onClose != nullptr)
        onClose();
}

void Page::resized()
{
    if (getWidth() > 0 && getHeight() > 0)
        build (entries());
}

void Page::clampScroll()
{
    // With 900 pixels of content and 570 visible, scroll runs from 0 to 330; shorter content pins
    // it at 0.
    scroll = juce::jlimit (0.0f, std::max (0.0f, contentHeight - visibleHeight()), scroll);
}

void Page::scrollBy (float pixels)
{
    scroll += pixels;
    clampScroll();
    repaint();
}

bool Page::keyPressed (const juce::KeyPress& key)
{
    if (key.getModifiers().isAnyModifierKeyDown())
        return false;

    const int code = key.getKeyCode();
    if (code == juce::KeyPress::returnKey || code == juce::KeyPress::escapeKey || code == juce::KeyPress::spaceKey)
    {
        close();
        return true;
    }

    const float step = code == juce::KeyPress::upKey       ? -120.0f
                     : code == juce::KeyPress::downKey     ? 120.0f
                     : code == juce::KeyPress::pageUpKey   ? -500.0f
                     : code == juce::KeyPress::pageDownKey ? 500.0f
                                                           : 0.0f;
    if (step == 0.0f)
        return false;

    scrollBy (step);
    return true;
}

void Page::mouseUp (const juce::MouseEvent&)
{
    close();
}

void Page::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    scrollBy (wheel.deltaY * -160.0f);
}

void Page::mouseMove (const juce::MouseEvent& event)
{
    int found = -1;
    // Item bounds are stored unscrolled, so they are shifted here just as paintItem() shifts them.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].style == name && items[i].bounds.translated (0.0f, -scroll).contains (event.position))
            found = (int) i;

    if (found != hoverIndex)
    {
        hoverIndex = found;
        repaint();
    }
}

void Page::mouseExit (const juce::MouseEvent&)
{
    if (hoverIndex != -1)
    {
        hoverIndex = -1;
        repaint();
    }
}

void Page::timerCallback()
{
    const int interval = getTimerInterval();
    clock += (float) interval / 1000.0f;
    // At 33 ms the clock passes 3 s on the 91st tick. The interval test keeps later ticks from
    // restarting the timer, which goes on running for the drifting glow.
    if (clock > 3.0f && interval <= 59)
        startTimer (66);
    repaint();
}

} // namespace tolm::thanks
