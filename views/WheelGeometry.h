#pragma once

#include "engine/EngineView.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// Where everything of the wheel view lies for a view of W x H pixels, and what a point
// falls on: pure functions of the size, the shown page (0..3) and the four lane lengths,
// so a resize, a page change or a new length takes effect at the next call.
namespace tolm::vorlanix::ui::wheel
{

// What a point of the view falls on. Stored and compared as integers; a length mark's
// zone is always its row's zone plus 4.
enum Zone : int
{
    None = 0,        // outside the view, or a gap between rows
    Wheel,           // the drawing; its own touch zones take the mouse
    PageTab,
    EdgeLane,        // the bar lane
    BiteLane,
    ShapeRow,
    StrikesRow,
    EdgeLength,
    BiteLength,
    ShapeLength,
    StrikesLength
};

constexpr int kStepsPerPage = 16;
constexpr int kPages = 4;

// The lane lengths in Lane order (EDGE, BITE, SHAPE, STRIKES), each 1..64.
using LaneLengths = std::array<int, 4>;

// A drawn value held to 0..1; a value that is not a number reads as 0.
inline float unitValue (double v) noexcept
{
    return v > 0.0 ? (float) (v < 1.0 ? v : 1.0) : 0.0f;
}

// The record's lengths, each held to 1..64.
LaneLengths lengthsOf (const EngineView& record) noexcept;

struct Geometry
{
    float width = 0.0f, height = 0.0f;
    float wheelH = 0.0f;     // the drawing's height: min (H, 0.56 H rounded)
    float contentW = 0.0f;   // the lanes' width, from x = 10
    float colW = 0.0f;       // one of the 16 step columns; 0 in a view 20 px wide or less
    float tabW = 0.0f;       // four tabs and three 6 px gaps fill the content width
    float edgeTop = 0.0f, edgeH = 0.0f;

    static constexpr float left = 10.0f;

    // Negative or non-finite sizes count as 0.
    static Geometry of (float width, float height) noexcept;

    juce::Rectangle<float> drawing() const noexcept     { return { 0.0f, 0.0f, width, wheelH }; }
    juce::Rectangle<float> edgeLane() const noexcept    { return { left, edgeTop, contentW, edgeH }; }
    juce::Rectangle<float> biteRow() const noexcept     { return { left, edgeTop + edgeH + 2.0f, contentW, 10.0f }; }
    juce::Rectangle<float> shapeRow() const noexcept    { return { left, biteRow().getY() + 11.0f, contentW, 13.0f }; }
    juce::Rectangle<float> strikesRow() const noexcept  { return { left, biteRow().getY() + 24.0f, contentW, 10.0f }; }

    // The row (or lane) a lane's length mark stands in, by Lane order.
    juce::Rectangle<float> rowOf (int lane) const noexcept;

    // Tab k as it is hit (the drawn tab widened by 2 px on each side) and as it is drawn.
    juce::Rectangle<float> tabHit (int k) const noexcept;
    juce::Rectangle<float> tabDrawn (int k) const noexcept;

    // The step column (0..15) under x: left of the content column 0, right of it 15, and
    // column 0 for every x when the columns have no width.
    int column (float x) const noexcept;

    // The length a drag to x sets on a page: the nearest column boundary (halves to even)
    // past the page's start, held to 1..64.
    int lengthAt (float x, int page) const noexcept;

    // The x of a length's mark on a page: the right edge of the lane's last step.
    float markX (int length, int page) const noexcept;

    // Whether a length's mark is on a page at all: its last step is one of the page's.
    static bool markShown (int length, int page) noexcept;
};

// The zone under p (view coordinates) and, in `index`, the tab number for a tab, the
// step (16 page + column) below the tabs, -1 otherwise. A mark is hit within 4 px of
// where it is drawn, and only on the page it is drawn on.
Zone zoneAt (const Geometry& geometry, int page, const LaneLengths& lengths, juce::Point<float> p, int& index) noexcept;

// The one-line help of a zone, worded for GLASS or TORVE; empty for None and Wheel.
juce::String hint (Zone zone, bool glass);

// The mouse cursor of a zone below the drawing.
juce::MouseCursor::StandardCursorType cursorOf (Zone zone) noexcept;

} // namespace tolm::vorlanix::ui::wheel
