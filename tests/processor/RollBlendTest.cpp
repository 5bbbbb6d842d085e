/*
 * Checks how a drawn roll is mixed with the current values. drawRoll fills a record with a from
 * value, a to value and a threshold per row, and blendRoll turns that record, the values held now
 * and an amount into the resulting values. Stepped rows switch at their threshold while the others
 * slide along the knob range. blendRoll can also rewrite the record, so tests that need the
 * original draw copy it first.
 */
#include "RollRig.h"

#include <gtest/gtest.h>

#include <limits>

using namespace tolm::vorlanix;
using tolm::test::everyPart;
using tolm::test::isStepped;
using tolm::test::knobRangeOf;
using tolm::test::rollOnce;
using tolm::test::scatteredValues;

TEST (RollBlend, AtHalfAmountSteppedRowsFollowTheirThresholdsAndRealRowsMeetHalfway)
{
    // Tallies of the three outcomes, so the test can't pass because one of them hardly ever
    // occurred.
    int switched = 0, held = 0, blended = 0;
    for (juce::int64 seed = 1; seed <= 40; ++seed)
    {
        const ParamValues current = scatteredValues (seed);
        const auto r = rollOnce (current, everyPart(), 0.5f, seed);
        const auto& record = r.record;
        for (int i = 0; i < kNumParams; ++i)
        {
            const size_t n = (size_t) i;
            // A row with equal ends has nothing to blend and must come out exact, so it is left
            // out of the tallies.
            if (record.from[n] == record.to[n])
            {
                ASSERT_EQ (r.out[n], record.to[n]);
                continue;
            }
            if (isStepped (i))
            {
                // Strictly below: at amount 0.5 a threshold of 0.49 switches and one of 0.5 holds.
                const bool switches = record.thresholds[n] < 0.5f;
                ASSERT_EQ (r.out[n], switches ? record.to[n] : record.from[n]) << getParamSpec (i).id;
                (switches ? switched : held) += 1;
            }
            else
            {
                // Halfway is measured in knob position, not in the value itself: positions 0.2 and
                // 0.8 meet at 0.5, which on a skewed range isn't the mean of the two values.
                const auto range = knobRangeOf (i);
                const float halfway = 0.5f * (range.convertTo0to1 (record.from[n]) + range.convertTo0to1 (record.to[n]));
                ASSERT_NEAR (range.convertTo0to1 (r.out[n]), halfway, 1e-5f) << getParamSpec (i).id;
                ++blended;
            }
        }
    }
    EXPECT_GT (switched, 1000);
    EXPECT_GT (held, 1000);
    EXPECT_GT (blended, 1000);
}

TEST (RollBlend, AmountIsClampedAndNotANumberMovesNothing)
{
    const ParamValues current = scatteredValues (8);
    // An amount outside 0 to 1, or NaN, paired with the valid amount that must give the same
    // result.
    struct Case { float amount; float sameAs; };
    const Case cases[] = {
        { 1.5f, 1.0f }, { 1000.0f, 1.0f }, { -0.5f, 0.0f }, { std::numeric_limits<float>::quiet_NaN(), 0.0f },
    };
    for (const auto& c : cases)
    {
        // The same seed each time gives every case the same draw. The record is copied before the
        // first blend, so both blends start from identical data.
        juce::Random generator (31);
        auto record = drawRoll (current, everyPart(), 0.6f, generator);
        auto copy = record;
        const auto got = blendRoll (record, current, c.amount);
        const auto expected = blendRoll (copy, current, c.sameAs);
        for (size_t i = 0; i < (size_t) kNumParams; ++i)
            ASSERT_EQ (got[i], expected[i]) << c.amount << " row " << i;
    }

    // The cases only show that NaN acts like 0; this shows that the result is then the from value
    // in every row.
    juce::Random generator (31);
    auto record = drawRoll (current, everyPart(), 0.6f, generator);
    const auto none = blendRoll (record, current, std::numeric_limits<float>::quiet_NaN());
    for (size_t i = 0; i < (size_t) kNumParams; ++i)
        ASSERT_EQ (none[i], record.from[i]);
}

TEST (RollBlend, RowsMovedWhileTheRollRanAreLeftWhereTheyAre)
{
    const ParamValues start = scatteredValues (12);
    juce::Random generator (5);
    auto record = drawRoll (start, everyPart(), 1.0f, generator);
    // Kept because blendRoll overwrites from and to for moved rows.
    const auto drawn = record;

    // What the audio thread (say, a MIDI controller) did meanwhile.
    ParamValues now = start;
    struct Move { int row; float by; bool counts; };
    const Move moves[] = {
        { rows::edge, 100.0f, true },
        { rows::step (laneShape, 3), 0.0f, true }, // set below to another shape
        { rows::lfo (2, 3), 0.0f, true },
        { rows::followAmount, 0.00001f, true },
        { rows::spin, 0.0000005f, false }, // within the tolerance: not a move
    };
    // Stepped rows need a different whole value whatever the start was: 0 becomes 1 and anything
    // else 0, and for the LFO row 4 becomes 5 and anything else 4. Their 0.0 in the table then
    // adds nothing.
    now[(size_t) rows::step (laneShape, 3)] = start[(size_t) rows::step (laneShape, 3)] == 0.0f ? 1.0f : 0.0f;
    now[(size_t) rows::lfo (2, 3)] = start[(size_t) rows::lfo (2, 3)] == 4.0f ? 5.0f : 4.0f;
    for (const auto& m : moves)
        now[(size_t) m.row] += m.by;

    // At full amount an unmoved row lands exactly on its to value, so the two kinds of row are
    // easy to tell apart.
    const auto out = blendRoll (record, now, 1.0f);
    for (int i = 0; i < kNumParams; ++i)
    {
        const size_t n = (size_t) i;
        const auto* move = std::find_if (std::begin (moves), std::end (moves), [i] (const Move& m) { return m.row == i; });
        // spin is in the table but doesn't count as moved, so it must still reach its drawn value.
        const bool moved = move != std::end (moves) && move->counts;
        if (moved)
        {
            EXPECT_EQ (out[n], now[n]) << getParamSpec (i).id;
            // With both ends set to the present value, a later blend of this record leaves the row
            // there at any amount.
            EXPECT_EQ (record.from[n], now[n]);
            EXPECT_EQ (record.to[n], now[n]);
        }
        else
        {
            EXPECT_EQ (out[n], drawn.to[n]) << getParamSpec (i).id;
        }
    }
    // The moved rows were drawn to something else, so leaving them alone is visible.
    for (const auto& m : moves)
        EXPECT_NE (drawn.to[(size_t) m.row], now[(size_t) m.row]) << getParamSpec (m.row).id;
}

TEST (RollBlend, ARowThatIsNotANumberIsLeftAsItIs)
{
    const ParamValues start = scatteredValues (21);
    for (int row : { rows::glide, rows::stone, rows::step (laneEdge, 9) })
    {
        juce::Random generator (6);
        auto record = drawRoll (start, everyPart(), 0.5f, generator);
        ParamValues now = start;
        // NaN compares false with everything, so a plain difference test wouldn't see this row as
        // moved.
        now[(size_t) row] = std::numeric_limits<float>::quiet_NaN();
        const auto out = blendRoll (record, now, 0.5f);
        // NaN isn't equal to itself, so this can't be an EXPECT_EQ with now.
        EXPECT_TRUE (std::isnan (out[(size_t) row])) << getParamSpec (row).id << " " << out[(size_t) row];
    }
}

