#pragma once

// The windows and menus on screen as a test finds them, and the keys it presses in them.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tolm::test
{

// The first component at or under `root`, depth first, of type T for which `accept` holds.
template <typename T>
T* findComponent (juce::Component& root, const std::function<bool (T&)>& accept = {})
{
    if (auto* c = dynamic_cast<T*> (&root))
        if (! accept || accept (*c))
            return c;

    for (auto* child : root.getChildren())
        if (auto* found = findComponent<T> (*child, accept))
            return found;

    return nullptr;
}

// The first window on the desktop of type T, or null.
template <typename T>
T* findWindow()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* w = dynamic_cast<T*> (desktop.getComponent (i)))
            return w;
    return nullptr;
}

// The button at or under `root` that reads `text`.
inline juce::Button* findButton (juce::Component& root, const juce::String& text)
{
    return findComponent<juce::Button> (root, [&] (juce::Button& b) { return b.getButtonText() == text; });
}

// Puts `c` on the desktop as a window of its own, for a menu to be attached to.
inline void putOnDesktop (juce::Component& c, juce::Rectangle<int> bounds = { 100, 100, 80, 20 })
{
    c.setBounds (bounds);
    c.addToDesktop (0);
    c.setVisible (true);
}

// Presses `key` in the most recently opened popup menu (JUCE's menu windows are of a
// private class: the desktop's components that are no top-level window), as the keyboard
// would. False when no menu is open. Press before the queue runs again: a menu closes
// itself on its timer while the process is not the active application, which on a display
// shared with other test processes it need not be.
inline bool pressInNewestMenu (const juce::KeyPress& key)
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = desktop.getNumComponents(); --i >= 0;)
    {
        auto* c = desktop.getComponent (i);
        if (dynamic_cast<juce::TopLevelWindow*> (c) == nullptr)
            return c->keyPressed (key);
    }
    return false;
}

} // namespace tolm::test
