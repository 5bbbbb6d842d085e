#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

namespace juce
{
class AudioProcessorEditor;
}

namespace tolm::fit
{

// One display as the system lists it: its whole area and the part of it that windows may
// use (without menu bars, panels and docks), in whole logical pixels.
struct Display
{
    juce::Rectangle<int> total;
    juce::Rectangle<int> user;
};

// The usable area of the display that overlaps a component most, or, when the component
// is not given or not showing, of the display under the mouse (the nearest one when the
// mouse is on none). An empty rectangle only when the system reports no display at all.
juce::Rectangle<int> freeArea (const juce::Component* component);

// The same rule over a given list, in list order. component: the component's rectangle on
// screen while it shows. Equal overlaps and equal distances go to the later display, so a
// component that meets no display gets the last one. With no display listed, the primary
// display's usable area, else the empty rectangle.
juce::Rectangle<int> freeArea (const std::vector<Display>& displays,
                               std::optional<juce::Rectangle<int>> component,
                               juce::Point<int> mouse,
                               std::optional<juce::Rectangle<int>> primaryUserArea);

// The window scale for a requested one (limited to 0.5 .. 1.75) on a usable area: lowered
// until 1000 x 864 units at that scale fit with 16 pixels across and 64 down to spare, but
// never below 0.5. An area with no width or height keeps the requested scale.
float fittedScale (float requested, juce::Rectangle<int> area);

// The editor's size at a scale: 1000 x 864 units, each side rounded to the nearest pixel
// (halves to even).
juce::Point<int> sizeAtScale (float scale);

// The largest window scale a usable area holds, as the view menu offers it: lowered from
// 1.75 until 1000 x 864 units fit with 16 pixels across and 64 down to spare, never below
// 0.5; 1.75 on an area with no width or height.
float largestScale (juce::Rectangle<int> area);

// Pixels left free above a fitted window, where a system title bar would go.
constexpr int titleRoom = 32;

// A window rectangle brought inside a usable area, titleRoom pixels below its top:
// shrunk to the area's width and its height less titleRoom, and moved only as far as it
// must be to lie inside (a window larger than the area keeps to its top-left corner). An
// area without width, or not taller than titleRoom, leaves the rectangle as it is.
juce::Rectangle<int> fitIntoArea (juce::Rectangle<int> window, juce::Rectangle<int> area);

// The window fit of the standalone application, run first on every refresh tick; in a
// plug-in host it does nothing.
// - It frees the editor's shape once: no fixed aspect ratio, no maximum size below 16384
//   (the content keeps its own aspect, centred in whatever the window gives it).
// - With TOLM_WINDOW_CHECK set to anything, each new screen rectangle of the editor prints
//   one line on standard output: "TOLM FIT  window x y w h  editor x y w h  inside yes"
//   (or "inside NO" when the window does not hold the editor).
// - Once per document window, marked by a property on it, the window is fitted into the
//   usable area of its display (fitIntoArea) and, with TOLM_WINDOW_CHECK set, one line
//   tells its title bar and its peer's style: "TOLM WINDOW  native no  close yes  minimise
//   yes  zoom no  edges resize no  bounds x y w h". The window keeps JUCE's own title bar,
//   whose Options button a system title bar would hide.
// Message thread only.
void fitWindow (juce::AudioProcessorEditor& editor);

} // namespace tolm::fit
