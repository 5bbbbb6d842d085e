#pragma once

#include "editor/PressWatcher.h"
#include "look/PopupClick.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace tolm::vorlanix::ui
{

// A knob, fader, switch, icon key or combo box that leaves its popup click to the editor, which
// listens to every child's mouse events and opens the MIDI menu for the control's
// "midiTarget": a press of the right button, or of the left one with ctrl held, neither
// moves nor presses the control. Double-clicks, the wheel and hovering reach it as usual.
//
// A press is judged once, when it goes down: a popup press drops its drags and its
// release even when ctrl is let go on the way, or the control would take the drag from
// the anchor of its last real press, outside any host gesture.
//
// Every press is shown to the nearest PressWatcher among the parents before the control
// handles it, so the editor snapshots the values the press is about to change.
template <typename Control>
class Learnable : public Control
{
public:
    using Control::Control;

    ~Learnable() override = default;

    void mouseDown (const juce::MouseEvent& event) override
    {
        if (auto* watcher = this->template findParentComponentOfClass<PressWatcher>())
            watcher->controlPressed (event);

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
