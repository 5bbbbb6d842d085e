/*
 * Checks the mapping between a parameter's value and its 0..1 position, both ways, against a JUCE
 * range built from the same minimum, maximum and centre. The first two tests pin down which rows
 * are skewed and how strongly. The others compare real-valued rows with JUCE and try the ends,
 * values beyond them and NaN.
 */
#include "engine/ParamTable.h"
#include "engine/Rows.h"
#include "engine/Skew.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <gtest/gtest.h>

using namespace tolm::vorlanix;

namespace
{
    // JUCE's own skewed range, set up from the centre, as an independent oracle.
    juce::NormalisableRange<float> oracleFor (const ParamSpec& p)
    {
        juce::NormalisableRange<float> r (p.minValue, p.maxValue);
        // The skew is log 0.5 over the log of the centre's share of the range, which has no usable
        // result at a share of 0 or 1. Such a range stays linear.
        if (p.minValue < p.centre && p.centre < p.maxValue)
            r.setSkewForCentre (p.centre);
        return r;
    }
} // namespace

TEST (Skew, TheEightSkewedRowsHaveTheirExponents)
{
    struct Case { int row; double skew; };
    // EDGE runs from 60 to 12000, so 0.295099 puts its centre near 1200: (1200 - 60) / 11940 =
    // 0.0955, and 0.0955 to that power is 0.5. An exponent above 1 means a centre above the
    // middle.
    const Case cases[] = {
        { rows::edge, 0.295099 },         { rows::followAttack, 0.264392 }, { rows::followRelease, 0.295099 },
        { rows::keep, 0.441885 },         { rows::lowCut, 0.343139 },       { rows::highCut, 0.519211 },
        { rows::tempo, 0.660252 },        { rows::output, 1.709512 },
    };
    for (const auto& c : cases)
    {
        const auto& p = getParamSpec (c.row);
        EXPECT_NEAR (skewOf (p), c.skew, 2e-6) << p.id;
        EXPECT_NEAR (positionOf (p, p.centre), 0.5f, 1e-5f) << p.id;
    }

    // Counted over the whole table, so a ninth skewed row fails even though the cases above do not
    // name it.
    int skewed = 0;
    for (int i = 0; i < kNumParams; ++i)
        skewed += skewOf (getParamSpec (i)) != 1.0f ? 1 : 0;
    EXPECT_EQ (skewed, 8);
}

TEST (Skew, CentreOfZeroInTheMiddleOfTheRangeIsLinear)
{
    for (int row : { rows::followAmount, rows::fineOffset, rows::voiceSize, rows::kick,
                     rows::lfo (1, 4), rows::lfo (2, 4), rows::lfo (3, 4) })
        EXPECT_EQ (skewOf (getParamSpec (row)), 1.0f) << getParamSpec (row).id;
}

TEST (Skew, PositionsAgreeWithJuceRangeBothWays)
{
    const float fractions[] = { 0.0f, 0.001f, 0.05f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 0.999f, 1.0f };
    for (int i = 0; i < kNumParams; ++i)
    {
        const auto& p = getParamSpec (i);
        if (p.kind != kindReal)
            continue;
        const auto oracle = oracleFor (p);
        for (float f : fractions)
        {
            // f serves as a share of the range here and as a position below: for EDGE, 0.5 gives
            // the value 6030 at position 0.815, but position 0.5 gives about 1200.
            const float v = p.minValue + f * (p.maxValue - p.minValue);
            const float pos = positionOf (p, v);
            EXPECT_NEAR (pos, oracle.convertTo0to1 (v), 2e-5f) << p.id << " at " << v;
            EXPECT_NEAR (valueAtPosition (p, f), oracle.convertFrom0to1 (f),
                         2e-5f * (p.maxValue - p.minValue)) << p.id << " at position " << f;
            EXPECT_NEAR (valueAtPosition (p, pos), v, 2e-5f * (p.maxValue - p.minValue)) << p.id;
        }
    }
}

TEST (Skew, EdgesAndOutOfRangeValues)
{
    const auto& edge = getParamSpec (rows::edge);
    EXPECT_FLOAT_EQ (positionOf (edge, 60.0f), 0.0f);
    EXPECT_FLOAT_EQ (positionOf (edge, 12000.0f), 1.0f);
    // Values beyond an end read as that end, and NaN reads as the minimum, in both directions.
    EXPECT_FLOAT_EQ (positionOf (edge, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ (positionOf (edge, 1.0e9f), 1.0f);
    EXPECT_FLOAT_EQ (positionOf (edge, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_FLOAT_EQ (valueAtPosition (edge, -1.0f), 60.0f);
    EXPECT_FLOAT_EQ (valueAtPosition (edge, 2.0f), 12000.0f);
    EXPECT_FLOAT_EQ (valueAtPosition (edge, std::numeric_limits<float>::quiet_NaN()), 60.0f);

    const auto& out = getParamSpec (rows::output);
    EXPECT_NEAR (positionOf (out, 0.0f), 0.5f, 1e-6f);
    EXPECT_NEAR (valueAtPosition (out, 0.5f), 0.0f, 1e-4f);

    const auto& mix = getParamSpec (rows::mix);
    EXPECT_FLOAT_EQ (positionOf (mix, 0.3f), 0.3f);
}
