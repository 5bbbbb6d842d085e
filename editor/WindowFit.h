#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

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

} // namespace tolm::fit
