#pragma once

#include "look/PopupClick.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace tolm::vorlanix::ui
{

// A knob, fader, switch or icon key that leaves its popup click to the editor, which
// listens to every child's mouse events and opens the MIDI menu for the control's
// "midiTarget": a press of the right button, or of the left one with ctrl held, neither
// moves nor presses the control. Double-clicks, the wheel and hovering reach it as usual.
//
// A press is judged once, when it goes down: a popup press drops its drags and its
// release even when ctrl is let go on the way, or the control would take the drag from
// the anchor of its last real press, outside any host gesture.
template <typename Control>
class Learnable : public Control
{
public:
    using Control::Control;

    ~Learnable() override = default;

    void mouseDown (const juce::MouseEvent& event) override
    {
        popupPress = isPopupClick (event);
        if (! popupPress)
            Control::mouseDown (event);
    }

    void mouseDrag (const juce::MouseEvent& event) override
    {
        if (! popupPress)
            Control::mouseDrag (event);
    }

    void mouseUp (const juce::MouseEvent& event) override
    {
        if (! popupPress)
            Control::mouseUp (event);
        popupPress = false;
    }

private:
    bool popupPress = false;
};

} // namespace tolm::vorlanix::ui
