#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace tolm::vorlanix
{

// One display as the window placement sees it, in desktop coordinates.
struct DisplayArea
{
    juce::Rectangle<int> total;  // the whole display
    juce::Rectangle<int> usable; // without the task bars and docks
    bool primary = false;
};

// The value of a stored "windowX" or "windowY" that stands for none.
constexpr int kNoStoredPosition = -100;

// Where the standalone window of the given size opens, from the top-left corner stored when
// it last closed.
// - Both coordinates stored: the position is kept on the display whose whole area overlaps the
//   window most (ties go to the primary display, then to the first listed; so a window that
//   overlaps nothing lands on the primary one) and clamped into that display's usable area:
//   x in [left, max (left, right - width)], y likewise, so a window larger than the area keeps
//   its top-left corner on it.
// - Otherwise the window is centred on the primary display's usable area (the first display
//   when none is marked primary): the area's centre minus half the size, halves truncated.
// With no display at all the stored position is returned unchanged.
juce::Rectangle<int> placeWindow (int storedX, int storedY, int width, int height,
                                  const std::vector<DisplayArea>& displays);

// The displays JUCE's desktop reports, in its order.
std::vector<DisplayArea> displayAreas (const juce::Displays& displays);

} // namespace tolm::vorlanix
