#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tolm::vorlanix::ui
{

// Whether the component and all its parents are visible on a desktop window. Unlike
// isShowing it asks the window system nothing.
bool visibleOnDesktop (const juce::Component& component) noexcept;

// isShowing for a component asked on every frame: whether it is visible on a desktop
// window that is not minimised. Only the minimised state asks the window system (on X a
// round trip to the server), and only every `askEveryMs`; in between its last answer
// holds. Message thread only.
class OnScreen
{
public:
    explicit OnScreen (const juce::Component& c, juce::uint32 askEveryMs = 500) noexcept
        : component (c), askEvery (askEveryMs) {}

    bool operator() ();

private:
    const juce::Component& component;
    const juce::uint32 askEvery;
    bool asked = false, minimised = false;
    juce::uint32 askedAt = 0;
};

} // namespace tolm::vorlanix::ui
