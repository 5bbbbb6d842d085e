/*
 * Pins down two functions: lfoValue, which turns a wave, a phase in cycles and a seed into a value
 * from -1 to 1, and getLfoRateBeats, which turns a rate choice and a time signature's numerator
 * into a length in beats. Tables of known results come first for each; the other tests cover
 * clamped wave indices, drift's continuity, unusable phases and the output range.
 */
#include "engine/Lfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tolm::vorlanix;

TEST (Lfo, WavesAtKnownPhases)
{
    struct Case { int wave; double phase; int seed; float value; };
    // Only the fraction of the phase shapes the plain waves, and it is taken downwards: -0.75 lies
    // 0.25 into its cycle, so the sine gives 1 there. The random wave holds one value per whole
    // cycle, the same at 0.0 and 0.99 and a new one at 1.0. Drift moves from one such value to the
    // next: at 0.5 it is halfway between 0.23315787 and 0.75010502, which is 0.49163145. Phases
    // near 1.0e12 need a cycle number wider than 32 bits.
    const Case cases[] = {
        { waveSine, 0.25, 0, 1.0f },          { waveSine, 0.0, 0, 0.0f },         { waveSine, 0.75, 0, -1.0f },
        { waveSine, 2.25, 0, 1.0f },          { waveSine, -0.75, 0, 1.0f },
        { waveTriangle, 0.0, 0, 0.0f },       { waveTriangle, 0.25, 0, 1.0f },    { waveTriangle, 0.5, 0, 0.0f },
        { waveTriangle, 0.75, 0, -1.0f },     { waveTriangle, 0.125, 0, 0.5f },   { waveTriangle, 2.25, 0, 1.0f },
        { waveTriangle, -0.75, 0, 1.0f },
        { waveSquare, 0.0, 0, 1.0f },         { waveSquare, 0.4999, 0, 1.0f },    { waveSquare, 0.5, 0, -1.0f },
        { waveSquare, -0.25, 0, -1.0f },      { waveSquare, 3.25, 0, 1.0f },
        { waveSaw, 0.0, 0, 1.0f },            { waveSaw, 0.5, 0, 0.0f },          { waveSaw, 0.25, 0, 0.5f },
        { waveSaw, 2.25, 0, 0.5f },           { waveSaw, -0.75, 0, 0.5f },
        { waveRamp, 0.0, 0, -1.0f },          { waveRamp, 0.75, 0, 0.5f },        { waveRamp, 2.25, 0, -0.5f },
        { waveRamp, -0.75, 0, -0.5f },
        // The random waves: a SplitMix64 round of the cycle and the seed.
        { waveRandom, 0.0, 7919, 0.23315787f },  { waveRandom, 0.99, 7919, 0.23315787f },
        { waveRandom, 1.0, 7919, 0.75010502f },  { waveRandom, 1.5, 7919, 0.75010502f },
        { waveRandom, 0.5, 15838, 0.32905221f }, { waveRandom, 0.5, 23757, 0.56734812f },
        { waveRandom, -0.5, 7919, 0.18183780f }, { waveRandom, -1.5, 15838, 0.22641218f },
        { waveRandom, 1000000.5, 7919, -0.75894606f }, { waveRandom, 1.0e12 + 0.5, 23757, 0.62221062f },
        { waveDrift, 0.0, 7919, 0.23315787f },   { waveDrift, 0.5, 7919, 0.49163145f },
        { waveDrift, -0.5, 7919, 0.20749784f },  { waveDrift, 1.0e12 + 0.25, 23757, 0.42512807f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (lfoValue (c.wave, c.phase, c.seed), c.value, 2e-6f)
            << "wave " << c.wave << " phase " << c.phase << " seed " << c.seed;
}

TEST (Lfo, WaveIndexIsClamped)
{
    // An index below the range gives the sine and one above it gives drift.
    EXPECT_EQ (lfoValue (-3, 0.25, 7919), lfoValue (waveSine, 0.25, 7919));
    EXPECT_EQ (lfoValue (9, 0.3, 7919), lfoValue (waveDrift, 0.3, 7919));
}

TEST (Lfo, DriftEndsAtTheNextCyclesRandomValue)
{
    // Without this, drift would jump at each cycle boundary; -3.0 checks the same for negative
    // cycles.
    for (double cycle : { -3.0, 0.0, 5.0 })
        EXPECT_NEAR (lfoValue (waveDrift, cycle + 0.999999, 7919), lfoValue (waveRandom, cycle + 1.0, 7919), 1e-4f);
}

TEST (Lfo, PhasesThatAreNotFiniteOrTooLargeReadAsZero)
{
    // 1.0e300 is finite, but its cycle number fits no 64-bit integer.
    const double bad[] = { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(), 1.0e300, -1.0e300 };
    for (int wave = 0; wave <= 6; ++wave)
        for (double phase : bad)
        {
            const float v = lfoValue (wave, phase, 23757);
            EXPECT_TRUE (std::isfinite (v));
            EXPECT_EQ (v, lfoValue (wave, 0.0, 23757)) << "wave " << wave << " phase " << phase;
        }
}

TEST (Lfo, ValuesStayWithinMinusOneAndOne)
{
    // A step of 0.0371 does not divide a cycle evenly, so the 40 cycles are sampled at shifting
    // places.
    for (int wave = 0; wave <= 6; ++wave)
        for (double phase = -20.0; phase < 20.0; phase += 0.0371)
        {
            const float v = lfoValue (wave, phase, 15838);
            EXPECT_GE (v, -1.0f);
            EXPECT_LE (v, 1.0f);
        }
}

TEST (Lfo, RateLengthsInBeats)
{
    struct Case { int choice, numerator; double beats; };
    // From choice 7 on the lengths are whole bars of 1, 2, 4, 8 and 16, times the numerator:
    // choice 11 in 7 is 16 x 7 = 112 beats. Choices outside 0 to 11 take the nearest end, so 99 in
    // 3 is 16 x 3 = 48, and a numerator below 1 counts as 1.
    const Case cases[] = {
        { 0, 4, 0.125 }, { 1, 4, 0.25 }, { 2, 4, 1.0 / 3.0 }, { 3, 4, 0.5 }, { 4, 4, 2.0 / 3.0 },
        { 5, 4, 1.0 },   { 6, 4, 2.0 },  { 7, 4, 4.0 },       { 8, 4, 8.0 }, { 8, 3, 6.0 },
        { 9, 4, 16.0 },  { 10, 4, 32.0 }, { 11, 4, 64.0 },    { 11, 7, 112.0 },
        { 12, 4, 64.0 }, { 99, 3, 48.0 }, { -1, 4, 0.125 },   { 7, 0, 1.0 }, { 7, -5, 1.0 },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ (getLfoRateBeats (c.choice, c.numerator), c.beats) << c.choice << " / " << c.numerator;
}
