/*
 * Works out which display's free area the editor belongs to and how large and where a window may
 * be within it. One freeArea overload collects the live desktop state and hands it to the other,
 * which decides from its arguments alone. The resulting area feeds fittedScale and largestScale,
 * and sizeAtScale turns a scale into pixels on a 1000 x 864 base.
 */
#include "editor/WindowFit.h"

#include <cmath>
#include <limits>

namespace tolm::fit
{

namespace
{
std::int64_t overlap (juce::Rectangle<int> a, juce::Rectangle<int> b)
{
    const auto common = a.getIntersection (b);
    // Multiplied in 64 bits because the area of a large rectangle can overflow an int. Rectangles
    // that don't meet give 0.
    return (std::int64_t) common.getWidth() * (std::int64_t) common.getHeight();
}

double distanceSquared (juce::Point<int> mouse, juce::Rectangle<int> area)
{
    const auto centre = area.toDouble().getCentre();
    const double dx = (double) mouse.x - centre.x, dy = (double) mouse.y - centre.y;
    return dx * dx + dy * dy;
}
} // namespace

juce::Rectangle<int> freeArea (const std::vector<Display>& displays,
                               std::optional<juce::Rectangle<int>> component,
                               juce::Point<int> mouse,
                               std::optional<juce::Rectangle<int>> primaryUserArea)
{
    if (displays.empty())
        return primaryUserArea.value_or (juce::Rectangle<int>());

    const Display* best = nullptr;

    if (component.has_value())
    {
        // Starting below zero lets even an overlap of 0 set best, so it is never null at the
        // return. On a tie the later display wins.
        std::int64_t most = -1;
        for (const auto& display : displays)
        {
            const auto shared = overlap (*component, display.total);
            if (shared >= most)
            {
                most = shared;
                best = &display;
            }
        }
        return best->user;
    }

    for (const auto& display : displays)
        if (display.total.contains (mouse))
            return display.user;

    // Reached when the mouse is on none of the displays; the one whose centre is closest is taken.
    double nearest = std::numeric_limits<double>::infinity();
    for (const auto& display : displays)
    {
        const double d = distanceSquared (mouse, display.total);
        if (d <= nearest)
        {
            nearest = d;
            best = &display;
        }
    }
    return best != nullptr ? best->user : displays.back().user;
}

juce::Rectangle<int> freeArea (const juce::Component* component)
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();

    std::vector<Display> listed;
    for (const auto& display : displays.displays)
        listed.push_back ({ display.totalArea, display.userArea });

    std::optional<juce::Rectangle<int>> onScreen;
    // A component that isn't showing has no useful screen position, so the mouse decides instead.
    if (component != nullptr && component->isShowing())
        onScreen = component->getScreenBounds();

    std::optional<juce::Rectangle<int>> primary;
    if (const auto* main = displays.getPrimaryDisplay())
        primary = main->userArea;

    return freeArea (listed, onScreen, juce::Desktop::getMousePosition(), primary);
}

float fittedScale (float requested, juce::Rectangle<int> area)
{
    const float s = juce::jlimit (0.5f, 1.75f, std::isfinite (requested) ? requested : 1.0f);

    // An empty area means no display is known, so the limited request stands unfitted.
    if (area.getWidth() < 1 || area.getHeight() < 1)
        return s;

    const float across = (float) (area.getWidth() - 16) / 1000.0f;
    const float down = (float) (area.getHeight() - 64) / 864.0f;
    // The 0.5 floor is applied last and beats the fit: a 400 x 400 area allows about 0.384 across
    // but still gives 0.5, larger than the area.
    return juce::jmax (0.5f, juce::jmin (s, across, down));
}

juce::Point<int> sizeAtScale (float scale)
{
    return { juce::roundToInt (1000.0f * scale), juce::roundToInt (864.0f * scale) };
}

float largestScale (juce::Rectangle<int> area)
{
    return fittedScale (1.75f, area);
}

juce::Rectangle<int> fitIntoArea (juce::Rectangle<int> window, juce::Rectangle<int> area)
{
    if (area.getWidth() <= 0 || area.getHeight() - titleRoom <= 0)
        return window;

    const auto room = area.withTrimmedTop (titleRoom);
    // The inner jmax keeps the range valid when the window is wider than the room, pinning it to
    // the left edge. Otherwise a window 852 wide at x 600 in a room from 0 to 1280 moves to 428.
    const int x = juce::jlimit (room.getX(), room.getX() + juce::jmax (room.getWidth() - window.getWidth(), 0),
                                window.getX());
    const int y = juce::jlimit (room.getY(), room.getY() + juce::jmax (room.getHeight() - window.getHeight(), 0),
                                window.getY());
    return { x, y, juce::jmin (window.getWidth(), room.getWidth()), juce::jmin (window.getHeight(), room.getHeight()) };
}

} // namespace tolm::fit
