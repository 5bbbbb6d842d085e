/*
 * Pins down the arithmetic that turns a point on the strip into a parameter value or a press, with
 * no component and no processor involved. Each test walks a table of literal points through the
 * functions in the strip namespace and compares the results with numbers worked out for a strip
 * 312 wide. The line face divides that width into eight cells of 39, while the pad face has a
 * square whose side follows the height, beside four cards of fixed size. Intervals are half-open
 * throughout, so the tables pair the last point inside an area with the first one outside it.
 */
#include "views/StripGeometry.h"

#include <gtest/gtest.h>

namespace strip = tolm::vorlanix::ui::strip;
using Press = strip::Press;

// The position is (x - 19.5) / (39 * (shores - 1)), limited to 0..1. For x = 39 on eight shores
// that is 19.5 / 273; on two shores the span is 39, so the same x gives 0.5.
TEST (StripGeometry, PositionFromTheTrack)
{
    // w = 312: cw = 39, the track starts at 19.5.
    struct Case
    {
        float x;
        int shores;
        float position;
    };
    const Case cases[] = {
        { -40.0f, 8, 0.0f },
        { 0.0f, 8, 0.0f },
        { 19.0f, 8, 0.0f },   // below cw / 2
        { 19.5f, 8, 0.0f },   // the centre of A
        { 39.0f, 8, 19.5f / 273.0f },
        { 156.0f, 8, 0.5f },  // the middle of eight shores
        { 292.5f, 8, 1.0f },  // the centre of H
        { 300.0f, 8, 1.0f },
        { 58.5f, 2, 1.0f },   // two shores: A to B spans cw
        { 39.0f, 2, 0.5f },
        { 97.5f, 3, 1.0f },   // the route's last centre, C
        { 120.0f, 3, 1.0f },  // past it
        { 58.5f, 3, 0.5f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (strip::positionFromX (c.x, 312.0f, c.shores), c.position, 1e-6f)
            << "x " << c.x << ", " << c.shores << " shores";

    // A strip too narrow for its route never divides by less than one unit.
    EXPECT_NEAR (strip::positionFromX (0.5f, 0.0f, 2), 0.5f, 1e-6f);
}

// The choice counts from zero and the shortest route has two shores, so a choice of 3 means 5
// shores. Results stay within 2..8, which makes a choice of 9 end at 8 and a choice of -1 end at
// 2.
TEST (StripGeometry, RouteShoresFromTheRouteChoice)
{
    EXPECT_EQ (strip::routeShores (0.0f), 2);
    EXPECT_EQ (strip::routeShores (3.0f), 5);
    EXPECT_EQ (strip::routeShores (6.0f), 8);
    EXPECT_EQ (strip::routeShores (9.0f), 8);
    EXPECT_EQ (strip::routeShores (-1.0f), 2);
    // Converting NaN to an integer is undefined in C++, so it has to be caught before any cast.
    // The expected answer is the shortest route.
    EXPECT_EQ (strip::routeShores (std::numeric_limits<float>::quiet_NaN()), 2);
}

// Screen y grows downward and pad y grows upward, so padY = 1 - (y - 0.5) / side while padX = (x -
// 0.5) / side. The half unit is where the drawn square begins: with a side of 131 it spans
// 0.5..131.5.
TEST (StripGeometry, PadPointFromAPressGrowsUpward)
{
    struct Case
    {
        float x, y, side, padX, padY;
    };
    const Case cases[] = {
        { 0.5f, 131.5f, 131.0f, 0.0f, 0.0f },   // bottom-left: W
        { 131.5f, 0.5f, 131.0f, 1.0f, 1.0f },   // top-right: Z
        { 66.0f, 66.0f, 131.0f, 0.5f, 0.5f },
        { 131.5f, 131.5f, 131.0f, 1.0f, 0.0f }, // bottom-right: X
        { -3.5f, -3.5f, 131.0f, 0.0f, 1.0f },   // outside: limited
        { 200.0f, 200.0f, 131.0f, 1.0f, 0.0f },
        { 50.0f, 50.0f, 99.0f, 49.5f / 99.0f, 49.5f / 99.0f }, // a strip 100 high
    };
    for (const auto& c : cases)
    {
        const auto p = strip::padPointFrom (c.x, c.y, c.side);
        EXPECT_NEAR (p.x, c.padX, 1e-6f) << c.x << ", " << c.y;
        EXPECT_NEAR (p.y, c.padY, 1e-6f) << c.x << ", " << c.y;
        const auto back = strip::drawnPoint (p, c.side);
        // Only points inside the square survive the round trip through drawnPoint. A limited point
        // such as (200, 200) comes back at the square's corner (131.5, 131.5), so it is left out.
        if (c.x >= 0.5f && c.x <= c.side + 0.5f && c.y >= 0.5f && c.y <= c.side + 0.5f)
        {
            EXPECT_NEAR (back.x, c.x, 1e-4f);
            EXPECT_NEAR (back.y, c.y, 1e-4f);
        }
    }
}

// The side is the height less one, capped at 131: 100 gives 99 and 200 still gives 131. Exact
// comparison works because these whole numbers have exact float values.
TEST (StripGeometry, TheSquareShrinksWithALowStrip)
{
    EXPECT_EQ (strip::padSide (132.0f), 131.0f);
    EXPECT_EQ (strip::padSide (200.0f), 131.0f);
    EXPECT_EQ (strip::padSide (100.0f), 99.0f);
    // Cards are 19 high with a step of 21, so card 3 starts at 63. They begin at x 160 and fill
    // the rest of the width, 152 of 312.
    EXPECT_EQ (strip::cardArea (3, 312.0f), juce::Rectangle<float> (160.0f, 63.0f, 152.0f, 19.0f));
}

TEST (StripGeometry, PressesOnTheLineFace)
{
    // w = 312, h = 52: cells at 2 + 39k, 35 wide, 0..30 high; the track from y 32 on.
    struct Case
    {
        float x, y;
        bool popup;
        // A Press pairs an action with a shore index. An empty {} in the table stands for a point
        // where nothing happens, and the index is 0 for actions that belong to no shore.
        Press press;
    };
    const Case cases[] = {
        { 10.0f, 10.0f, false, { Press::knobsShore, 0 } },
        { 2.0f, 0.0f, false, { Press::knobsShore, 0 } },
        { 36.9f, 29.9f, false, { Press::knobsShore, 0 } },
        { 37.0f, 10.0f, false, {} },                 // the gap after A
        { 40.9f, 10.0f, false, {} },
        { 41.0f, 10.0f, false, { Press::shoreMenu, 1 } },
        { 75.9f, 10.0f, false, { Press::shoreMenu, 1 } },
        { 76.0f, 10.0f, false, {} },
        { 1.9f, 10.0f, false, {} },                  // left of A
        { 275.0f, 10.0f, false, { Press::shoreMenu, 7 } },
        { 309.9f, 10.0f, false, { Press::shoreMenu, 7 } },
        { 310.0f, 10.0f, false, {} },                // right of H
        { 41.0f, -1.0f, false, {} },
        { 100.0f, 30.0f, false, {} },                // just below the cells
        { 100.0f, 31.0f, false, {} },
        { 100.0f, 32.0f, false, { Press::ferryDrag, 0 } },
        { 100.0f, 51.0f, false, { Press::ferryDrag, 0 } },
        { -20.0f, 43.0f, false, { Press::ferryDrag, 0 } },
        { 10.0f, 10.0f, true, {} },                  // the line face has no MIDI menu
        { 100.0f, 43.0f, true, {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ (strip::routePress (c.x, c.y, 312.0f, 52.0f, false, c.popup), c.press)
            << "x " << c.x << ", y " << c.y << (c.popup ? ", popup" : "");
}

TEST (StripGeometry, PressesOnThePadFace)
{
    struct Case
    {
        float x, y, height;
        bool popup;
        Press press;
    };
    const Case cases[] = {
        { 66.0f, 66.0f, 132.0f, false, { Press::puckDrag, 0 } },
        { -3.5f, -3.5f, 132.0f, false, { Press::puckDrag, 0 } },  // the widened square
        { -3.6f, 66.0f, 132.0f, false, {} },
        { 135.4f, 66.0f, 132.0f, false, { Press::puckDrag, 0 } },
        { 135.5f, 66.0f, 132.0f, false, {} },                     // S + 4.5
        { 66.0f, 131.9f, 132.0f, false, { Press::puckDrag, 0 } },
        { 103.4f, 50.0f, 100.0f, false, { Press::puckDrag, 0 } }, // S = 99
        { 103.5f, 50.0f, 100.0f, false, {} },
        { 160.0f, 0.0f, 132.0f, false, { Press::knobsShore, 0 } },
        { 311.0f, 18.9f, 132.0f, false, { Press::knobsShore, 0 } },
        { 200.0f, 19.0f, 132.0f, false, {} },                     // between the cards
        { 200.0f, 20.9f, 132.0f, false, {} },
        { 200.0f, 21.0f, 132.0f, false, { Press::shoreMenu, 1 } },
        { 200.0f, 39.9f, 132.0f, false, { Press::shoreMenu, 1 } },
        { 200.0f, 40.0f, 132.0f, false, {} },
        { 200.0f, 42.0f, 132.0f, false, { Press::shoreMenu, 2 } },
        { 200.0f, 60.9f, 132.0f, false, { Press::shoreMenu, 2 } },
        { 200.0f, 61.0f, 132.0f, false, {} },
        { 200.0f, 63.0f, 132.0f, false, { Press::shoreMenu, 3 } },
        { 200.0f, 81.9f, 132.0f, false, { Press::shoreMenu, 3 } },
        { 200.0f, 82.0f, 132.0f, false, {} },                     // below the last card
        { 200.0f, 120.0f, 132.0f, false, {} },
        { 159.9f, 30.0f, 132.0f, false, {} },                     // between square and cards
        { 312.0f, 30.0f, 132.0f, false, {} },                     // x = w
        { 200.0f, 63.0f, 100.0f, false, { Press::shoreMenu, 3 } },// cards keep their size
        { 66.0f, 66.0f, 132.0f, true, { Press::midiMenu, 0 } },
        { -3.5f, 135.4f, 132.0f, true, { Press::midiMenu, 0 } },
        { 135.5f, 66.0f, 132.0f, true, {} },
        { 200.0f, 30.0f, 132.0f, true, {} },                      // a card: no menu at all
    };
    for (const auto& c : cases)
        EXPECT_EQ (strip::routePress (c.x, c.y, 312.0f, c.height, true, c.popup), c.press)
            << "x " << c.x << ", y " << c.y << ", h " << c.height << (c.popup ? ", popup" : "");
}

// The area takes no face as an argument, only the shore and the width. Shore 7 gives x = 2 + 39 *
// 7 = 275, the left edge of its line cell.
TEST (StripGeometry, TheMenuOpensAtTheLineCellOnBothFaces)
{
    EXPECT_EQ (strip::menuArea (1, 312.0f), juce::Rectangle<int> (41, 0, 35, 30));
    EXPECT_EQ (strip::menuArea (7, 312.0f), juce::Rectangle<int> (275, 0, 35, 30));
}
