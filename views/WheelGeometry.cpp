/*
 * Turns a view size into the wheel view's layout, and a point into the zone it falls on.
 * Geometry::of works out the measurements once; the rectangles, columns and length marks are
 * derived from them, and zoneAt tests points against those same numbers, so drawing and hit
 * testing agree. hint and cursorOf then translate the zone into help text and a cursor. Nothing is
 * kept between calls, and sizes and coordinates are made finite and bounded before any conversion
 * to an integer.
 */
#include "views/WheelGeometry.h"

#include <algorithm>
#include <cmath>

namespace tolm::vorlanix::ui::wheel
{

namespace
{
// NaN fails the comparison and infinity the finite test, so both end as 0 like a negative size.
float sizeOf (float value) noexcept
{
    return std::isfinite (value) && value > 0.0f ? value : 0.0f;
}

// Columns past the page's start, as a real number held to -1..17, or 0 when there are
// no columns or x is not a number: nothing larger or undefined ever reaches an int.
double columnsFromLeft (const Geometry& g, float x) noexcept
{
    if (! (g.colW > 0.0f) || ! std::isfinite (x))
        return 0.0;
    // The limits leave one column of overshoot on each side for the callers to clamp after they
    // round. With colW = 20, x = 55 gives 2.25.
    return std::clamp (((double) x - Geometry::left) / g.colW, -1.0, 17.0);
}
} // namespace

LaneLengths lengthsOf (const EngineView& record) noexcept
{
    LaneLengths lengths {};
    for (size_t lane = 0; lane < lengths.size(); ++lane)
        lengths[lane] = std::clamp ((int) record.laneLengths[lane], 1, 64);
    return lengths;
}

// For 400 x 300: wheelH 168, contentW 380, colW 23.75, tabW 90.5, edgeTop 188 and edgeH 73.
Geometry Geometry::of (float w, float h) noexcept
{
    Geometry g;
    g.width = sizeOf (w);
    g.height = sizeOf (h);
    // Rounding up could pass a tiny height (0.9 gives 1), hence the min.
    g.wheelH = std::min (g.height, (float) std::round (0.56 * g.height));
    g.contentW = std::max (0.0f, g.width - 2.0f * left);
    g.colW = g.contentW > 0.0f ? g.contentW / (float) kStepsPerPage : 0.0f;
    // Negative when the content is narrower than the three gaps: contentW = 0 gives -4.5. tabHit
    // and tabDrawn therefore hold their widths at 0.
    g.tabW = (g.contentW - 18.0f) / 4.0f;
    g.edgeTop = std::min (g.height, g.wheelH + 20.0f);
    const float below = g.height - g.edgeTop;
    // 39 px stay reserved for the three rows under the lane, which end 36 px below it. In a short
    // view the lane gives way first: with 30 px below edgeTop it is 0 high, while the rows keep
    // their fixed heights.
    g.edgeH = below - std::min (below, 39.0f);
    return g;
}

// A lane outside 0..2 gets the STRIKES row.
juce::Rectangle<float> Geometry::rowOf (int lane) const noexcept
{
    switch (lane)
    {
        case 0:  return edgeLane();
        case 1:  return biteRow();
        case 2:  return shapeRow();
        default: return strikesRow();
    }
}

// The widening leaves 2 px of each 6 px gap that belong to neither tab, so neighbours never
// overlap.
juce::Rectangle<float> Geometry::tabHit (int k) const noexcept
{
    return { 8.0f + (float) k * (tabW + 6.0f), wheelH + 2.0f, std::max (0.0f, tabW + 4.0f), 13.0f };
}

juce::Rectangle<float> Geometry::tabDrawn (int k) const noexcept
{
    return { left + (float) k * (tabW + 6.0f), wheelH + 4.0f, std::max (0.0f, tabW), 9.0f };
}

// A column owns its left boundary: with colW = 20, x = 50 is column 2 and x = 49.9 is column 1.
int Geometry::column (float x) const noexcept
{
    return std::clamp ((int) std::floor (columnsFromLeft (*this, x)), 0, kStepsPerPage - 1);
}

// With colW = 20, x = 72 on page 1 is 3.1 columns in, so the length is 16 + 3 = 19. A drag to the
// left edge of page 1 gives 16, or 15 further out, and that mark then stands on page 0. On page 0
// the same drag stops at 1.
int Geometry::lengthAt (float x, int page) const noexcept
{
    // nearbyint rounds halves to even in the default rounding mode.
    const int boundary = (int) std::nearbyint (columnsFromLeft (*this, x));
    return std::clamp (kStepsPerPage * page + boundary, 1, 64);
}

// Only meaningful where markShown is true; elsewhere the x lies outside the page's columns or on
// its left edge.
float Geometry::markX (int length, int page) const noexcept
{
    return left + (float) (length - kStepsPerPage * page) * colW;
}

// Length 16 belongs to page 0 (past = 16) and not to page 1 (past = 0), so a mark is shown on one
// page only.
bool Geometry::markShown (int length, int page) noexcept
{
    const int past = length - kStepsPerPage * page;
    return past > 0 && past <= kStepsPerPage;
}

// The tests run from top to bottom and the first match wins, so their order settles overlaps.
Zone zoneAt (const Geometry& g, int page, const LaneLengths& lengths, juce::Point<float> p, int& index) noexcept
{
    index = -1;
    // Written as a positive test, so a NaN coordinate fails it and yields None.
    if (! (p.x >= 0.0f && p.x < g.width && p.y >= 0.0f && p.y < g.height))
        return None;
    if (p.y < g.wheelH)
        return Wheel;

    for (int k = 0; k < kPages; ++k)
        if (g.tabHit (k).contains (p))
        {
            index = k;
            return PageTab;
        }

    // The clamp keeps the step within 0..63. From here on index stays set, even if the point turns
    // out to lie in a gap and None is returned.
    page = std::clamp (page, 0, kPages - 1);
    index = kStepsPerPage * page + g.column (p.x);

    const auto onMark = [&] (int lane)
    {
        const int length = lengths[(size_t) lane];
        return Geometry::markShown (length, page) && std::abs (p.x - g.markX (length, page)) < 4.0f;
    };
    const auto rowOrMark = [&] (Zone row)
    {
        // row - EdgeLane is the lane number: for BiteLane it is 1, and a hit on that lane's mark
        // gives BiteLane + 4 = BiteLength. This relies on the order of Zone.
        return onMark (row - EdgeLane) ? (Zone) (row + 4) : row;
    };

    // Tested before the side margins are ruled out, so a press beside the lane still counts and
    // takes step column 0 or 15.
    if (p.y >= g.edgeTop && p.y < g.edgeTop + g.edgeH)
        return rowOrMark (EdgeLane);
    if (p.x < Geometry::left || p.x >= Geometry::left + g.contentW)
        return None;

    const float biteTop = g.biteRow().getY();
    if (p.y >= biteTop && p.y < biteTop + 10.0f)
        return rowOrMark (BiteLane);
    if (p.y >= biteTop + 11.0f && p.y < biteTop + 24.0f)
        return rowOrMark (ShapeRow);
    // The STRIKES row is hit 4 px above and below itself; above, the SHAPE row came first.
    if (p.y >= biteTop + 20.0f && p.y < biteTop + 38.0f)
        return rowOrMark (StrikesRow);
    return None;
}

juce::String hint (Zone zone, bool glass)
{
    // The texts hold a middle dot as UTF-8 bytes, which a plain String constructor would not
    // decode.
    const auto text = [] (const char* utf8) { return juce::String::fromUTF8 (utf8); };

    switch (zone)
    {
        case PageTab:
            return text ("CLICK: SHOW THAT PAGE OF 16 (A LANE RUNS UP TO 64)  \xc2\xb7  DOUBLE-CLICK: FOLLOW THE PLAYING PAGE");
        case EdgeLane:
            return glass ? text ("DRAW ACROSS THE SHARDS: EACH ONE'S CUT  \xc2\xb7  WITH OPTION: ITS RES")
                         : text ("DRAW ACROSS THE STEPS: EDGE  \xc2\xb7  WITH OPTION: BITE");
        case BiteLane:
            return glass ? text ("DRAW ACROSS: RES (HOW EACH SHARD RINGS)")
                         : text ("DRAW ACROSS: BITE (HOW HARD EACH STEP PRESSES)");
        case ShapeRow:
            return glass ? text ("CLICK: THE SHARD'S SHAPE (LP BP HP NOTCH PEAK, A E I O U)")
                         : text ("CLICK: THE STEP'S SHAPE (HONE POINT BLADE STROP NICK, A E I O U)");
        case StrikesRow:    return text ("CLICK: HOW MANY TIMES THE STEP STRIKES");
        case EdgeLength:    return text ("DRAG: EDGE LENGTH");
        case BiteLength:    return text ("DRAG: BITE LENGTH");
        case ShapeLength:   return text ("DRAG: SHAPE LENGTH");
        case StrikesLength: return text ("DRAG: STRIKES LENGTH");
        case None:
        case Wheel:
        default:            return {};
    }
}

// The cursor tells the gesture: a hand for clicks, a cross for drawing, arrows for dragging a
// length.
juce::MouseCursor::StandardCursorType cursorOf (Zone zone) noexcept
{
    switch (zone)
    {
        case PageTab:
        case ShapeRow:
        case StrikesRow:    return juce::MouseCursor::PointingHandCursor;
        case EdgeLane:
        case BiteLane:      return juce::MouseCursor::CrosshairCursor;
        case EdgeLength:
        case BiteLength:
        case ShapeLength:
        case StrikesLength: return juce::MouseCursor::LeftRightResizeCursor;
        case None:
        case Wheel:
        default:            return juce::MouseCursor::NormalCursor;
    }
}

} // namespace tolm::vorlanix::ui::wheel
