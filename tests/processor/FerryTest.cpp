#include "FerryRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

using namespace tolm::vaiven;
using tolm::test::FerryRig;
using tolm::test::valuesWith;
using tolm::vorlanix::getParamSpec;
using tolm::vorlanix::kNumParams;
using tolm::vorlanix::ParamValues;
namespace rows = tolm::vorlanix::rows;

namespace
{
    // Three shores that differ on a switched row (STONE), a linear blended row (BITE), a
    // row that stays on the knobs (MIX) and a whole-number row (EDGE LENGTH).
    const ParamValues knobsSet = valuesWith ({ { rows::stone, 0 }, { rows::bite, 0.2f }, { rows::mix, 0.9f },
                                               { rows::edgeLength, 16 } });
    const ParamValues shoreB = valuesWith ({ { rows::stone, 1 }, { rows::bite, 0.6f }, { rows::mix, 0.1f },
                                             { rows::edgeLength, 37 } });
    const ParamValues shoreC = valuesWith ({ { rows::stone, 2 }, { rows::bite, 1.0f }, { rows::mix, 0.3f },
                                             { rows::edgeLength, 64 } });

    void useKnobs (FerryRig& rig, const ParamValues& values)
    {
        for (int i = 0; i < kNumParams; ++i)
            if (crossingKindOf (i) != staysOnKnobs)
                rig.knobs[(size_t) i] = values[(size_t) i];
    }

    // Values anywhere in each row's range, whole numbers where the row has them.
    ParamValues scatteredValues (unsigned seed)
    {
        std::mt19937 random (seed);
        std::uniform_real_distribution<float> u (0.0f, 1.0f);
        ParamValues v {};
        for (int i = 0; i < kNumParams; ++i)
        {
            const auto& p = getParamSpec (i);
            const float x = p.minValue + (p.maxValue - p.minValue) * u (random);
            v[(size_t) i] = p.kind == tolm::vorlanix::kindReal ? x : std::round (x);
        }
        return v;
    }
} // namespace

TEST (Ferry, OffFollowsTheKnobsAndLeavesTheValuesAlone)
{
    FerryRig rig;
    rig.store (1, shoreB);
    rig.knobs[rows::vaivenOn] = 0.0f;
    rig.knobs[rows::vaivenCrossing] = 4.0f;

    struct Case { float position, x, y; float heardPosition, heardX, heardY; };
    const Case cases[] = {
        { 0.7f, 0.2f, 0.9f, 0.7f, 0.2f, 0.9f },
        { 1.7f, -0.5f, 3.0f, 1.0f, 0.0f, 1.0f },
        { std::numeric_limits<float>::quiet_NaN(), 0.5f, 0.5f, 0.0f, 0.5f, 0.5f },
    };
    for (const auto& c : cases)
    {
        rig.knobs[rows::vaivenPos] = c.position;
        rig.knobs[rows::vaivenPadX] = c.x;
        rig.knobs[rows::vaivenPadY] = c.y;
        rig.engineA.fill (-1.0f);
        rig.engineB.fill (-1.0f);
        const auto result = rig.run();

        EXPECT_FALSE (result.on);
        EXPECT_EQ (result.share, 0.0f);
        EXPECT_EQ (rig.ferry.position, c.heardPosition);
        EXPECT_EQ (rig.ferry.heardPosition.load(), c.heardPosition);
        EXPECT_EQ (rig.ferry.heardPuck[0].load(), c.heardX);
        EXPECT_EQ (rig.ferry.heardPuck[1].load(), c.heardY);
        for (size_t i = 0; i < (size_t) kNumParams; ++i)
        {
            ASSERT_TRUE (std::memcmp (&rig.engineA[i], &rig.knobs[i], sizeof (float)) == 0) << i;
            ASSERT_TRUE (std::memcmp (&rig.engineB[i], &rig.knobs[i], sizeof (float)) == 0) << i;
        }
    }

    // Nothing was taken over while off.
    EXPECT_FALSE (rig.ferry.aboardHas[1]);
}

TEST (Ferry, TurnedOnItStartsWhereTheKnobsPoint)
{
    FerryRig rig;
    rig.knobs[rows::vaivenCrossing] = 8.0f; // 16 BARS: any crossing would be slow and visible
    rig.knobs[rows::vaivenOn] = 0.0f;
    rig.knobs[rows::vaivenPos] = 0.7f;
    rig.run();

    rig.knobs[rows::vaivenOn] = 1.0f;
    EXPECT_TRUE (rig.run().on);
    EXPECT_EQ (rig.ferry.position, 0.7f);
    EXPECT_EQ (rig.ferry.heardPosition.load(), 0.7f);
}

TEST (Ferry, WithoutShoresBothEnginesGetTheKnobsExactly)
{
    // Every shore stands for the knobs, so VAIVÉN on must change no value by a single bit,
    // on the line and on the square, wherever the ferry is.
    struct Where { bool square; float position, x, y; int route; };
    const Where places[] = {
        { false, 0.0f, 0, 0, 0 },      { false, 0.37f, 0, 0, 2 },     { false, 1.0f, 0, 0, 6 },
        { false, 0.5f, 0, 0, 1 },      { true, 0, 0.5f, 0.5f, 0 },    { true, 0, 0.13f, 0.92f, 0 },
        { true, 0, 1.0f, 1.0f, 3 },
    };
    for (unsigned seed = 1; seed <= 3; ++seed)
        for (const auto& w : places)
        {
            FerryRig rig;
            rig.store (2, shoreC);
            rig.empty (2); // stored once and emptied again
            useKnobs (rig, scatteredValues (seed));
            rig.knobs[rows::vaivenPad] = w.square ? 1.0f : 0.0f;
            rig.knobs[rows::vaivenPos] = w.position;
            rig.knobs[rows::vaivenPadX] = w.x;
            rig.knobs[rows::vaivenPadY] = w.y;
            rig.knobs[rows::vaivenRoute] = (float) w.route;

            EXPECT_TRUE (rig.run().on);
            for (size_t i = 0; i < (size_t) kNumParams; ++i)
            {
                ASSERT_TRUE (std::memcmp (&rig.engineA[i], &rig.knobs[i], sizeof (float)) == 0)
                    << getParamSpec ((int) i).id << " seed " << seed;
                ASSERT_TRUE (std::memcmp (&rig.engineB[i], &rig.knobs[i], sizeof (float)) == 0)
                    << getParamSpec ((int) i).id << " seed " << seed;
            }
        }
}

TEST (Ferry, LineOfThreeShoresSwapsEnginesOnTheSecondLeg)
{
    FerryRig rig;
    useKnobs (rig, knobsSet);
    rig.knobs[rows::mix] = 0.9f;
    rig.knobs[rows::vaivenRoute] = 1.0f; // "3 SHORES"
    rig.store (1, shoreB);
    rig.store (2, shoreC);

    // Engine A plays A then C, engine B plays B on both legs: it reaches B with share 1
    // and keeps playing it when the second leg starts.
    struct Case { float position; float stoneA, stoneB; float bite; float share; };
    const Case cases[] = {
        { 0.0f, 0, 1, 0.2f, 0.0f },     { 0.25f, 0, 1, 0.4f, 0.5f },    { 0.4999f, 0, 1, 0.59992f, 0.9998f },
        { 0.5f, 2, 1, 0.6f, 1.0f },     { 0.5001f, 2, 1, 0.60008f, 0.9998f }, { 0.75f, 2, 1, 0.8f, 0.5f },
        { 1.0f, 2, 1, 1.0f, 0.0f },
    };
    for (const auto& c : cases)
    {
        rig.knobs[rows::vaivenPos] = c.position;
        const auto result = rig.run();
        EXPECT_TRUE (result.on);
        EXPECT_NEAR (result.share, c.share, 1e-4f) << c.position;
        EXPECT_EQ (rig.engineA[rows::stone], c.stoneA) << c.position;
        EXPECT_EQ (rig.engineB[rows::stone], c.stoneB) << c.position;
        EXPECT_NEAR (rig.engineA[rows::bite], c.bite, 1e-5f) << c.position;
        EXPECT_NEAR (rig.engineB[rows::bite], c.bite, 1e-5f) << c.position;
        EXPECT_EQ (rig.engineA[rows::mix], 0.9f) << c.position;
        EXPECT_EQ (rig.engineB[rows::mix], 0.9f) << c.position;
        EXPECT_EQ (rig.ferry.heardPosition.load(), c.position);
    }
}

TEST (Ferry, EmptySlotsOnTheRouteStandForTheKnobs)
{
    struct Case { int route; int stored; float position; float stoneA, stoneB; float bite; float share; };
    const Case cases[] = {
        // "3 SHORES" with only B: A, B, then the knobs again, so POSITION 1 sounds like A.
        { 1, 1, 1.0f, 0, 1, 0.2f, 0.0f },
        { 1, 1, 0.5f, 0, 1, 0.6f, 1.0f },
        { 1, 1, 0.75f, 0, 1, 0.4f, 0.5f },
        // "4 SHORES" with only C: A, the knobs, C, the knobs.
        { 2, 2, 0.2f, 0, 0, 0.2f, 0.6f },
        { 2, 2, 0.5f, 2, 0, 0.6f, 0.5f },
        { 2, 2, 0.8f, 2, 0, 0.68f, 0.4f },
        { 2, 2, 1.0f, 2, 0, 0.2f, 1.0f },
        // "2 SHORES" with only C stored: C is off the route, B stands for the knobs.
        { 0, 2, 1.0f, 0, 0, 0.2f, 1.0f },
    };
    for (const auto& c : cases)
    {
        FerryRig rig;
        useKnobs (rig, knobsSet);
        rig.knobs[rows::vaivenRoute] = (float) c.route;
        rig.store (c.stored, c.stored == 1 ? shoreB : shoreC);
        rig.knobs[rows::vaivenPos] = c.position;
        const auto result = rig.run();

        const auto where = ::testing::Message() << "route " << c.route << " stored " << c.stored << " at " << c.position;
        EXPECT_NEAR (result.share, c.share, 1e-5f) << where;
        EXPECT_EQ (rig.engineA[rows::stone], c.stoneA) << where;
        EXPECT_EQ (rig.engineB[rows::stone], c.stoneB) << where;
        EXPECT_NEAR (rig.engineA[rows::bite], c.bite, 1e-5f) << where;
    }

    // At the end of "3 SHORES" with only B, engine A with the whole share plays the knobs
    // on every row, exactly.
    FerryRig rig;
    useKnobs (rig, knobsSet);
    rig.knobs[rows::vaivenRoute] = 1.0f;
    rig.knobs[rows::vaivenPos] = 1.0f;
    rig.store (1, shoreB);
    EXPECT_EQ (rig.run().share, 0.0f);
    for (size_t i = 0; i < (size_t) kNumParams; ++i)
        ASSERT_EQ (rig.engineA[i], rig.knobs[i]) << getParamSpec ((int) i).id;
}

TEST (Ferry, TwoShoresAtPositionOneGiveEngineBShoreB)
{
    FerryRig rig;
    useKnobs (rig, scatteredValues (7));
    const ParamValues b = scatteredValues (8);
    rig.store (1, b);
    rig.knobs[rows::vaivenPos] = 1.0f;
    const auto result = rig.run();

    EXPECT_EQ (result.share, 1.0f);
    for (int i = 0; i < kNumParams; ++i)
    {
        const auto& p = getParamSpec (i);
        const size_t r = (size_t) i;
        switch (crossingKindOf (i))
        {
            case staysOnKnobs:
                EXPECT_EQ (rig.engineB[r], rig.knobs[r]) << p.id;
                EXPECT_EQ (rig.engineA[r], rig.knobs[r]) << p.id;
                break;
            case switches: // whole numbers come back exactly, never a hair below
                EXPECT_EQ (rig.engineB[r], b[r]) << p.id;
                EXPECT_EQ (rig.engineA[r], rig.knobs[r]) << p.id;
                break;
            default:
                EXPECT_NEAR (rig.engineB[r], b[r], 2e-5f * (p.maxValue - p.minValue)) << p.id;
                EXPECT_NEAR (rig.engineA[r], b[r], 2e-5f * (p.maxValue - p.minValue)) << p.id;
                break;
        }
    }
}

TEST (Ferry, BlendingRowsMoveInTheirSkewedPosition)
{
    // Half-way between the two ends of a skewed row is its centre, not the arithmetic mean.
    struct Case { int row; float knob, shore, half; };
    const Case cases[] = {
        { rows::edge, 60.0f, 12000.0f, 1200.0f },
        { rows::followRelease, 10.0f, 2000.0f, 200.0f },
        { rows::bite, 0.0f, 1.0f, 0.5f },
        { rows::step (tolm::vorlanix::laneEdge, 3), 0.2f, 0.4f, 0.3f },
    };
    for (const auto& c : cases)
    {
        FerryRig rig;
        rig.knobs[(size_t) c.row] = c.knob;
        rig.store (1, valuesWith ({ { c.row, c.shore } }));
        rig.knobs[rows::vaivenPos] = 0.5f;
        rig.run();
        const float span = getParamSpec (c.row).maxValue - getParamSpec (c.row).minValue;
        EXPECT_NEAR (rig.engineA[(size_t) c.row], c.half, 2e-5f * span) << getParamSpec (c.row).id;
        EXPECT_NEAR (rig.engineB[(size_t) c.row], c.half, 2e-5f * span) << getParamSpec (c.row).id;
    }
}

TEST (Ferry, CrossingByHandCountsBeatsNotTheSongsBars)
{
    // One leg takes CROSSING beats, a bar being four beats; the song's time signature only
    // tells the test how many beats its bars hold.
    struct Case { int route; int crossing; int barBeats; double bars; float position; };
    const Case cases[] = {
        { 0, 4, 4, 0.5, 0.5f },        { 0, 4, 4, 1.0, 1.0f },        { 0, 4, 3, 1.0, 0.75f },
        { 0, 4, 3, 4.0 / 3.0, 1.0f },  { 2, 4, 4, 1.0, 1.0f / 3.0f }, { 2, 4, 4, 2.25, 0.75f },
        { 2, 4, 4, 3.0, 1.0f },        { 2, 4, 3, 3.0, 0.75f },       { 2, 4, 3, 4.0, 1.0f },
        { 0, 1, 4, 1.0 / 32.0, 0.5f }, { 0, 2, 3, 1.0 / 3.0, 1.0f },  { 6, 5, 4, 3.0, 12.0f / 56.0f },
        { 1, 8, 3, 4.0, 0.09375f },
    };
    for (const auto& c : cases)
    {
        FerryRig rig;
        rig.knobs[rows::vaivenRoute] = (float) c.route;
        rig.knobs[rows::vaivenCrossing] = (float) c.crossing;
        rig.knobs[rows::vaivenPos] = 0.0f;
        rig.run();
        rig.knobs[rows::vaivenPos] = 1.0f;
        rig.runBeats (c.bars * c.barBeats);
        EXPECT_NEAR (rig.ferry.position, c.position, 1e-4f)
            << "route " << c.route << " crossing " << c.crossing << " after " << c.bars << " bars of " << c.barBeats;
        EXPECT_EQ (rig.ferry.heardPosition.load(), rig.ferry.position);
    }

    // Never past the target, and back again at the same pace.
    FerryRig rig;
    rig.knobs[rows::vaivenCrossing] = 2.0f; // 1/4: one beat a leg
    rig.knobs[rows::vaivenPos] = 0.6f;
    rig.runBeats (5.0);
    EXPECT_EQ (rig.ferry.position, 0.6f);
    rig.knobs[rows::vaivenPos] = 0.1f;
    rig.runBeats (0.25);
    EXPECT_NEAR (rig.ferry.position, 0.35f, 1e-5f);
}

TEST (Ferry, CrossingCutIsHeardAtOnce)
{
    FerryRig rig;
    rig.store (1, shoreB);
    for (float p : { 0.8f, 0.1f, 1.0f, 0.0f })
    {
        rig.knobs[rows::vaivenPos] = p;
        const auto result = rig.run (64);
        EXPECT_EQ (rig.ferry.position, p);
        EXPECT_NEAR (result.share, p, 1e-6f);
    }
}

TEST (Ferry, TempoOfTheCrossing)
{
    // One block of 480 samples at 48 kHz is 10 ms; CROSSING "1/4" makes a leg one beat long.
    struct Case { double rawTempo; double sampleRate; int samples; float position; };
    const Case cases[] = {
        { 120.0, 48000.0, 480, 0.02f },     { 0.0, 48000.0, 480, 0.02f },      { -60.0, 48000.0, 480, 0.02f },
        { 10.0, 48000.0, 480, 20.0f / 6000.0f }, { 5000.0, 48000.0, 480, 0.1665f }, { 60.0, 96000.0, 960, 0.01f },
        { std::numeric_limits<double>::quiet_NaN(), 48000.0, 480, 0.02f },
        { 120.0, 0.0, 480, 0.0f },          { 120.0, -1.0, 480, 0.0f },        { 120.0, 48000.0, 0, 0.0f },
        { 120.0, 48000.0, -5, 0.0f },
    };
    for (const auto& c : cases)
    {
        FerryRig rig;
        rig.knobs[rows::vaivenCrossing] = 2.0f;
        rig.knobs[rows::vaivenPos] = 1.0f;
        rig.run (0);
        rig.tempo = c.rawTempo;
        rig.sampleRate = c.sampleRate;
        rig.run (c.samples);
        EXPECT_NEAR (rig.ferry.position, c.position, 1e-6f) << c.rawTempo << " BPM at " << c.sampleRate;
    }
}

TEST (Ferry, TideOnTheLineRunsOnItsOwnClockOrFollowsTheSong)
{
    FerryRig rig;
    rig.knobs[rows::vaivenTide] = 1.0f;
    rig.knobs[rows::vaivenTideShape] = (float) tideRamp;
    rig.knobs[rows::vaivenTideRate] = 2.0f; // "1 BAR": four beats a cycle
    rig.knobs[rows::vaivenCrossing] = 8.0f; // no effect while the tide carries the ferry

    rig.runBeats (1.0); // own clock: a quarter of the cycle
    EXPECT_NEAR (rig.ferry.position, 0.25f, 1e-5f);

    // A host that plays: the song position decides, wherever the tide was.
    rig.host = { 10.0, true, true, true };
    rig.run (512);
    EXPECT_NEAR (rig.ferry.position, 0.5f, 1e-6f); // 10 beats = 2.5 cycles
    EXPECT_NEAR (rig.ferry.heardPosition.load(), 0.5f, 1e-6f);

    // It stops: the tide goes on from its phase at the block tempo.
    rig.host.playing = false;
    rig.runBeats (1.0);
    EXPECT_NEAR (rig.ferry.position, 0.75f, 1e-5f);

    // It plays again: the tide jumps to the song.
    rig.host = { 4.4, true, true, true };
    rig.run (512);
    EXPECT_NEAR (rig.ferry.position, 0.1f, 1e-5f);

    // The standalone application, or a host without a song position, runs its own clock.
    for (const HostPosition own : { HostPosition { 4.4, true, true, false }, HostPosition { 4.4, false, true, true },
                                    HostPosition { std::numeric_limits<double>::quiet_NaN(), true, true, true } })
    {
        const float before = rig.ferry.position;
        rig.host = own;
        rig.runBeats (0.5);
        EXPECT_NEAR (rig.ferry.position, std::fmod (before + 0.125f, 1.0f), 1e-5f);
    }
}

TEST (Ferry, TideShapesAndRatesThroughTheFerry)
{
    // The song at `ppq` beats with the tide of a given rate and shape on a route.
    struct Case { int shape; int rate; int route; double ppq; float position; };
    const Case cases[] = {
        { tideSine, 0, 0, 0.5, 1.0f },          { tideSine, 4, 0, 4.0, 0.5f },         { tideSine, 8, 3, 1024.0, 0.0f },
        { tideStep, 2, 2, 1.5, 1.0f / 3.0f },   { tideStep, 2, 2, 3.9, 1.0f },         { tideStep, 3, 1, 3.0, 0.5f },
        { tideHold, 2, 1, 1.0, 0.5f },          { tideHold, 1, 0, 1.0, 1.0f },         { tideRamp, 5, 0, 40.0, 0.25f },
    };
    for (const auto& c : cases)
    {
        FerryRig rig;
        rig.knobs[rows::vaivenTide] = 1.0f;
        rig.knobs[rows::vaivenTideShape] = (float) c.shape;
        rig.knobs[rows::vaivenTideRate] = (float) c.rate;
        rig.knobs[rows::vaivenRoute] = (float) c.route;
        rig.host = { c.ppq, true, true, true };
        rig.run();
        EXPECT_NEAR (rig.ferry.position, c.position, 1e-5f) << "shape " << c.shape << " rate " << c.rate << " at " << c.ppq;
    }
}

TEST (Ferry, SquareAtTheCentreSharesEvenly)
{
    FerryRig rig;
    useKnobs (rig, knobsSet);
    rig.knobs[rows::vaivenPad] = 1.0f;
    rig.knobs[rows::vaivenPadX] = 0.5f;
    rig.knobs[rows::vaivenPadY] = 0.5f;
    rig.store (1, shoreB);
    rig.store (2, shoreC);
    rig.store (3, valuesWith ({ { rows::stone, 2 }, { rows::bite, 0.0f }, { rows::edgeLength, 1 } }));

    const auto result = rig.run();
    EXPECT_TRUE (result.on);
    EXPECT_NEAR (result.share, 0.5f, 1e-6f);
    EXPECT_EQ (rig.ferry.pair, (std::array<int, 2> { 0, 1 }));
    EXPECT_EQ (rig.engineA[rows::stone], 0.0f);
    EXPECT_EQ (rig.engineB[rows::stone], 1.0f);
    EXPECT_NEAR (rig.engineA[rows::bite], (0.2f + 0.6f + 1.0f + 0.0f) / 4.0f, 1e-6f);
    EXPECT_NEAR (rig.engineB[rows::bite], (0.2f + 0.6f + 1.0f + 0.0f) / 4.0f, 1e-6f);
    EXPECT_EQ (rig.engineA[rows::mix], rig.knobs[rows::mix]);
    EXPECT_EQ (rig.engineB[rows::mix], rig.knobs[rows::mix]);
    EXPECT_EQ (rig.ferry.heardPuck[0].load(), 0.5f);
    EXPECT_EQ (rig.ferry.heardPuck[1].load(), 0.5f);
}

TEST (Ferry, SquarePairFollowsThePuckWithoutSwitchingAHeardEngine)
{
    FerryRig rig;
    useKnobs (rig, knobsSet);
    rig.knobs[rows::vaivenPad] = 1.0f;
    rig.store (1, valuesWith ({ { rows::stone, 1 }, { rows::engine, 1 } }));
    rig.store (2, valuesWith ({ { rows::stone, 2 }, { rows::engine, 0 } }));
    rig.store (3, valuesWith ({ { rows::stone, 1 }, { rows::engine, 1 }, { rows::bite, 1.0f } }));

    // Up the left side towards C, then across towards D: each engine keeps the corner it has
    // while that corner is still one of the two strongest.
    struct Case { float x, y; std::array<int, 2> pair; float stoneA, stoneB; float share; };
    const Case cases[] = {
        { 0.0f, 0.0f, { 0, 1 }, 0, 1, 0.0f },
        { 0.1f, 0.7f, { 0, 2 }, 0, 2, 0.7f },
        { 0.45f, 0.9f, { 3, 2 }, 1, 2, 0.55f },
        { 0.9f, 0.95f, { 3, 2 }, 1, 2, 0.1f },
        { 0.9f, 0.2f, { 3, 1 }, 1, 1, 0.8f },
    };
    for (const auto& c : cases)
    {
        rig.knobs[rows::vaivenPadX] = c.x;
        rig.knobs[rows::vaivenPadY] = c.y;
        const auto result = rig.run();
        EXPECT_EQ (rig.ferry.pair, c.pair) << c.x << ", " << c.y;
        EXPECT_EQ (rig.engineA[rows::stone], c.stoneA) << c.x << ", " << c.y;
        EXPECT_EQ (rig.engineB[rows::stone], c.stoneB) << c.x << ", " << c.y;
        EXPECT_NEAR (result.share, c.share, 1e-5f) << c.x << ", " << c.y;

        const auto w = cornerWeights ({ c.x, c.y });
        EXPECT_NEAR (rig.engineA[rows::bite], w[0] * 0.2f + w[1] * 0.5f + w[2] * 0.5f + w[3] * 1.0f, 1e-6f);
    }
}

TEST (Ferry, TideStepOnTheSquareToursABDC)
{
    FerryRig rig;
    rig.knobs[rows::vaivenPad] = 1.0f;
    rig.knobs[rows::vaivenTide] = 1.0f;
    rig.knobs[rows::vaivenTideShape] = (float) tideStep;
    rig.knobs[rows::vaivenTideRate] = 0.0f; // "1/4": one beat a cycle
    rig.store (1, valuesWith ({ { rows::stone, 1 } }));
    rig.store (2, valuesWith ({ { rows::stone, 2 } }));
    rig.store (3, valuesWith ({ { rows::stone, 2 }, { rows::engine, 1 } }));

    // Blocks of an eighth of a beat: phases 1/8, 3/8, 5/8, 7/8 land on A, B, D, C.
    const Point tourPoints[] = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } };
    const int heardCorner[] = { 0, 1, 3, 2 };
    rig.runBeats (0.125);
    for (int lap = 0; lap < 2; ++lap)
        for (int i = 0; i < 4; ++i)
        {
            if (lap + i > 0)
                rig.runBeats (0.25, 24000);
            EXPECT_EQ (rig.ferry.puck.x, tourPoints[i].x) << "lap " << lap << " step " << i;
            EXPECT_EQ (rig.ferry.puck.y, tourPoints[i].y) << "lap " << lap << " step " << i;

            // Whichever engine plays the corner that the puck sits on has the whole share.
            const auto result = rig.run (0);
            const int corner = heardCorner[i];
            const int playing = rig.ferry.pair[1] == corner ? 1 : 0;
            ASSERT_EQ (rig.ferry.pair[(size_t) playing], corner);
            EXPECT_EQ (result.share, playing == 1 ? 1.0f : 0.0f);
        }
}

TEST (Ferry, SquareCrossingMovesStraightAtOneSidePerCrossing)
{
    struct Case { Point from, to; double beats; Point at; };
    const Case cases[] = {
        { { 0, 0 }, { 1, 0 }, 2.0, { 0.5f, 0 } },
        { { 0, 0 }, { 1, 0 }, 4.0, { 1, 0 } },
        { { 0, 0 }, { 1, 1 }, 4.0, { 0.70711f, 0.70711f } },
        { { 0, 0 }, { 1, 1 }, 5.66, { 1, 1 } },
        { { 0.2f, 0.8f }, { 0.2f, 0.3f }, 1.0, { 0.2f, 0.55f } },
        { { 0.2f, 0.8f }, { 0.2f, 0.3f }, 20.0, { 0.2f, 0.3f } },
    };
    for (const auto& c : cases)
    {
        FerryRig rig;
        rig.knobs[rows::vaivenPad] = 1.0f;
        rig.knobs[rows::vaivenPadX] = c.from.x;
        rig.knobs[rows::vaivenPadY] = c.from.y;
        rig.run();
        rig.knobs[rows::vaivenCrossing] = 4.0f; // "1 BAR"
        rig.knobs[rows::vaivenPadX] = c.to.x;
        rig.knobs[rows::vaivenPadY] = c.to.y;
        rig.runBeats (c.beats);
        EXPECT_NEAR (rig.ferry.puck.x, c.at.x, 1e-4f) << c.beats;
        EXPECT_NEAR (rig.ferry.puck.y, c.at.y, 1e-4f) << c.beats;
        EXPECT_EQ (rig.ferry.heardPuck[0].load(), rig.ferry.puck.x);
        EXPECT_EQ (rig.ferry.heardPuck[1].load(), rig.ferry.puck.y);
    }
}

TEST (Ferry, EngineAMayBeTheBlocksOwnValues)
{
    // The block processing blends its snapshot in place.
    FerryRig rig;
    useKnobs (rig, knobsSet);
    rig.store (1, shoreB);
    rig.knobs[rows::vaivenPos] = 0.25f;
    rig.run();
    const ParamValues separateA = rig.engineA;
    const ParamValues separateB = rig.engineB;

    FerryRig inPlace;
    useKnobs (inPlace, knobsSet);
    inPlace.store (1, shoreB);
    inPlace.knobs[rows::vaivenPos] = 0.25f;
    ParamValues values = inPlace.knobs;
    inPlace.ferry.blend (values, 120.0, {}, 512, 48000.0, values, inPlace.engineB);
    EXPECT_EQ (values, separateA);
    EXPECT_EQ (inPlace.engineB, separateB);
}

TEST (Ferry, SwitchedRowsReachTheEnginesAsWholeNumbers)
{
    // A shore read from a file may hold a fraction on a whole-number row; the engines get
    // the nearest whole number, halves away from zero.
    struct Case { int row; float stored; float heard; };
    const Case cases[] = {
        { rows::stone, 1.4f, 1.0f },      { rows::stone, 1.6f, 2.0f },     { rows::edgeLength, 37.5f, 38.0f },
        { rows::edgeLength, 36.49f, 36.0f }, { rows::engine, 0.5f, 1.0f }, { rows::shift, 62.7f, 63.0f },
    };
    for (const auto& c : cases)
    {
        FerryRig rig;
        rig.knobs[rows::vaivenPos] = 1.0f;
        rig.store (1, valuesWith ({ { c.row, c.stored } }));
        rig.run();
        EXPECT_EQ (rig.engineB[(size_t) c.row], c.heard) << getParamSpec (c.row).id << " " << c.stored;
    }
}
