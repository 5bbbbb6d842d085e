#pragma once

#include "processor/Ferry.h"

#include <juce_graphics/juce_graphics.h>

// Where things stand on the shores strip, in strip units (the strip's own coordinates).
// The line face holds eight shore cells over the ferry's track; the pad face a square
// of side S at (0.5, 0.5) and four corner cards to its right. Pure functions, shared by
// the painting and the gestures so both read the same places.
namespace tolm::vorlanix::ui::strip
{

constexpr int numCells = 8;
constexpr int numCards = 4;
constexpr float cellHeight = 30.0f;
constexpr float trackY = 43.0f;
constexpr float cardsX = 160.0f;
constexpr float cardHeight = 19.0f;
constexpr float cardPitch = 21.0f;

// The width of one cell: an eighth of the strip.
inline float cellWidth (float width) noexcept { return width / (float) numCells; }

// The side of the square: the strip's height less one, at most 131.
inline float padSide (float height) noexcept { return juce::jmin (height - 1.0f, 131.0f); }

// The letter of shore k: A for 0 .. H for 7.
inline juce::String shoreLetter (int k) { return juce::String::charToString ((juce::juce_wchar) ('A' + k)); }

// The number of shores on the route (2..8) from ROUTE's value (a choice index 0..6).
int routeShores (float route) noexcept;

// Cell k (0..7) of the line face: (2 + k cw, 0, cw - 4, 30).
juce::Rectangle<float> cellArea (int k, float width) noexcept;

// Where the shore menu of shore k opens, on both faces: cell k in whole units.
juce::Rectangle<int> menuArea (int k, float width) noexcept;

// Corner card k (0..3, W X Y Z) of the pad face: (160, 21k, w - 160, 19).
juce::Rectangle<float> cardArea (int k, float width) noexcept;

// The track runs from the centre of A to the centre of the route's last shore.
inline float trackStart (float width) noexcept { return cellWidth (width) * 0.5f; }
inline float trackEnd (float width, int shores) noexcept { return ((float) shores - 0.5f) * cellWidth (width); }

// POSITION (0..1) for a press or drag at x on a route of `shores` shores.
float positionFromX (float x, float width, int shores) noexcept;

// The pad point (each 0..1, y growing upward) for a press or drag at (x, y).
vaiven::Point padPointFrom (float x, float y, float side) noexcept;

// Where a pad point is drawn: (0.5 + x S, 0.5 + S - y S).
juce::Point<float> drawnPoint (vaiven::Point p, float side) noexcept;

// Whether (x, y) lies in the square widened by 4 units on each side.
bool inWidenedSquare (float x, float y, float side) noexcept;

// What a press at (x, y) asks for.
struct Press
{
    enum Kind
    {
        nothing,
        midiMenu,   // the MIDI menu of PAD X and PAD Y
        puckDrag,   // drag the puck: PAD X and PAD Y
        ferryDrag,  // drag the ferry: POSITION
        knobsShore, // shore A, corner W: it is always the knobs, so there is only a text
        shoreMenu   // the shore menu of `shore` (1..7)
    };

    Kind kind = nothing;
    int shore = 0;

    bool operator== (const Press& other) const noexcept { return kind == other.kind && shore == other.shore; }
};

// The press routing of both faces, for a strip `width` x `height`; `popup` is a popup
// click (right button, or ctrl with the left).
Press routePress (float x, float y, float width, float height, bool padOn, bool popup) noexcept;

} // namespace tolm::vorlanix::ui::strip
