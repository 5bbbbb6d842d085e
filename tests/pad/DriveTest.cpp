#include "pad/Drive.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tolm::pad;

namespace
{
const double r = std::sqrt (0.5);
} // namespace

TEST (PadDrive, PointsOfEveryShapeIncludingNegativePhases)
{
    const struct
    {
        int shape;
        double phase;
        double x, y;
    } cases[] = {
        // CIRCLE: counter-clockwise from the right, one turn per cycle.
        { shapeCircle, 0.0, 1.0, 0.0 },
        { shapeCircle, 0.25, 0.0, 1.0 },
        { shapeCircle, 0.5, -1.0, 0.0 },
        { shapeCircle, 0.125, r, r },
        { shapeCircle, -0.25, 0.0, -1.0 },
        { shapeCircle, 3.75, 0.0, -1.0 },
        // FIGURE 8: y turns twice as fast, at half the reach.
        { shapeFigureEight, 0.0, 0.0, 0.0 },
        { shapeFigureEight, 0.125, r, 0.5 },
        { shapeFigureEight, 0.25, 1.0, 0.0 },
        { shapeFigureEight, 0.375, r, -0.5 },
        { shapeFigureEight, -0.125, -r, -0.5 },
        // SWEEP: left and right only.
        { shapeSweep, 0.25, 1.0, 0.0 },
        { shapeSweep, 0.75, -1.0, 0.0 },
        { shapeSweep, -0.25, -1.0, 0.0 },
        // BOUNCE: two triangle waves, y at 1.5 times the rate and a quarter ahead.
        { shapeBounce, 0.0, -1.0, 0.0 },
        { shapeBounce, 0.25, 0.0, 0.5 },
        { shapeBounce, 0.5, 1.0, -1.0 },
        { shapeBounce, -0.25, 0.0, -0.5 },
        { shapeBounce, 1.0, -1.0, 0.0 },
        // SQUARE: a quarter cycle per corner, the first fifth of it spent moving.
        { shapeSquare, 0.0, -1.0, -1.0 },     // still on the last corner
        { shapeSquare, 0.025, -1.0, 0.0 },    // half-way from bottom-left to top-left
        { shapeSquare, 0.05, -1.0, 1.0 },     // arrived: top-left
        { shapeSquare, 0.2, -1.0, 1.0 },      // resting
        { shapeSquare, 0.3, 1.0, 1.0 },       // top-right
        { shapeSquare, 0.55, 1.0, -1.0 },     // bottom-right
        { shapeSquare, 0.8, -1.0, -1.0 },     // bottom-left
        { shapeSquare, -0.25, 1.0, -1.0 },    // pre-roll: k = -1 moves from corner 2 ...
        { shapeSquare, -0.2, -1.0, -1.0 },    // ... to corner 3
        { shapeSquare, -1.2, -1.0, -1.0 },    // k = -5 is corner 3 too
        { shapeSquare, -0.7, 1.0, 1.0 },      // k = -3: corner 1
        // DRIFT is stateful: as a function of the phase it draws the circle.
        { shapeDrift, 0.25, 0.0, 1.0 },
        // Unknown shapes draw the circle.
        { 9, 0.0, 1.0, 0.0 },
        { -1, 0.25, 0.0, 1.0 },
    };

    for (const auto& c : cases)
    {
        const auto p = drivePoint (c.shape, c.phase);
        EXPECT_NEAR (p.x, c.x, 1e-9) << "shape " << c.shape << " phase " << c.phase;
        EXPECT_NEAR (p.y, c.y, 1e-9) << "shape " << c.shape << " phase " << c.phase;
    }
}

TEST (PadDrive, SquareEasesBetweenCorners)
{
    // Half-way through the move (g = 0.5) the cosine ease is exactly half-way; at a
    // quarter of the move it is 1 - cos(pi/4) over 2 along.
    const auto quarterWay = drivePoint (shapeSquare, 0.25 + 0.0125);
    const double e = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::pi * 0.25);
    EXPECT_NEAR (quarterWay.x, -1.0 + 2.0 * e, 1e-9);
    EXPECT_NEAR (quarterWay.y, 1.0, 1e-9);
}

TEST (PadDrive, HugeAndNonFinitePhasesStayInRange)
{
    for (int shape = 0; shape < kNumDriveShapes; ++shape)
        for (const double phase : { 1.0e12, -1.0e12, 1.0e300, -1.0e300, std::nan (""), HUGE_VAL, -HUGE_VAL })
        {
            const auto p = drivePoint (shape, phase);
            EXPECT_TRUE (std::isfinite (p.x) && std::isfinite (p.y)) << shape << " " << phase;
            EXPECT_LE (std::abs (p.x), 1.0);
            EXPECT_LE (std::abs (p.y), 1.0);
        }
}

TEST (PadDrive, RatesAndNames)
{
    const double beats[] = { 1, 2, 4, 8, 16, 32 };
    const char* rates[] = { "1/4", "1/2", "1 BAR", "2 BARS", "4 BARS", "8 BARS" };
    const char* shapes[] = { "CIRCLE", "FIGURE 8", "SWEEP", "BOUNCE", "SQUARE", "DRIFT" };
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ (driveBeats (i), beats[i]);
        EXPECT_EQ (driveRateName (i), rates[i]);
        EXPECT_EQ (driveShapeName (i), shapes[i]);
    }
    EXPECT_EQ (driveBeats (-3), 1.0);
    EXPECT_EQ (driveBeats (17), 32.0);
    EXPECT_EQ (driveShapeName (6), "DRIFT");
    EXPECT_EQ (driveRateName (-1), "1/4");
}
