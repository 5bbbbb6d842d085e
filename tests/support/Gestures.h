#pragma once

// Gestures on real components without a window: mouse events made for a component and
// handed to it, and key clicks delivered through the message queue as JUCE delivers them.

#include <juce_gui_basics/juce_gui_basics.h>

namespace tolm::test
{

// A mouse event on `component` at `position` (its own coordinates), pressed at `downAt`.
inline juce::MouseEvent mouseAt (juce::Component& component, juce::Point<float> position,
                                 juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier,
                                 juce::Point<float> downAt = {}, int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                             &component, &component, now, downAt, now, clicks, downAt != position);
}

// Runs what the message queue holds (posted clicks, async calls).
inline void dispatchPending()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}

// A click on a button as its keyboard shortcut or an accessibility press makes it: posted,
// then delivered, so a click handler runs exactly as it would for the user.
inline void click (juce::Button& button)
{
    button.triggerClick();
    dispatchPending();
}

} // namespace tolm::test
