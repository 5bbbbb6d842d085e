/*
 * Follows a touch from an axis move to the closing of its gestures. A move is only noted when it
 * arrives; the next tick writes the targets and, if none is open, opens a touch with one gesture
 * per target. Later ticks close the touch once more than 400 ms have passed since the last move,
 * unless the hand is on. Nearly all tests drive the clock and the ticks themselves, so nothing
 * depends on real time; the last one runs a bare engine on its own timer.
 */
#include "PadFixture.h"

#include <thread>

using namespace tolm::test;

namespace
{
// In axis order: the tests expect axis n to drive theEdge[n].
const char* const theEdge[4] = { "edge", "bite", "sharp", "range" };
} // namespace

class PadTouch : public PadFixture
{
protected:
    void expectOpenGestures (int expected)
    {
        for (const auto* id : theEdge)
            EXPECT_EQ (gestures.open (indexOfParam (id)), expected) << id;
    }
};

TEST_F (PadTouch, AMidiMoveOfXMovesEdgeOnTheNextTickInsideOneGesture)
{
    const float edgeBefore = value ("edge");

    // MIDI sets the axis on the audio thread: the listener only raises a flag.
    std::thread audio ([this] { moveAxis (0, 0.25f); });
    // Joining before the checks makes sure the move has arrived, so an unchanged value shows that
    // the listener did not write the target.
    audio.join();
    EXPECT_EQ (value ("edge"), edgeBefore);
    EXPECT_FALSE (engine->isTouchOpen());

    tickAfter (16);
    EXPECT_NEAR (value ("edge"), 0.25f, 1e-5f);
    EXPECT_TRUE (engine->isTouchOpen());
    for (const auto* id : theEdge)
    {
        EXPECT_EQ (gestures.begins[indexOfParam (id)], 1) << id;
        EXPECT_EQ (gestures.ends[indexOfParam (id)], 0) << id;
    }
    EXPECT_EQ (gestures.begins[indexOfParam ("padX")], 0) << "the axes' gestures are the panel's";

    ASSERT_EQ (engine->touched().size(), 4u);
    // base is the target's value from before the touch, so it has to be taken before the first
    // write.
    EXPECT_NEAR (engine->touched()[0].base, edgeBefore, 1e-6f);
    EXPECT_FLOAT_EQ (engine->restPosition().x, 0.25f) << "the rest position is X when the touch opened";
}

TEST_F (PadTouch, TheTouchClosesAfterMoreThan400MsWithoutAMove)
{
    moveAxis (0, 0.25f);
    tickAfter (16);
    ASSERT_TRUE (engine->isTouchOpen());

    // Further moves keep it open and open no second gesture.
    time.advance (300);
    // Restarts the wait: the checks below count 400 ms from this move, although the first one is
    // by then 700 ms old.
    moveAxis (1, 0.9f);
    tick();
    EXPECT_NEAR (value ("bite"), 0.9f, 1e-5f);
    expectOpenGestures (1);

    time.advance (400);
    tick();
    EXPECT_TRUE (engine->isTouchOpen()) << "400 ms after the last move is not yet more than 400";
    expectOpenGestures (1);

    time.advance (1);
    tick();
    EXPECT_FALSE (engine->isTouchOpen());
    expectOpenGestures (0);
    for (const auto* id : theEdge)
        EXPECT_EQ (gestures.ends[indexOfParam (id)], 1) << id;
    EXPECT_TRUE (engine->touched().empty());
}

TEST_F (PadTouch, TheTimeoutHoldsAcrossTheCounterWrappingAround)
{
    // 256 below the point where a 32-bit counter wraps, so adding 400 gives 144. Only an unsigned
    // difference still yields 400 elapsed; comparing against a stored deadline would go wrong
    // here.
    time.ms = 0xffffff00u;
    moveAxis (0, 0.6f);
    tick();
    ASSERT_TRUE (engine->isTouchOpen());

    time.ms += 400;   // wraps past zero
    tick();
    EXPECT_TRUE (engine->isTouchOpen());
    time.ms += 1;
    tick();
    EXPECT_FALSE (engine->isTouchOpen());
}

TEST_F (PadTouch, EachAxisMovesItsOwnTarget)
{
    const float values[4] = { 0.1f, 0.2f, 0.3f, 0.4f };
    // All four moves arrive before a single tick, which must handle every one and not just the
    // latest.
    for (int n = 0; n < 4; ++n)
        moveAxis (n, values[n]);
    tickAfter (16);
    for (int n = 0; n < 4; ++n)
        EXPECT_NEAR (value (theEdge[n]), values[n], 1e-5f) << theEdge[n];
}

TEST_F (PadTouch, AnAxisWithoutTargetMovesNothing)
{
    engine->set ("t1", "");
    const float bite = value ("bite");
    moveAxis (1, 0.95f);
    tickAfter (16);
    EXPECT_EQ (value ("bite"), bite);
    EXPECT_TRUE (engine->isTouchOpen()) << "the move still opens a touch on the other targets";
    EXPECT_EQ (engine->touched().size(), 3u);
}

TEST_F (PadTouch, SettingTheSameValueAgainOrAlmostIsNoMove)
{
    moveAxis (0, 0.3f);
    tickAfter (16);
    // Lets the first touch time out; otherwise an open touch below would prove nothing.
    tickAfter (500);
    ASSERT_FALSE (engine->isTouchOpen());

    const int count = engine->getChangeCount();
    // 0.0000005 is several float steps at this size, so the stored value really differs and a
    // tolerance has to filter it out.
    moveAxis (0, 0.3f + 0.0000005f);
    tickAfter (16);
    EXPECT_FALSE (engine->isTouchOpen());
    EXPECT_EQ (engine->getChangeCount(), count);
    EXPECT_NEAR (value ("edge"), 0.3f, 1e-5f);
}

TEST_F (PadTouch, PadOffConsumesMovesWithoutTouchingTargets)
{
    engine->set ("on", false);
    const float edge = value ("edge");
    const int count = engine->getChangeCount();

    moveAxis (0, 0.8f);
    tickAfter (16);
    EXPECT_EQ (value ("edge"), edge);
    EXPECT_FALSE (engine->isTouchOpen());
    // The change count goes up although no target moved, so the move was noticed and not merely
    // skipped.
    EXPECT_NE (engine->getChangeCount(), count);
    expectOpenGestures (0);

    // The move was consumed: turning the pad on again does not replay it.
    engine->set ("on", true);
    tickAfter (16);
    EXPECT_EQ (value ("edge"), edge);
}

TEST_F (PadTouch, QuietWritesAreNoMoves)
{
    engine->setQuiet (true);
    moveAxis (0, 0.9f);
    engine->setQuiet (false);
    tickAfter (16);
    EXPECT_FALSE (engine->isTouchOpen());
    EXPECT_NE (value ("edge"), 0.9f);
}

TEST_F (PadTouch, TheHandKeepsATouchOpen)
{
    engine->setHandOn (true);
    moveAxis (0, 0.4f);
    tickAfter (16);
    tickAfter (2000);
    EXPECT_TRUE (engine->isTouchOpen());
    // Letting go does not restart the wait: the last move is over 2000 ms old, so the next tick
    // closes the touch.
    engine->setHandOn (false);
    tickAfter (16);
    EXPECT_FALSE (engine->isTouchOpen());
}

TEST_F (PadTouch, BeginTouchTakesEachTargetOnce)
{
    engine->set ("t2", "edge");   // edge on X and Z
    engine->beginTouch();
    // Four axes but three distinct targets: edge, bite and range. A second begin for edge would
    // leave its gesture count unbalanced.
    EXPECT_EQ (engine->touched().size(), 3u);
    EXPECT_EQ (gestures.begins[indexOfParam ("edge")], 1);

    engine->beginTouch();   // already open: nothing more
    EXPECT_EQ (gestures.begins[indexOfParam ("edge")], 1);

    engine->endTouch();
    engine->endTouch();
    EXPECT_EQ (gestures.ends[indexOfParam ("edge")], 1);
}

TEST_F (PadTouch, ATouchOpenWhenTheEngineGoesIsClosed)
{
    moveAxis (0, 0.7f);
    tickAfter (16);
    ASSERT_TRUE (engine->isTouchOpen());
    engine.reset();
    expectOpenGestures (0);
}

TEST_F (PadTouch, ANonFiniteAxisValueNeverReachesATarget)
{
    // Runs once with axes and once with corners. The four ids checked below are all of WHITE HOT's
    // corners and include the targets of the two axes moved in THE EDGE.
    for (const bool corners : { false, true })
    {
        engine->applyTemplate (factory (corners ? "WHITE HOT" : "THE EDGE"), false);
        moveAxis (0, std::numeric_limits<float>::quiet_NaN());
        moveAxis (1, std::numeric_limits<float>::infinity());
        tickAfter (16);

        EXPECT_TRUE (std::isfinite (engine->axisValue (0)));
        EXPECT_TRUE (std::isfinite (engine->axisValue (1)));
        for (const auto* id : { "edge", "bite", "sparks", "spin" })
        {
            EXPECT_TRUE (std::isfinite (value (id))) << id;
            EXPECT_GE (value (id), 0.0f) << id;
            EXPECT_LE (value (id), 1.0f) << id;
        }
        // Gives the touch time to close before the next template is applied.
        tickAfter (500);
    }
}

TEST (PadEngineTimer, TheEngineTicksByItselfOnTheMessageThread)
{
    TestProcessor proc;
    // Declared after the processor whose state it uses, so it is destroyed first. No template is
    // applied here: a new engine must already have edge on X.
    tolm::pad::Engine engine (proc.state, tolm::pad::standardSetup (proc.state));
    proc.param ("padX")->setValueNotifyingHost (0.2f);

    // Waits for the engine's own timer; no claim about how soon it comes.
    for (int i = 0; i < 200 && std::abs (proc.param ("edge")->getValue() - 0.2f) > 1e-5f; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

    EXPECT_NEAR (proc.param ("edge")->getValue(), 0.2f, 1e-5f);
    EXPECT_TRUE (engine.isTouchOpen());
}
