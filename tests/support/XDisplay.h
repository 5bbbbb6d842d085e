#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What tests that put windows on the X display need from it.
namespace tolm::test
{

// Makes X errors reports on standard error instead of the end of the test process.
//
// JUCE installs an X error handler only in a standalone application; elsewhere Xlib's
// default handler exits on the first error. A bare Xvfb, with no window manager to
// define WM_PROTOCOLS and the like, gives one as soon as JUCE puts a window on it, which
// JUCE's standalone handler would have ignored. Nothing happens without an X display.
void reportXErrors();

// Moves the pointer as a user would, so that the windows under it hear of it. JUCE
// leaves the move in Xlib's queue; this sends it without reading anything back (a reply
// read here would take the pointer's events off the connection before JUCE polls it).
void movePointer (juce::Point<int> screenPosition);

// Moves the pointer onto the middle of a component on the screen until the component
// hears of it, moving it again every 100 ms: on a loaded machine a new window can reach
// the screen after the first move. False when the component never heard it in time.
bool hoverOver (juce::Component& component, int timeoutMs = 3000);

} // namespace tolm::test
