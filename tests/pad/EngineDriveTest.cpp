/*
 * Runs DRIVE inside the pad engine on a clock the tests set by hand, and checks where the dot
 * lands. startDrive fixes the anchor and settings, setTransport gives tempo and song position, and
 * each tick writes X and Y, which dot() reads back. The expected place is the anchor plus half the
 * size times the shape's point, clamped to 0..1. The phase grows with the time between ticks while
 * the host is stopped, and comes from the song position while it plays.
 */
#include "PadFixture.h"

#include "pad/Drive.h"

#include <cmath>

using namespace tolm::test;

class PadDriveEngine : public PadFixture
{
protected:
    // DRIVE on with the dot (and so the anchor) at (x, y); no tick yet.
    void startDrive (int shape, int rate, double size, float x = 0.5f, float y = 0.5f)
    {
        moveAxis (0, x);
        moveAxis (1, y);
        engine->forgetMove (0);
        engine->forgetMove (1);
        engine->set ("shape", shape);
        engine->set ("rate", rate);
        engine->set ("size", size);
        // Comes last, so that the anchor is taken where the two moves put the dot.
        engine->setDrive (true);
    }

    juce::Point<float> dot() { return { engine->axisValue (0), engine->axisValue (1) }; }
};

TEST_F (PadDriveEngine, CircleStartsOnTheRightAndTurnsUp)
{
    startDrive (tolm::pad::shapeCircle, 0, 0.7);   // one beat per cycle at 120 BPM: 0.5 s
    tickAfter (16);                                // the first DRIVE tick advances nothing
    // Phase 0 is the circle's right-hand point: 0.5 + 0.35 * 1 = 0.85.
    EXPECT_NEAR (dot().x, 0.85f, 1e-5f);
    EXPECT_NEAR (dot().y, 0.5f, 1e-5f);

    tickAfter (125);                               // a quarter of a cycle
    EXPECT_NEAR (dot().x, 0.5f, 1e-5f);
    EXPECT_NEAR (dot().y, 0.85f, 1e-5f);
}

TEST_F (PadDriveEngine, TheFirstTickEverAdvancesNothing)
{
    time.hiResMs = 0.0;   // "last tick" starts at 0: no step can be measured yet
    startDrive (tolm::pad::shapeCircle, 0, 0.7);
    tick();
    time.hiResMs = 100.0;
    // Were the 100 ms counted, the dot would be a fifth of a turn on, with x near 0.61.
    tick();
    EXPECT_NEAR (dot().x, 0.85f, 1e-5f) << "a previous tick at 0 ms counts as no tick";
    tickAfter (125);
    EXPECT_NEAR (dot().y, 0.85f, 1e-5f);
}

TEST_F (PadDriveEngine, AStalledClockAdvancesAQuarterSecondAtMost)
{
    startDrive (tolm::pad::shapeCircle, 0, 0.7);
    tickAfter (16);
    // Uncapped, 10 s would be 20 whole turns and end at 0.85 again, so x = 0.15 can only come from
    // the cap.
    tickAfter (10000);   // 10 s blocked: counts as 0.25 s, half a cycle
    EXPECT_NEAR (dot().x, 0.15f, 1e-5f);
    EXPECT_NEAR (dot().y, 0.5f, 1e-5f);
}

TEST_F (PadDriveEngine, FollowsTheTempo)
{
    startDrive (tolm::pad::shapeCircle, 0, 0.7);
    engine->setTransport (60.0, 0.0, false);
    tickAfter (16);
    // At 120 BPM the same step would be half a turn, leaving y at 0.5. It also just fits the
    // quarter-second cap.
    tickAfter (250);   // at 60 BPM a quarter of a one-beat cycle takes 250 ms
    EXPECT_NEAR (dot().y, 0.85f, 1e-5f);
}

TEST_F (PadDriveEngine, WhileTheHostPlaysThePhaseIsTheSongPosition)
{
    startDrive (tolm::pad::shapeCircle, 2, 0.7);   // "1 BAR": 4 beats
    engine->setTransport (120.0, 6.0, true);       // 6 quarter notes: phase 1.5
    tickAfter (16);
    EXPECT_NEAR (dot().x, 0.15f, 1e-5f);
    EXPECT_NEAR (dot().y, 0.5f, 1e-5f);

    // On the free clock 200 ms would add a tenth of a cycle and move x to about 0.22.
    tickAfter (200);                               // the free clock does not count
    EXPECT_NEAR (dot().x, 0.15f, 1e-5f);
}

TEST_F (PadDriveEngine, PreRollWithSquareTakesCornersModuloFour)
{
    startDrive (tolm::pad::shapeSquare, 0, 1.0);   // one beat per cycle
    engine->setTransport (120.0, -1.0, true);      // phase -1: corner 3 resting (bottom-left)
    tickAfter (16);
    EXPECT_NEAR (dot().x, 0.0f, 1e-5f);
    EXPECT_NEAR (dot().y, 0.0f, 1e-5f);

    // Four times -0.7 is -2.8, whose floor is -3, and -3 + 4 gives corner 1. A plain % would leave
    // -3. The remainder of 0.2 is the end of the move, so the dot has arrived.
    engine->setTransport (120.0, -0.7, true);      // k = -3: corner 1, top-right
    tickAfter (16);
    EXPECT_NEAR (dot().x, 1.0f, 1e-5f);
    EXPECT_NEAR (dot().y, 1.0f, 1e-5f);
}

TEST_F (PadDriveEngine, SquareOnCornerOneOffsetFromTheAnchor)
{
    startDrive (tolm::pad::shapeSquare, 0, 0.4, 0.3f, 0.6f);
    // Corner 1 is (1, 1) and the reach is 0.2, so the dot goes from (0.3, 0.6) to (0.5, 0.8).
    engine->setTransport (120.0, 0.3, true);   // phase 0.3
    tickAfter (16);
    EXPECT_NEAR (dot().x, 0.5f, 1e-5f);
    EXPECT_NEAR (dot().y, 0.8f, 1e-5f);
}

TEST_F (PadDriveEngine, TheDotIsClampedToThePad)
{
    startDrive (tolm::pad::shapeCircle, 5, 1.0, 0.9f, 0.5f);   // 32 beats per cycle
    for (const double position : { 0.0, 1.0, 2.0, 4.0, 6.0, 8.0, 12.0, 16.0, 24.0, 30.0 })
    {
        engine->setTransport (120.0, position, true);
        tickAfter (16);
        const double a = juce::MathConstants<double>::twoPi * position / 32.0;
        // Only the right edge needs a limit: the leftmost point is 0.9 - 0.5 = 0.4.
        const double expected = std::min (1.0, 0.9 + 0.5 * std::cos (a));
        EXPECT_NEAR (dot().x, expected, 1e-5) << position;
        // Above 0.2 the unclamped x passes 1, since 0.9 + 0.5 * 0.2 = 1, and the result must then
        // be exactly 1.
        if (std::cos (a) > 0.2)
        {
            EXPECT_EQ (dot().x, 1.0f) << position;
        }
    }
}

TEST_F (PadDriveEngine, NonFiniteTransportFallsBackToDefaults)
{
    startDrive (tolm::pad::shapeCircle, 0, 0.7);
    engine->setTransport (std::nan (""), std::numeric_limits<double>::infinity(), true);
    EXPECT_EQ (engine->getTempo(), 120.0);
    EXPECT_EQ (engine->getSongPosition(), 0.0);
    tickAfter (16);
    EXPECT_NEAR (dot().x, 0.85f, 1e-5f);
    EXPECT_NEAR (dot().y, 0.5f, 1e-5f);

    // The last tick ran at song position 0, so the free clock goes on from the right-hand point.
    engine->setTransport (-std::numeric_limits<double>::infinity(), std::nan (""), false);
    EXPECT_EQ (engine->getTempo(), 120.0);
    tickAfter (125);   // free clock at the default 120 BPM: a quarter cycle
    EXPECT_NEAR (dot().x, 0.5f, 1e-5f);
    EXPECT_NEAR (dot().y, 0.85f, 1e-5f);

    engine->setTransport (0.5, 0.0, false);
    EXPECT_EQ (engine->getTempo(), 120.0) << "a tempo of 1 BPM or less counts as 120";
}

TEST_F (PadDriveEngine, ANonFiniteSizeDrivesWithTheDefaultSize)
{
    startDrive (tolm::pad::shapeCircle, 0, 0.7);
    // Written straight into the tree, past engine->set and with no undo manager.
    padTree().setProperty ("size", std::numeric_limits<double>::quiet_NaN(), nullptr);
    tickAfter (16);
    EXPECT_NEAR (dot().x, 0.85f, 1e-5f);
    EXPECT_TRUE (std::isfinite (value ("edge")));
}

TEST_F (PadDriveEngine, TargetsFollowAndTheTouchStaysOpenWhileDriving)
{
    startDrive (tolm::pad::shapeCircle, 0, 0.7);
    tickAfter (16);   // X goes to 0.85
    tickAfter (16);   // ... and EDGE follows
    EXPECT_TRUE (engine->isTouchOpen());
    // X is written after the targets in a tick, so EDGE trails by one tick. That gap is about
    // 0.007 here, well inside the tolerance.
    EXPECT_NEAR (value ("edge"), engine->axisValue (0), 0.05f);

    for (int i = 0; i < 100; ++i)
        tickAfter (16);
    EXPECT_TRUE (engine->isTouchOpen()) << "DRIVE holds the touch open past 400 ms";

    // The touch and its gesture must close in this call, as no tick follows before the checks.
    engine->setDrive (false);
    EXPECT_FALSE (engine->isTouchOpen());
    EXPECT_EQ (gestures.open (indexOfParam ("edge")), 0);
    EXPECT_FALSE (engine->isDriveOn());

    const auto stopped = dot();
    tickAfter (16);
    EXPECT_EQ (dot(), stopped);
}

TEST_F (PadDriveEngine, DrivePausesForTheHandAndWhenThePadIsOff)
{
    startDrive (tolm::pad::shapeCircle, 0, 0.7);
    tickAfter (16);
    const auto start = dot();

    engine->setHandOn (true);
    tickAfter (125);
    EXPECT_EQ (dot(), start);
    engine->setHandOn (false);

    // No tick runs between letting go and switching off, so the next one tests the pad switch
    // alone.
    engine->set ("on", false);
    tickAfter (125);
    EXPECT_EQ (dot(), start);
}

TEST_F (PadDriveEngine, SwitchingOnTwiceLeavesOneUndoAction)
{
    proc.undoManager.beginNewTransaction ("DRIVE");
    engine->setDrive (true);
    EXPECT_EQ (proc.undoManager.getNumActionsInCurrentTransaction(), 1);
    // Setting the value it already has must store nothing, or one undo would not switch DRIVE off.
    engine->setDrive (true);
    EXPECT_EQ (proc.undoManager.getNumActionsInCurrentTransaction(), 1);
    proc.undoManager.undo();
    EXPECT_FALSE (engine->isDriveOn());
}

TEST_F (PadDriveEngine, DriftWandersWithinHalfTheSizeAndGlidesWithoutJumps)
{
    startDrive (tolm::pad::shapeDrift, 0, 0.4, 0.5f, 0.5f);
    tickAfter (16);
    EXPECT_NEAR (dot().x, 0.5f, 1e-6f) << "the first glide starts at the anchor";
    EXPECT_NEAR (dot().y, 0.5f, 1e-6f);

    auto previous = dot();
    float largestStep = 0.0f;
    // A dot stuck at the anchor would pass the distance and step limits, so some real movement is
    // required too.
    bool wandered = false;
    for (int i = 0; i < 400; ++i)   // 6.4 s: about 50 glides
    {
        tickAfter (16);
        const auto p = dot();
        EXPECT_LE (std::abs (p.x - 0.5f), 0.2f + 1e-5f);
        EXPECT_LE (std::abs (p.y - 0.5f), 0.2f + 1e-5f);
        // With a peak slope of pi / 2, one step is at most 0.566 * 1.571 * 16 / 125, about 0.114,
        // which leaves room below 0.15.
        largestStep = std::max (largestStep, p.getDistanceFrom (previous));
        wandered = wandered || p.getDistanceFrom ({ 0.5f, 0.5f }) > 0.05f;
        previous = p;
    }
    EXPECT_TRUE (wandered);
    // A glide of at most 0.4 * sqrt 2 over 125 ms, eased: no step of 16 ms comes close
    // to a jump back to the anchor.
    EXPECT_LT (largestStep, 0.15f);
}

TEST_F (PadDriveEngine, DriftGlidesOnDuringPreRoll)
{
    startDrive (tolm::pad::shapeDrift, 0, 0.5, 0.5f, 0.5f);
    auto previous = dot();
    // A glide lasts a quarter of the one-beat cycle, and each tick adds 0.005 quarter notes, hence
    // 50 ticks. The first tick is not measured, as it only joins the song position.
    float largestStep = 0.0f;
    for (int i = 0; i <= 400; ++i)
    {
        // From -2 to 0 quarter notes: eight glides of 50 ticks, each at most 0.25 * sqrt 2
        // long, so no eased step exceeds 0.707 * pi / 2 / 50, about 0.022.
        engine->setTransport (120.0, -2.0 + i * 0.005, true);
        tickAfter (16);
        if (i > 0)
            largestStep = std::max (largestStep, dot().getDistanceFrom (previous));
        previous = dot();
    }
    EXPECT_LT (largestStep, 0.03f) << "negative quarters must not restart each glide at the anchor";
}

TEST_F (PadDriveEngine, RestartDriveMovesTheAnchorToTheDot)
{
    startDrive (tolm::pad::shapeCircle, 0, 0.2);
    moveAxis (0, 0.2f);
    moveAxis (1, 0.7f);
    // No tick may come between the moves and this call, or DRIVE would write over the dot's new
    // place.
    engine->restartDrive();
    EXPECT_EQ (engine->getAnchor(), juce::Point<float> (0.2f, 0.7f));
    tickAfter (16);
    // The new anchor plus a reach of 0.1; the old anchor would give 0.6.
    EXPECT_NEAR (dot().x, 0.3f, 1e-5f);
    EXPECT_NEAR (dot().y, 0.7f, 1e-5f);
}
