// Where the wheel view's areas lie and what each point falls on, for the sizes the
// editor uses and for views too small for their lanes.

#include "views/WheelGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tolm::vorlanix::ui::wheel;

namespace
{
// One view size and the layout it must give. The numbers agree with a margin of 10 on both sides,
// 16 columns across the content and four tabs with gaps of 6: a width of 576 leaves a content of
// 556, a column of 556 / 16 = 34.75 and a tab of (556 - 18) / 4 = 134.5.
struct SizeCase
{
    float w, h;
    // The rows hang from the end of the EDGE lane: BITE starts 2 below it, SHAPE 11 and STRIKES 24
    // below the top of BITE. At a height of 262 the lane ends at 167 + 56 = 223, so the rows start
    // at 225, 236 and 249, and a change to edgeTop or edgeH moves all three.
    float wheelH, contentW, colW, tabW, edgeTop, edgeH, biteY, shapeY, strikesY;
};

// In the small sizes contentW, colW and edgeH stop at 0, but tabW goes below it: with no content
// it is (0 - 18) / 4 = -4.5. Code that uses tabW directly has to expect a negative width.
const SizeCase sizes[] = {
    { 1000, 500, 280, 980, 61.25f, 240.5f, 300, 161, 463, 474, 487 },
    { 576, 262, 147, 556, 34.75f, 134.5f, 167, 56, 225, 236, 249 },
    // Too small for the lanes: no EDGE lane, no columns, the rows still follow edgeTop.
    { 20, 100, 56, 0, 0, -4.5f, 76, 0, 78, 89, 102 },
    { 0, 0, 0, 0, 0, -4.5f, 0, 0, 2, 13, 26 },
};

class Sizes : public ::testing::TestWithParam<SizeCase> {};
} // namespace

TEST_P (Sizes, TheAreasFollowFromTheSize)
{
    const auto& c = GetParam();
    const auto g = Geometry::of (c.w, c.h);
    EXPECT_FLOAT_EQ (g.wheelH, c.wheelH);
    EXPECT_FLOAT_EQ (g.contentW, c.contentW);
    EXPECT_FLOAT_EQ (g.colW, c.colW);
    EXPECT_FLOAT_EQ (g.tabW, c.tabW);
    EXPECT_FLOAT_EQ (g.edgeTop, c.edgeTop);
    EXPECT_FLOAT_EQ (g.edgeH, c.edgeH);
    EXPECT_FLOAT_EQ (g.biteRow().getY(), c.biteY);
    EXPECT_FLOAT_EQ (g.shapeRow().getY(), c.shapeY);
    EXPECT_FLOAT_EQ (g.strikesRow().getY(), c.strikesY);
    // Rectangles are compared exactly, unlike the floats above, which works because these sizes
    // are whole numbers.
    EXPECT_EQ (g.drawing(), juce::Rectangle<float> (0, 0, c.w, c.wheelH));
    EXPECT_FLOAT_EQ (g.biteRow().getHeight(), 10);
    EXPECT_FLOAT_EQ (g.shapeRow().getHeight(), 13);
    EXPECT_FLOAT_EQ (g.strikesRow().getHeight(), 10);
}

// The test above runs once for each row of the table, so a new size needs only a new row.
INSTANTIATE_TEST_SUITE_P (WheelGeometry, Sizes, ::testing::ValuesIn (sizes));

TEST (WheelGeometry, TabsAreHitTwoPixelsWiderThanTheyAreDrawn)
{
    const auto big = Geometry::of (1000, 500);
    // Tabs repeat every 240.5 + 6 = 246.5. The hit area adds 2 on every side of the drawn one,
    // 244.5 by 13 against 240.5 by 9, which leaves 2 of the gap of 6 between neighbours that
    // belongs to neither tab. All values are multiples of a half, so the exact comparison holds in
    // float.
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ (big.tabHit (k), juce::Rectangle<float> (8 + 246.5f * k, 282, 244.5f, 13)) << k;
        EXPECT_EQ (big.tabDrawn (k), juce::Rectangle<float> (10 + 246.5f * k, 284, 240.5f, 9)) << k;
    }
    const auto editor = Geometry::of (576, 262);
    // Tab 2 of the narrower view is hit from 8 + 2 * 140.5 = 289, with a width of 134.5 + 4 =
    // 138.5.
    EXPECT_EQ (editor.tabHit (2), juce::Rectangle<float> (289, 149, 138.5f, 13));

    // Four tabs that cannot fit have no width at all.
    EXPECT_FLOAT_EQ (Geometry::of (20, 100).tabHit (1).getWidth(), 0);
}

TEST (WheelGeometry, ColumnsAndLengthsNeverLeaveTheirRanges)
{
    const auto g = Geometry::of (576, 262);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    // Column c covers 10 + 34.75 c up to, but not including, the next column's start: 44.74 is
    // still column 0 and 44.75 is column 1. Finite points outside the content go to the nearest
    // end, while NaN and infinity both give 0, so infinity does not land on 15 as 5000 does.
    struct { float x; int column; } columns[] = {
        { -50, 0 }, { 9.9f, 0 }, { 10, 0 }, { 44.74f, 0 }, { 44.75f, 1 }, { 565.9f, 15 }, { 5000, 15 }, { nan, 0 }, { inf, 0 },
    };
    for (const auto& c : columns)
        EXPECT_EQ (g.column (c.x), c.column) << c.x;

    // A length is the column boundary nearest to x plus 16 for each page before this one, and at
    // least 1. On page 1, 3.4 columns round to 3 and give 16 + 3 = 19; on page 0, boundary 0 gives
    // 1, because a lane cannot have no steps. The products with 2.5 and 3.5 are exact in float, so
    // those rows really test a tie.
    struct { float x; int page, length; } lengths[] = {
        { 10, 2, 32 },                     // the content's left edge on page 2
        { 2000, 3, 64 },                   // far beyond the right edge on page 3
        { -2000, 0, 1 },
        { 10 + 2.5f * 34.75f, 0, 2 },      // halves go to the even boundary
        { 10 + 3.5f * 34.75f, 0, 4 },
        { 10 + 3.4f * 34.75f, 1, 19 },
        { nan, 1, 16 },
    };
    for (const auto& c : lengths)
        EXPECT_EQ (g.lengthAt (c.x, c.page), c.length) << c.x << " page " << c.page;

    // Without columns every point is the page's first boundary.
    const auto narrow = Geometry::of (20, 200);
    // The column width is 0 here, so a position cannot be divided by it. Page 2 still yields its
    // first boundary, 32, and page 0 has its 0 raised to 1.
    EXPECT_EQ (narrow.column (15), 0);
    EXPECT_EQ (narrow.lengthAt (19, 2), 32);
    EXPECT_EQ (narrow.lengthAt (19, 0), 1);
}

TEST (WheelGeometry, AMarkStandsOnlyOnThePageOfItsLaneLastStep)
{
    const auto g = Geometry::of (576, 262);
    // The mark stands on the boundary after the last step, so a full page has it at 10 + 16 *
    // 34.75 = 566, the right edge of the content. Length 20 on page 1 is 4 columns in.
    EXPECT_FLOAT_EQ (g.markX (16, 0), 566);
    EXPECT_FLOAT_EQ (g.markX (20, 1), 10 + 4 * 34.75f);

    // The page that shows the mark is (length - 1) / 16 in whole numbers: 16 gives 0, 32 gives 1
    // and 33 gives 2. The end of a full page therefore never appears again as the left edge of the
    // next page.
    struct { int length, page; bool shown; } cases[] = {
        { 16, 0, true }, { 16, 1, false }, { 20, 0, false }, { 20, 1, true }, { 20, 2, false },
        { 32, 1, true }, { 32, 2, false }, { 33, 2, true }, { 64, 3, true }, { 1, 0, true }, { 48, 3, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (Geometry::markShown (c.length, c.page), c.shown) << c.length << " on page " << c.page;
}

namespace
{
// One point in a view of the given size, with the zone and the index that zoneAt must report for
// it.
struct ZoneCase
{
    const char* what;
    float w, h;
    juce::Point<float> p;
    int page;
    LaneLengths lengths;
    Zone zone;
    // For a tab this is the tab's number, for other places below the drawing it is 16 * page +
    // column, even where the zone is None. The drawing and points outside the view give -1. On a
    // length mark it is still the column under the point: x = 150 on page 1 is column 4, so 20,
    // not the last step 19.
    int index;
};

// The first length belongs to EDGE and the last to STRIKES, the order that laneLengths has in the
// record.
constexpr LaneLengths all16 { 16, 16, 16, 16 };

const ZoneCase zones[] = {
    { "the drawing", 576, 262, { 100, 146.9f }, 0, all16, Wheel, -1 },
    { "y = wheelH is below the drawing", 576, 262, { 100, 147 }, 0, all16, None, 2 },
    { "left of the view", 576, 262, { -1, 200 }, 0, all16, None, -1 },
    { "x = W", 576, 262, { 576, 200 }, 0, all16, None, -1 },
    { "y = H", 576, 262, { 100, 262 }, 0, all16, None, -1 },
    { "tab 0 at its hit corner", 576, 262, { 8, 149 }, 0, all16, PageTab, 0 },
    { "tab 0 at its right edge", 576, 262, { 146.4f, 149 }, 0, all16, PageTab, 0 },
    { "the gap between tabs 0 and 1", 576, 262, { 147, 150 }, 0, all16, None, 3 },
    { "tab 1", 576, 262, { 148.5f, 161.9f }, 0, all16, PageTab, 1 },
    { "tab 2", 576, 262, { 350, 155 }, 0, all16, PageTab, 2 },
    { "right of tab 3", 576, 262, { 570, 155 }, 0, all16, None, 15 },
    { "EDGE left of the content", 576, 262, { 5, 190 }, 1, all16, EdgeLane, 16 },
    { "EDGE right of the content", 576, 262, { 575, 190 }, 0, all16, EdgeLane, 15 },
    { "EDGE mark 3.9 px right", 576, 262, { 569.9f, 190 }, 0, all16, EdgeLength, 15 },
    { "EDGE mark 4 px right", 576, 262, { 570, 190 }, 0, all16, EdgeLane, 15 },
    { "EDGE mark 3.9 px left", 576, 262, { 562.1f, 190 }, 0, all16, EdgeLength, 15 },
    { "EDGE mark 4 px left", 576, 262, { 562, 190 }, 0, all16, EdgeLane, 15 },
    { "the gap above the BITE row", 576, 262, { 100, 224 }, 0, all16, None, 2 },
    { "BITE row top", 576, 262, { 100, 225 }, 0, all16, BiteLane, 2 },
    { "BITE row bottom", 576, 262, { 100, 234.9f }, 0, all16, BiteLane, 2 },
    { "the gap between BITE and SHAPE", 576, 262, { 100, 235 }, 0, all16, None, 2 },
    { "BITE mark", 576, 262, { 562.5f, 230 }, 0, all16, BiteLength, 15 },
    { "BITE left of the content", 576, 262, { 5, 230 }, 0, all16, None, 0 },
    { "SHAPE row top", 576, 262, { 100, 236 }, 0, all16, ShapeRow, 2 },
    { "SHAPE over the STRIKES zone", 576, 262, { 100, 248.9f }, 0, all16, ShapeRow, 2 },
    { "SHAPE mark", 576, 262, { 563, 240 }, 0, all16, ShapeLength, 15 },
    { "STRIKES row top", 576, 262, { 100, 249 }, 0, all16, StrikesRow, 2 },
    { "STRIKES zone below the row", 576, 262, { 100, 261.5f }, 2, all16, StrikesRow, 34 },
    { "STRIKES mark", 576, 262, { 563, 255 }, 0, all16, StrikesLength, 15 },
    // No mark is hit where none is drawn, so column 0 of the next page is a step.
    { "length 16 on page 1, EDGE", 576, 262, { 10, 190 }, 1, all16, EdgeLane, 16 },
    { "length 16 on page 1, BITE", 576, 262, { 12, 230 }, 1, all16, BiteLane, 16 },
    { "length 16 on page 1, STRIKES", 576, 262, { 11, 255 }, 1, all16, StrikesRow, 16 },
    { "length 20 on page 1", 576, 262, { 150, 190 }, 1, { 20, 16, 16, 16 }, EdgeLength, 20 },
    { "length 20 on page 0", 576, 262, { 150, 190 }, 0, { 20, 16, 16, 16 }, EdgeLane, 4 },
    { "length 32 on page 2", 576, 262, { 12, 190 }, 2, { 32, 16, 16, 16 }, EdgeLane, 32 },
    { "length 33 on page 2", 576, 262, { 46, 190 }, 2, { 33, 16, 16, 16 }, EdgeLength, 33 },
    { "a page out of range counts as page 3", 576, 262, { 100, 190 }, 7, all16, EdgeLane, 50 },
    { "1000 x 500: y = wheelH", 1000, 500, { 500, 280 }, 0, all16, None, 8 },
    { "1000 x 500: the drawing", 1000, 500, { 500, 279.9f }, 0, all16, Wheel, -1 },
    { "1000 x 500: SHAPE over the STRIKES zone", 1000, 500, { 500, 483 }, 0, all16, ShapeRow, 8 },
    { "1000 x 500: STRIKES", 1000, 500, { 500, 487 }, 0, all16, StrikesRow, 8 },
    { "1000 x 500: STRIKES zone cut at H", 1000, 500, { 500, 499.9f }, 0, all16, StrikesRow, 8 },
    { "1000 x 500: tab 3", 1000, 500, { 8 + 3 * 246.5f, 282 }, 0, all16, PageTab, 3 },
    { "20 x 100: no EDGE lane", 20, 100, { 15, 76 }, 0, all16, None, 0 },
    { "20 x 100: every point is column 0", 20, 100, { 19, 80 }, 2, all16, None, 32 },
    { "20 x 200: the EDGE lane", 20, 200, { 15, 150 }, 0, all16, EdgeLane, 0 },
    { "20 x 200: the mark at x 10", 20, 200, { 12, 150 }, 0, all16, EdgeLength, 0 },
};

class Zones : public ::testing::TestWithParam<ZoneCase> {};
} // namespace

TEST_P (Zones, APointFallsOnOneZone)
{
    const auto& c = GetParam();
    // No row expects 99, so a path through zoneAt that leaves the index unwritten fails the second
    // check.
    int index = 99;
    EXPECT_EQ (zoneAt (Geometry::of (c.w, c.h), c.page, c.lengths, c.p, index), c.zone) << c.what;
    EXPECT_EQ (index, c.index) << c.what;
}

INSTANTIATE_TEST_SUITE_P (WheelGeometry, Zones, ::testing::ValuesIn (zones));

TEST (WheelGeometry, APointThatIsNotANumberFallsOnNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The start value differs from the expected -1, which proves that zoneAt writes the index even
    // when it finds nothing.
    int index = 7;
    EXPECT_EQ (zoneAt (Geometry::of (576, 262), 0, all16, { nan, 190 }, index), None);
    EXPECT_EQ (index, -1);
    // A NaN height is tried on its own, because x and y go through separate comparisons and each
    // would be false for NaN.
    EXPECT_EQ (zoneAt (Geometry::of (576, 262), 0, all16, { 100, nan }, index), None);
}

TEST (WheelGeometry, TheLengthsComeFromTheRecordHeldToTheirRange)
{
    tolm::vorlanix::EngineView record;
    // An untouched record already carries 16 for all four lanes.
    EXPECT_EQ (lengthsOf (record), (LaneLengths { 16, 16, 16, 16 }));
    // Lengths are held to 1 to 64: 0 and -3 become 1, 65 becomes 64, and 40 passes unchanged.
    record.laneLengths[0] = 0;
    record.laneLengths[1] = 65;
    record.laneLengths[2] = -3;
    record.laneLengths[3] = 40;
    EXPECT_EQ (lengthsOf (record), (LaneLengths { 1, 64, 1, 40 }));
}

TEST (WheelGeometry, TheHelpSpeaksOfShardsInGlass)
{
    // The two bytes are the UTF-8 form of the middle dot U+00B7, so they must be decoded with
    // fromUTF8 to become one character. Each hex escape ends at the character after it because
    // neither a backslash nor a space is a hex digit.
    const auto dot = juce::String::fromUTF8 ("  \xc2\xb7  ");
    EXPECT_EQ (hint (EdgeLane, false), "DRAW ACROSS THE STEPS: EDGE" + dot + "WITH OPTION: BITE");
    EXPECT_EQ (hint (EdgeLane, true), "DRAW ACROSS THE SHARDS: EACH ONE'S CUT" + dot + "WITH OPTION: ITS RES");
    EXPECT_EQ (hint (BiteLane, false), "DRAW ACROSS: BITE (HOW HARD EACH STEP PRESSES)");
    EXPECT_EQ (hint (BiteLane, true), "DRAW ACROSS: RES (HOW EACH SHARD RINGS)");
    EXPECT_EQ (hint (ShapeRow, false), "CLICK: THE STEP'S SHAPE (HONE POINT BLADE STROP NICK, A E I O U)");
    EXPECT_EQ (hint (ShapeRow, true), "CLICK: THE SHARD'S SHAPE (LP BP HP NOTCH PEAK, A E I O U)");
    EXPECT_EQ (hint (PageTab, true),
               "CLICK: SHOW THAT PAGE OF 16 (A LANE RUNS UP TO 64)" + dot + "DOUBLE-CLICK: FOLLOW THE PLAYING PAGE");
    EXPECT_TRUE (hint (PageTab, true).containsChar (0xb7));

    // These zones read the same in both engines, so a hint that comes to depend on the engine has
    // to leave this list and get its own pair of checks.
    const Zone same[] = { PageTab, StrikesRow, EdgeLength, BiteLength, ShapeLength, StrikesLength };
    for (const auto zone : same)
        EXPECT_EQ (hint (zone, false), hint (zone, true)) << (int) zone;
    EXPECT_EQ (hint (StrikesRow, false), "CLICK: HOW MANY TIMES THE STEP STRIKES");
    EXPECT_EQ (hint (StrikesLength, false), "DRAG: STRIKES LENGTH");
    // An empty hint is the expected answer where a click or drag has no lane, row, tab or mark to
    // act on.
    EXPECT_TRUE (hint (None, false).isEmpty());
    EXPECT_TRUE (hint (Wheel, true).isEmpty());
}

TEST (WheelGeometry, EachZoneHasItsCursor)
{
    using C = juce::MouseCursor;
    // The cursor follows the gesture: a hand where one clicks, a crosshair where one draws across
    // steps, and the resize arrows where a length mark is dragged.
    struct { Zone zone; C::StandardCursorType cursor; } cases[] = {
        { None, C::NormalCursor }, { PageTab, C::PointingHandCursor }, { ShapeRow, C::PointingHandCursor },
        { StrikesRow, C::PointingHandCursor }, { EdgeLane, C::CrosshairCursor }, { BiteLane, C::CrosshairCursor },
        { EdgeLength, C::LeftRightResizeCursor }, { StrikesLength, C::LeftRightResizeCursor },
    };
    for (const auto& c : cases)
        EXPECT_EQ (cursorOf (c.zone), c.cursor) << (int) c.zone;
}
