/*
 * Maps between strip coordinates and the shores, cards and parameter values they stand for. The
 * hit tests use the same sizes as the drawn areas, padPointFrom undoes drawnPoint, and routePress
 * combines the tests to decide what a press starts.
 */
#include "views/StripGeometry.h"

#include <cmath>

namespace tolm::vorlanix::ui::strip
{
namespace
{
    // NaN fails the first comparison and gives 0.
    float unit (float v) noexcept { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

    // The cell under x, or -1 in the 4-unit gaps between cells and beyond them.
    int cellAt (float x, float width) noexcept
    {
        const float cw = cellWidth (width);
        if (! (cw > 0.0f) || x < 2.0f)
            return -1;
        // At width 400 a cell is 50 wide and cell 1 covers 52 up to 98: x = 99 still gives k = 1
        // here, but the edge test below turns it into a gap.
        const int k = (int) std::floor ((x - 2.0f) / cw);
        if (k >= numCells || x >= 2.0f + (float) (k + 1) * cw - 4.0f)
            return -1;
        return k;
    }

    // The card under y (0..3), or -1 between and below the cards.
    int cardAt (float y) noexcept
    {
        if (y < 0.0f)
            return -1;
        // Cards are 19 high at a pitch of 21, so y = 20 falls in a gap and y = 21 starts card 1.
        const int k = (int) std::floor (y / cardPitch);
        if (k >= numCards || y >= (float) k * cardPitch + cardHeight)
            return -1;
        return k;
    }

    Press shoreAt (int k) noexcept
    {
        return k == 0 ? Press { Press::knobsShore, 0 } : Press { Press::shoreMenu, k };
    }
} // namespace

int routeShores (float route) noexcept
{
    const float r = std::isfinite (route) ? route : 0.0f;
    return juce::jlimit (0, 6, (int) std::lround (r)) + 2;
}

juce::Rectangle<float> cellArea (int k, float width) noexcept
{
    const float cw = cellWidth (width);
    return { 2.0f + (float) k * cw, 0.0f, cw - 4.0f, cellHeight };
}

juce::Rectangle<int> menuArea (int k, float width) noexcept
{
    return cellArea (k, width).toNearestInt();
}

juce::Rectangle<float> cardArea (int k, float width) noexcept
{
    return { cardsX, cardPitch * (float) k, width - cardsX, cardHeight };
}

float positionFromX (float x, float width, int shores) noexcept
{
    // At width 400 with three shores the track runs from 25 to 125, so x = 75 gives 50 / 100 =
    // 0.5. The floor of 1 avoids dividing by zero on a strip without width.
    const float cw = cellWidth (width);
    return unit ((x - cw * 0.5f) / juce::jmax ((float) (shores - 1) * cw, 1.0f));
}

vaiven::Point padPointFrom (float x, float y, float side) noexcept
{
    const float s = juce::jmax (side, 1.0f);
    return { unit ((x - 0.5f) / s), unit ((side + 0.5f - y) / s) };
}

juce::Point<float> drawnPoint (vaiven::Point p, float side) noexcept
{
    return { 0.5f + p.x * side, 0.5f + side - p.y * side };
}

bool inWidenedSquare (float x, float y, float side) noexcept
{
    return x >= -3.5f && x < side + 4.5f && y >= -3.5f && y < side + 4.5f;
}

Press routePress (float x, float y, float width, float height, bool padOn, bool popup) noexcept
{
    const float side = padSide (height);

    // Popup clicks are settled first, so they cannot start a drag or open a shore menu.
    if (popup)
        return padOn && inWidenedSquare (x, y, side) ? Press { Press::midiMenu, 0 } : Press {};

    if (padOn)
    {
        if (inWidenedSquare (x, y, side))
            return { Press::puckDrag, 0 };
        if (x >= cardsX && x < width)
            if (const int k = cardAt (y); k >= 0)
                return shoreAt (k);
        return {};
    }

    // The track takes presses at any x from 32 down; the two units under the cells do nothing.
    if (y >= 32.0f)
        return { Press::ferryDrag, 0 };
    if (y >= 0.0f && y < cellHeight)
        if (const int k = cellAt (x, width); k >= 0)
            return shoreAt (k);
    return {};
}

} // namespace tolm::vorlanix::ui::strip
