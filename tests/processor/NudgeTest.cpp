/*
 * Checks nudge against a second calculation of the same move: the value is turned into knob
 * travel, shifted by one random draw scaled by the reach, clamped to the travel and turned back.
 * The first test rebuilds the result from a copy of the generator, so nudge must use up exactly
 * one draw. The later tests look at what follows from that rule: how far many draws spread, whole
 * results on stepped rows, and odd inputs giving the same result as an ordinary input they stand
 * for.
 */
#include "RollRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using namespace tolm::vorlanix;
using tolm::test::isStepped;
using tolm::test::knobRangeOf;

TEST (Nudge, MovesTheKnobPositionByItsDraw)
{
    // Skewed, linear and whole-number rows, from the ends and from inside, at several reaches.
    struct Case { int row; float value; float reach; juce::int64 seed; };
    const Case cases[] = {
        { rows::edge, 1200.0f, 1.0f, 1 },        { rows::edge, 60.0f, 0.0f, 2 },
        { rows::keep, 300.0f, 0.7f, 3 },         { rows::highCut, 20000.0f, 0.7f, 4 },
        { rows::output, -6.0f, 0.3f, 5 },        { rows::followAttack, 0.5f, 1.0f, 6 },
        { rows::glide, 0.4f, 1.0f, 7 },          { rows::kick, -0.2f, 0.5f, 8 },
        { rows::voiceSize, 0.9f, 0.6f, 9 },      { rows::fineLag, 7.0f, 1.0f, 10 },
        { rows::step (laneStrikes, 3), 2.0f, 0.0f, 11 }, { rows::shift, 63.0f, 1.0f, 12 },
        { rows::rate, 4.0f, 0.5f, 13 },          { rows::followOn, 0.0f, 1.0f, 14 },
    };
    for (const auto& c : cases)
    {
        for (juce::int64 k = 0; k < 50; ++k)
        {
            juce::Random generator (c.seed * 1000 + k);
            // Copied before nudge runs, so u below is the draw that nudge will take from the
            // original.
            juce::Random copy = generator;
            const float u = copy.nextFloat();

            const auto range = knobRangeOf (c.row);
            // The draw is spread over -1 to 1 and scaled by 0.12 at reach 0 up to 1.0 at reach 1.
            // EDGE at its minimum of 60 with reach 0 and u = 0.75 moves from travel 0 to 0.12 *
            // 0.5 = 0.06.
            const float q = juce::jlimit (0.0f, 1.0f, range.convertTo0to1 (c.value) + (0.12f + 0.88f * c.reach) * (2.0f * u - 1.0f));
            float expected = range.convertFrom0to1 (q);
            if (isStepped (c.row))
                expected = std::round (expected);

            const float got = nudge (c.value, c.row, c.reach, generator);
            const float span = range.end - range.start;
            // The tolerance grows with the row's range, since one travel error is far larger in Hz
            // than in a 0 to 1 row.
            EXPECT_NEAR (got, expected, 2e-5f * span) << getParamSpec (c.row).id << " u " << u;
            EXPECT_EQ (generator.nextInt(), copy.nextInt()) << "one draw per nudge";
        }
    }
}

TEST (Nudge, ReachSetsHowFarItMayGo)
{
    // From mid-travel of a skewed row; a move longer than half the travel reaches both ends.
    const int row = rows::edge;
    const auto& p = getParamSpec (row);
    const float middle = p.centre;
    for (float reach : { 0.0f, 0.25f, 0.5f, 1.0f })
    {
        // Reach 0.25 gives 0.34, which stays inside the half travel on either side of the middle.
        // Reach 0.5 gives 0.56, so the outermost draws are clamped to the ends.
        const float span = 0.12f + 0.88f * reach;
        juce::Random generator (42);
        float largest = 0.0f;
        bool hitBottom = false, hitTop = false;
        for (int n = 0; n < 4000; ++n)
        {
            const float v = nudge (middle, row, reach, generator);
            ASSERT_GE (v, p.minValue);
            ASSERT_LE (v, p.maxValue);
            largest = std::max (largest, std::abs (knobRangeOf (row).convertTo0to1 (v) - 0.5f));
            // Exact equality works because a clamped move lands on the end value itself.
            hitBottom = hitBottom || v == p.minValue;
            hitTop = hitTop || v == p.maxValue;
        }
        EXPECT_LE (largest, std::min (span, 0.5f) + 1e-5f) << reach;
        EXPECT_GE (largest, 0.97f * std::min (span, 0.5f)) << reach;
        EXPECT_EQ (hitBottom, span > 0.5f) << reach;
        EXPECT_EQ (hitTop, span > 0.5f) << reach;
    }
}

TEST (Nudge, SteppedRowsComeBackWholeAndInRange)
{
    juce::Random generator (7);
    int changed = 0;
    for (int row = 0; row < kNumParams; ++row)
    {
        if (! isStepped (row))
            continue;
        const auto& p = getParamSpec (row);
        for (int n = 0; n < 40; ++n)
        {
            // Rounded first, so a difference from start further down means a move of at least one
            // whole step.
            const float start = std::round (p.minValue + (p.maxValue - p.minValue) * generator.nextFloat());
            const float v = nudge (start, row, generator.nextFloat(), generator);
            ASSERT_EQ (v, std::round (v)) << p.id;
            ASSERT_GE (v, p.minValue) << p.id;
            ASSERT_LE (v, p.maxValue) << p.id;
            changed += v != start ? 1 : 0;
        }
    }
    EXPECT_GT (changed, 1000);
}

TEST (Nudge, OddInputsHaveDefinedResults)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case { float value; int row; float sameAsValue; int sameAsRow; };
    const Case cases[] = {
        { nan, rows::edge, 60.0f, rows::edge },         // not a number counts as the minimum
        { -inf, rows::keep, 20.0f, rows::keep },
        { inf, rows::keep, 500.0f, rows::keep },
        { 99999.0f, rows::edge, 12000.0f, rows::edge }, // out of range counts as the nearest end
        { 0.5f, -7, 0.5f, 0 },                          // rows outside the table are clamped to it
        { 0.5f, 999, 0.5f, kNumParams - 1 },
    };
    for (const auto& c : cases)
    {
        for (juce::int64 seed = 1; seed <= 20; ++seed)
        {
            juce::Random a (seed), b (seed);
            const float got = nudge (c.value, c.row, 0.4f, a);
            EXPECT_TRUE (std::isfinite (got));
            EXPECT_EQ (got, nudge (c.sameAsValue, c.sameAsRow, 0.4f, b)) << c.value << " row " << c.row;
        }
    }
}
