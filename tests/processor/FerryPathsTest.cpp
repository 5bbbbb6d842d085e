#include "engine/ParamTable.h"
#include "engine/Rows.h"
#include "processor/Ferry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tolm::vaiven;
namespace rows = tolm::vorlanix::rows;

TEST (FerryPaths, LineSpotSwapsTheEnginesOnOddLegs)
{
    // On a route of n shores the position runs over n - 1 legs; shore `leg + 1` always has
    // the share `along`, so engine B has it on even legs and engine A on odd ones.
    struct Case { int shores; float position; int leg; float along; float share; };
    const Case cases[] = {
        { 2, 0.0f, 0, 0.0f, 0.0f },   { 2, 0.3f, 0, 0.3f, 0.3f },   { 2, 1.0f, 0, 1.0f, 1.0f },
        { 3, 0.25f, 0, 0.5f, 0.5f },  { 3, 0.5f, 1, 0.0f, 1.0f },   { 3, 0.75f, 1, 0.5f, 0.5f },
        { 3, 1.0f, 1, 1.0f, 0.0f },   { 4, 0.5f, 1, 0.5f, 0.5f },   { 4, 0.9f, 2, 0.7f, 0.7f },
        { 5, 0.625f, 2, 0.5f, 0.5f }, { 8, 1.0f, 6, 1.0f, 1.0f },   { 8, 0.5f, 3, 0.5f, 0.5f },
        // Out of range or not a number: clamped, NaN at A.
        { 3, 1.5f, 1, 1.0f, 0.0f },   { 3, -0.2f, 0, 0.0f, 0.0f },
        { 3, std::numeric_limits<float>::quiet_NaN(), 0, 0.0f, 0.0f },
    };
    for (const auto& c : cases)
    {
        const auto spot = lineSpot (c.position, c.shores);
        EXPECT_EQ (spot.leg, c.leg) << c.shores << " shores at " << c.position;
        EXPECT_NEAR (spot.along, c.along, 1e-6f) << c.shores << " shores at " << c.position;
        EXPECT_NEAR (spot.share, c.share, 1e-6f) << c.shores << " shores at " << c.position;
    }
}

TEST (FerryPaths, TideShapesOnTheLine)
{
    struct Case { int shape; int shores; double f; float position; };
    const Case cases[] = {
        // SINE: out and back, always moving.
        { tideSine, 2, 0.0, 0.0f },     { tideSine, 2, 0.25, 0.5f },    { tideSine, 3, 0.5, 1.0f },
        { tideSine, 4, 0.75, 0.5f },    { tideSine, 2, 1.0 / 6.0, 0.25f },
        // RAMP: out, then a cut back to A.
        { tideRamp, 2, 0.3, 0.3f },     { tideRamp, 5, 0.99, 0.99f },
        // STEP: each of the n shores held for 1/n of the cycle.
        { tideStep, 2, 0.49, 0.0f },    { tideStep, 2, 0.5, 1.0f },     { tideStep, 3, 0.2, 0.0f },
        { tideStep, 3, 0.4, 0.5f },     { tideStep, 3, 0.7, 1.0f },     { tideStep, 4, 0.3, 1.0f / 3.0f },
        { tideStep, 4, 0.99, 1.0f },    { tideStep, 8, 0.5, 4.0f / 7.0f },
        // HOLD: out and back, waiting half of each leg at a shore, crossing with a smooth step.
        { tideHold, 2, 0.1, 0.0f },     { tideHold, 2, 0.25, 0.0f },    { tideHold, 2, 0.375, 0.5f },
        { tideHold, 2, 0.5, 1.0f },     { tideHold, 2, 0.625, 0.5f },   { tideHold, 2, 0.9, 0.0f },
        { tideHold, 3, 0.2, 0.324f },   { tideHold, 3, 0.25, 0.5f },    { tideHold, 3, 0.3, 0.5f },
        { tideHold, 3, 0.45, 0.824f },  { tideHold, 3, 0.5, 1.0f },     { tideHold, 3, 0.8, 0.324f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (linePositionFromTide (c.shape, c.f, c.shores), c.position, 1e-5f)
            << "shape " << c.shape << ", " << c.shores << " shores, f " << c.f;
}

TEST (FerryPaths, TideShapesOnTheSquare)
{
    struct Case { int shape; double f; Point middle; Point at; };
    const float r = 0.3f * std::sqrt (0.5f);
    const Case cases[] = {
        // SINE: a circle of radius 0.3 around the middle, which is kept within 0.3 .. 0.7.
        { tideSine, 0.0, { 0.5f, 0.5f }, { 0.8f, 0.5f } },   { tideSine, 0.25, { 0.5f, 0.5f }, { 0.5f, 0.8f } },
        { tideSine, 0.5, { 0.0f, 1.0f }, { 0.0f, 0.7f } },   { tideSine, 0.125, { 0.4f, 0.6f }, { 0.4f + r, 0.6f + r } },
        // RAMP: a figure of eight.
        { tideRamp, 0.125, { 0.5f, 0.5f }, { 0.5f + r, 0.68f } }, { tideRamp, 0.25, { 0.5f, 0.5f }, { 0.8f, 0.5f } },
        { tideRamp, 0.625, { 0.9f, 0.9f }, { 0.7f - r, 0.88f } },
        // STEP: A, B, D, C, a quarter of the cycle each.
        { tideStep, 0.1, { 0.5f, 0.5f }, { 0.0f, 0.0f } },   { tideStep, 0.3, { 0.5f, 0.5f }, { 1.0f, 0.0f } },
        { tideStep, 0.6, { 0.5f, 0.5f }, { 1.0f, 1.0f } },   { tideStep, 0.9, { 0.5f, 0.5f }, { 0.0f, 1.0f } },
        // HOLD: waits at each corner, then crosses to the next with a smooth step.
        { tideHold, 0.1, { 0.5f, 0.5f }, { 0.0f, 0.0f } },   { tideHold, 0.2, { 0.5f, 0.5f }, { 0.648f, 0.0f } },
        { tideHold, 0.45, { 0.5f, 0.5f }, { 1.0f, 0.648f } }, { tideHold, 0.7, { 0.5f, 0.5f }, { 0.352f, 1.0f } },
        { tideHold, 0.95, { 0.5f, 0.5f }, { 0.0f, 0.352f } }, { tideHold, 0.5, { 0.5f, 0.5f }, { 1.0f, 1.0f } },
    };
    for (const auto& c : cases)
    {
        const Point p = squarePointFromTide (c.shape, c.f, c.middle);
        EXPECT_NEAR (p.x, c.at.x, 1e-5f) << "shape " << c.shape << " f " << c.f;
        EXPECT_NEAR (p.y, c.at.y, 1e-5f) << "shape " << c.shape << " f " << c.f;
    }
}

TEST (FerryPaths, CornerWeightsAndTheStrongestTwo)
{
    struct Case { Point p; std::array<float, 4> weights; int first; int second; };
    const Case cases[] = {
        { { 0.5f, 0.5f }, { 0.25f, 0.25f, 0.25f, 0.25f }, 0, 1 },
        { { 0.2f, 0.7f }, { 0.24f, 0.06f, 0.56f, 0.14f }, 2, 0 },
        { { 0.8f, 0.9f }, { 0.02f, 0.08f, 0.18f, 0.72f }, 3, 2 },
        { { 1.0f, 0.0f }, { 0.0f, 1.0f, 0.0f, 0.0f }, 1, 0 },
        { { 1.0f, 1.0f }, { 0.0f, 0.0f, 0.0f, 1.0f }, 3, 0 },
        { { 0.5f, 0.0f }, { 0.5f, 0.5f, 0.0f, 0.0f }, 0, 1 },
        { { 1.0f, 0.5f }, { 0.0f, 0.5f, 0.0f, 0.5f }, 1, 3 },
        { { 0.5f, 1.0f }, { 0.0f, 0.0f, 0.5f, 0.5f }, 2, 3 },
    };
    for (const auto& c : cases)
    {
        const auto w = cornerWeights (c.p);
        for (size_t j = 0; j < 4; ++j)
            EXPECT_NEAR (w[j], c.weights[j], 1e-6f) << "corner " << j << " at " << c.p.x << ", " << c.p.y;
        const auto s = strongestCorners (w);
        EXPECT_EQ (s.first, c.first) << c.p.x << ", " << c.p.y;
        EXPECT_EQ (s.second, c.second) << c.p.x << ", " << c.p.y;
    }
}

TEST (FerryPaths, PairChangesAsLittleAsItCan)
{
    struct Case { std::array<int, 2> pair; Point p; std::array<int, 2> after; float share; };
    const Case cases[] = {
        // Both strongest corners already there: nothing moves, whatever their order.
        { { 0, 1 }, { 0.5f, 0.5f }, { 0, 1 }, 0.5f },
        { { 2, 3 }, { 0.8f, 0.9f }, { 2, 3 }, 0.8f },
        { { 3, 2 }, { 0.8f, 0.9f }, { 3, 2 }, 0.2f },
        // One of them there: it keeps its entry, the other takes the remaining one.
        { { 0, 1 }, { 0.2f, 0.7f }, { 0, 2 }, 0.7f },
        { { 1, 0 }, { 0.2f, 0.7f }, { 2, 0 }, 0.3f },
        { { 0, 3 }, { 1.0f, 0.0f }, { 0, 1 }, 1.0f },
        { { 2, 1 }, { 0.8f, 0.9f }, { 2, 3 }, 0.8f },
        // Neither: first replaces the entry whose corner weighs less, second the other.
        { { 0, 1 }, { 0.8f, 0.9f }, { 3, 2 }, 0.2f },
        { { 1, 0 }, { 0.8f, 0.9f }, { 2, 3 }, 0.8f },
        { { 2, 3 }, { 0.3f, 0.1f }, { 1, 0 }, 0.7f },
        { { 3, 2 }, { 0.3f, 0.1f }, { 0, 1 }, 0.3f },
    };
    for (const auto& c : cases)
    {
        const auto w = cornerWeights (c.p);
        const auto after = followCorners (c.pair, strongestCorners (w), w);
        EXPECT_EQ (after, c.after) << "from " << c.pair[0] << c.pair[1] << " at " << c.p.x << ", " << c.p.y;
        EXPECT_NEAR (pairShare (w, after), c.share, 1e-5f) << c.p.x << ", " << c.p.y;
    }

    // Two corners that weigh nothing share evenly.
    EXPECT_EQ (pairShare (cornerWeights ({ 1.0f, 1.0f }), { 0, 1 }), 0.5f);
}

TEST (FerryPaths, BeatTablesCountFourBeatsToTheBar)
{
    const double tide[] = { 1, 2, 4, 8, 16, 32, 64, 128, 256 };
    const double crossing[] = { 0, 0.25, 1, 2, 4, 8, 16, 32, 64 };
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_EQ (tideBeats (i), tide[i]) << i;
        EXPECT_EQ (crossingBeats (i), crossing[i]) << i;
    }
    EXPECT_EQ (tideBeats (-1), 1.0);
    EXPECT_EQ (tideBeats (40), 256.0);
    EXPECT_EQ (crossingBeats (-5), 0.0);
    EXPECT_EQ (crossingBeats (9), 64.0);
}

TEST (FerryPaths, CrossingKindsFollowTheRows)
{
    struct Case { int row; int kind; };
    const Case cases[] = {
        { rows::rate, switches },         { rows::direction, switches },   { rows::swing, blends },
        { rows::edge, blends },           { rows::stone, switches },       { rows::freno, staysOnKnobs },
        { rows::edgeLength, switches },   { rows::strikesLength, switches },
        { rows::step (tolm::vorlanix::laneEdge, 1), blends },
        { rows::step (tolm::vorlanix::laneBite, 64), blends },
        { rows::step (tolm::vorlanix::laneShape, 7), switches },
        { rows::step (tolm::vorlanix::laneStrikes, 64), switches },
        { rows::followOn, switches },     { rows::followAttack, blends },  { rows::fineLag, switches },
        { rows::shift, switches },        { rows::kick, blends },          { rows::strikeShape, switches },
        { rows::mix, staysOnKnobs },      { rows::dryOn, staysOnKnobs },   { rows::output, staysOnKnobs },
        { rows::vaivenOn, staysOnKnobs }, { rows::vaivenPos, staysOnKnobs }, { rows::tempo, staysOnKnobs },
        { rows::vaivenPadY, staysOnKnobs }, { rows::mixLock, staysOnKnobs }, { rows::lfo (1, 0), staysOnKnobs },
        { rows::lfo (3, 4), staysOnKnobs }, { rows::engine, switches },
    };
    const Ferry ferry;
    ASSERT_EQ (ferry.size, 336);
    ASSERT_EQ (ferry.kinds.size(), 336u);
    for (const auto& c : cases)
    {
        EXPECT_EQ (ferry.kinds[(size_t) c.row], c.kind) << tolm::vorlanix::getParamSpec (c.row).id;
        EXPECT_EQ (crossingKindOf (c.row), c.kind) << tolm::vorlanix::getParamSpec (c.row).id;
    }

    // FRENO and rows 297 .. 334 stay on the knobs; nothing else does.
    int kept = 0;
    for (int k : ferry.kinds)
        kept += k == staysOnKnobs ? 1 : 0;
    EXPECT_EQ (kept, 1 + (334 - 297 + 1));
}
