#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tolm::vorlanix::ui
{

// Whether a press asks for a popup menu: the right button, or the left one with ctrl
// held (a one-button mouse or a trackpad). JUCE's isPopupMenu() on Linux is the right
// button only, so every control, view and panel of the program asks this instead.
bool isPopupClick (const juce::ModifierKeys& mods) noexcept;
bool isPopupClick (const juce::MouseEvent& event) noexcept;

} // namespace tolm::vorlanix::ui
