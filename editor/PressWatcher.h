#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tolm::vorlanix::ui
{

// An ancestor that wants to see a control's press before the control acts on it.
//
// JUCE hands a press to the pressed component before any mouse listener, so a listener
// that snapshots the parameters on the press sees them after a slider snapped to the
// pointer, a fader jumped or an alt-click reset. A learnable control tells the nearest
// PressWatcher among its parents first; the watcher then leaves the same event alone when
// it reaches it as a listener.
class PressWatcher
{
public:
    virtual ~PressWatcher() = default;

    virtual void controlPressed (const juce::MouseEvent& event) = 0;
};

} // namespace tolm::vorlanix::ui
