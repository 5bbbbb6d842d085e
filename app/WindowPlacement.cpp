/*
 * Chooses one display for the window, then positions the window by its usable area. displayAreas
 * turns JUCE's list into the records placeWindow reads. placeWindow deals with an empty list
 * itself, because both display helpers may take front().
 */
#include "app/WindowPlacement.h"

namespace tolm::vorlanix
{

namespace
{

int overlapArea (juce::Rectangle<int> a, juce::Rectangle<int> b)
{
    // Rectangles that don't meet give an empty one, so the product is 0.
    const auto common = a.getIntersection (b);
    return common.getWidth() * common.getHeight();
}

const DisplayArea& displayForWindow (juce::Rectangle<int> window, const std::vector<DisplayArea>& displays)
{
    const DisplayArea* best = &displays.front();
    int bestOverlap = overlapArea (window, best->total);

    for (const auto& display : displays)
    {
        const int overlap = overlapArea (window, display.total);

        // On a tie, a later display wins only if it alone is primary.
        if (overlap > bestOverlap || (overlap == bestOverlap && display.primary && ! best->primary))
        {
            best = &display;
            bestOverlap = overlap;
        }
    }

    return *best;
}

const DisplayArea& primaryDisplay (const std::vector<DisplayArea>& displays)
{
    for (const auto& display : displays)
        if (display.primary)
            return display;

    return displays.front();
}

} // namespace

juce::Rectangle<int> placeWindow (int storedX, int storedY, int width, int height,
                                  const std::vector<DisplayArea>& displays)
{
    if (displays.empty())
        return { storedX, storedY, width, height };

    // One missing coordinate discards the other.
    if (storedX != kNoStoredPosition && storedY != kNoStoredPosition)
    {
        const auto area = displayForWindow ({ storedX, storedY, width, height }, displays).usable;
        // With an area from 0 to 1920 and width 800, a stored 1500 becomes 1120. The jmax keeps
        // the upper limit from falling below the lower one when the window is wider.
        const int x = juce::jlimit (area.getX(), juce::jmax (area.getX(), area.getRight() - width), storedX);
        const int y = juce::jlimit (area.getY(), juce::jmax (area.getY(), area.getBottom() - height), storedY);
        return { x, y, width, height };
    }

    const auto area = primaryDisplay (displays).usable;
    return { area.getCentreX() - width / 2, area.getCentreY() - height / 2, width, height };
}

std::vector<DisplayArea> displayAreas (const juce::Displays& displays)
{
    std::vector<DisplayArea> areas;

    for (const auto& display : displays.displays)
        areas.push_back ({ display.totalArea, display.userArea, display.isMain });

    return areas;
}

} // namespace tolm::vorlanix
