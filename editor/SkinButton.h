#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tolm::vorlanix::ui
{

// The round key of the view menu: a circle with its right half filled, in slot 8 while
// highlighted, else 7. It has no toggled or disabled look.
class SkinButton : public juce::Button
{
public:
    SkinButton();
    ~SkinButton() override;

    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SkinButton)
};

} // namespace tolm::vorlanix::ui
