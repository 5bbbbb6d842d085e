#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tolm::thanks
{

// The invisible spot over the product name that opens the credits. It paints nothing;
// its owner gives it a cursor, a tooltip and the callback, and places it.
class NameSpot : public juce::Component,
                 public juce::SettableTooltipClient
{
public:
    NameSpot() = default;

    // Runs on a plain left release inside the spot; a popup click (right button, or ctrl
    // with the left) never runs it.
    std::function<void()> onClick;

    void mouseUp (const juce::MouseEvent&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NameSpot)
};

} // namespace tolm::thanks
