// The frame the editor's refresh runs on every tick: pulses, page following, the hash
// of what the view shows, the drawing's clocks and levels, and the repaint by the
// drawing rate, all with the clocks and the showing test in the test's hands.

#include "SceneChecks.h"
#include "WheelRig.h"
#include "look/Descifre.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace tolm::viewtest;

namespace
{
// One tick `ms` milliseconds after the previous one, on both clocks.
bool tick (WheelRig& w, const EngineView& record, juce::uint32 ms)
{
    // The clocks move before the frame runs, so the frame sees `ms` as the time since the last
    // one. The result is whether the frame asked for a repaint.
    w.ms += ms;
    w.hiRes += ms;
    return w.view.frame (record);
}

// The counter is what tells the view about a new step: a value different from the last frame's
// starts the pulses, the same value lets them fade.
EngineView running (std::int64_t counter)
{
    auto r = quietRecord();
    r.clockRunning = true;
    r.stepCounter = counter;
    return r;
}
} // namespace

// The view's pulse falls by 4 per second and the pane's by 3. However long the gap between two
// ticks, at most 0.2 seconds of it count, so a stalled editor does not make the drawing jump.
TEST (WheelFrame, TicksHalfASecondApartDecayTheirPulsesByAFifthOfASecondOnly)
{
    WheelRig w;
    // With no earlier frame to measure from, fixed first steps are used: 33 ms for the view's
    // pulse and a thirtieth of a second for the pane.
    tick (w, running (5), 0);
    EXPECT_NEAR (w.view.getPulse(), 1.0f - 4.0f * 0.033f, 1.0e-5f) << "the first frame's step is 33 ms";
    EXPECT_NEAR (w.view.getPane().pulse, 1.0f - 3.0f / 30.0f, 1.0e-5f);
    EXPECT_NEAR (w.view.getPane().clock, 1.0 / 30.0, 1.0e-9);

    // The new step sets both pulses to 1 and the same frame already lets them fall by 0.2 seconds:
    // 1 - 4 * 0.2 = 0.2 and 1 - 3 * 0.2 = 0.4.
    tick (w, running (6), 500);
    EXPECT_NEAR (w.view.getPulse(), 0.2f, 1.0e-5f);
    EXPECT_NEAR (w.view.getPane().pulse, 0.4f, 1.0e-5f);
    EXPECT_NEAR (w.view.getPane().clock, 1.0 / 30.0 + 0.2, 1.0e-9);

    // The counter is the same, so no pulse starts; 0.2 and 0.4 less another 0.8 and 0.6 stop at 0
    // and do not go negative.
    tick (w, running (6), 500);
    EXPECT_FLOAT_EQ (w.view.getPulse(), 0.0f);
    EXPECT_FLOAT_EQ (w.view.getPane().pulse, 0.0f);

    auto struck = running (6);
    // The trigger is a floor under both pulses, so it shows at its full 0.3 although no new step
    // began.
    struck.strikeTrigger = 0.3f;
    tick (w, struck, 33);
    EXPECT_FLOAT_EQ (w.view.getPulse(), 0.3f) << "never below the strike trigger";
    EXPECT_FLOAT_EQ (w.view.getPane().pulse, 0.3f);
}

TEST (WheelFrame, OnlyAStepThatPlaysPulses)
{
    struct Case
    {
        const char* what;
        bool skipped;
        float hold;
        bool clock;
        float view, pane;   // the pulses 10 ms after the step
    };
    // After 10 ms a pulse of 1 has fallen to 1 - 0.04 in the view and 1 - 0.03 in the pane. A
    // skipped or held step starts neither; a standing host clock stops only the pane's.
    const Case cases[] = {
        { "a step", false, 0.0f, true, 0.96f, 0.97f },
        { "a skipped step", true, 0.0f, true, 0.0f, 0.0f },
        { "a held step", false, 0.5f, true, 0.0f, 0.0f },
        { "a step while the host's clock stands", false, 0.0f, false, 0.96f, 0.0f },
    };
    for (const auto& c : cases)
    {
        WheelRig w;
        // The first frame starts a pulse of its own. The ticks after it let that pulse run out, so
        // what is measured next comes from the new step alone.
        tick (w, running (5), 0);
        for (int i = 0; i < 3; ++i)
            tick (w, running (5), 500);
        ASSERT_FLOAT_EQ (w.view.getPulse(), 0.0f);

        auto r = running (6);
        r.skipped = c.skipped;
        r.frenoFade = c.hold;
        r.clockRunning = c.clock;
        tick (w, r, 10);
        EXPECT_NEAR (w.view.getPulse(), c.view, 1.0e-5f) << c.what;
        EXPECT_NEAR (w.view.getPane().pulse, c.pane, 1.0e-5f) << c.what;
    }
}

TEST (WheelFrame, ThePageFollowsThePlayingEdgeStep)
{
    // The page is the step divided by 16 and held to 0..3: 37 gives 2, 16 gives 1, -5 gives 0 and
    // 200 gives 3.
    struct { int step, page; } cases[] = { { 37, 2 }, { 63, 3 }, { 15, 0 }, { 16, 1 }, { -5, 0 }, { 200, 3 } };
    WheelRig w;
    for (const auto& c : cases)
    {
        auto r = running (1);
        r.steps[0] = c.step;
        tick (w, r, 33);
        EXPECT_EQ (w.view.getPage(), c.page) << "step " << c.step;
    }

    // The last case left page 3 showing. Step 37 would ask for page 2, so a page that still
    // follows would be noticed.
    auto stopped = running (1);
    stopped.steps[0] = 37;
    stopped.clockRunning = false;
    tick (w, stopped, 33);
    EXPECT_EQ (w.view.getPage(), 3) << "a stopped clock moves nothing";

    w.click ({ 60, 155 });                       // tab 0: following stops
    auto r = running (1);
    r.steps[0] = 37;
    tick (w, r, 33);
    EXPECT_EQ (w.view.getPage(), 0);
    // The double click turns the following on again, and the next tick goes from the clicked page
    // 0 to page 2, where step 37 plays.
    w.doubleClick ({ 60, 155 });
    tick (w, r, 33);
    EXPECT_EQ (w.view.getPage(), 2);
}

TEST (WheelFrame, TheShownHashCoversTheDrawnValuesOnly)
{
    WheelRig w;
    // At rate 2 a frame repaints only when the shown hash has changed, so the result of tick tells
    // directly whether a value is part of the hash.
    w.view.getPane().setRate (2);
    auto r = running (3);
    tick (w, r, 33);
    const auto first = w.view.getShownHash();
    EXPECT_FALSE (tick (w, r, 33)) << "nothing changed at rate 2";

    // EDGE step 2 is not among every third step, so the view does not repaint for it.
    w.set (edgeRow (2), w.value (edgeRow (2)) > 0.5f ? 0.1f : 0.9f);
    EXPECT_FALSE (tick (w, r, 33));
    EXPECT_EQ (w.view.getShownHash(), first);

    // The counter enters the hash in groups of sixteen: 3 and 15 are in the same group, 16 begins
    // the next.
    r.stepCounter = 15;
    EXPECT_FALSE (tick (w, r, 33)) << "the same sixteen steps";
    EXPECT_EQ (w.view.getShownHash(), first);

    struct Change
    {
        const char* what;
        std::function<void (WheelRig&, EngineView&)> change;
    };
    // The changes pile up on one rig and record. The step cases move to whichever side of 0.5 the
    // value is not on, so they are a real change whatever it started from. Steps 1 and 64 both
    // belong to every third step: 1, 4, 7 and on to 64.
    const Change changes[] = {
        { "EDGE step 1", [] (WheelRig& rig, EngineView&) { rig.set (edgeRow (1), rig.value (edgeRow (1)) > 0.5f ? 0.1f : 0.9f); } },
        { "EDGE step 64", [] (WheelRig& rig, EngineView&) { rig.set (edgeRow (64), rig.value (edgeRow (64)) > 0.5f ? 0.1f : 0.9f); } },
        { "EDGE", [] (WheelRig& rig, EngineView&) { rig.set (rows::edge, 2500.0f); } },
        { "STONE", [] (WheelRig& rig, EngineView&) { rig.set (rows::stone, 2.0f); } },
        { "the next sixteen steps", [] (WheelRig&, EngineView& record) { record.stepCounter = 16; } },
        { "the brake", [] (WheelRig&, EngineView& record) { record.frenoFade = 0.6f; } },
        { "the engine", [] (WheelRig&, EngineView& record) { record.engineMix = 0.6f; } },
    };
    for (const auto& c : changes)
    {
        // Taken anew for each case, because the earlier changes stay in place.
        const auto before = w.view.getShownHash();
        c.change (w, r);
        EXPECT_TRUE (tick (w, r, 33)) << c.what;
        EXPECT_NE (w.view.getShownHash(), before) << c.what;
    }

    // The lowest step counter, as the engine publishes before its first step.
    r.stepCounter = std::numeric_limits<std::int64_t>::min();
    EXPECT_TRUE (tick (w, r, 33));
}

TEST (WheelFrame, TheDrawingRateDecidesTheRepaints)
{
    struct Case
    {
        const char* what;
        int rate;
        bool dragging, showing;
        std::vector<bool> repaints;
        // What the pane's repaintCounter holds after the six ticks. It goes up in each frame that
        // runs while the view shows, repainted or not, so it is 6 at STILL as well and 0 when
        // hidden.
        int counter;
    };
    // At rate 1 ticks 1, 2, 4 and 6 repaint; at rate 2 only the first, as nothing changes later. A
    // stroke under way lifts both to a repaint on each tick, so that the drawing keeps up with the
    // mouse.
    const Case cases[] = {
        { "30 FPS", 0, false, true, { true, true, true, true, true, true }, 6 },
        { "15 FPS: the first frame, then every second one", 1, false, true, { true, true, false, true, false, true }, 6 },
        { "STILL: a frame per change", 2, false, true, { true, false, false, false, false, false }, 6 },
        { "STILL while a stroke is under way", 2, true, true, { true, true, true, true, true, true }, 6 },
        { "15 FPS while a stroke is under way", 1, true, true, { true, true, true, true, true, true }, 6 },
        { "hidden", 0, false, false, { false, false, false, false, false, false }, 0 },
    };
    for (const auto& c : cases)
    {
        WheelRig w;
        w.shown = c.showing;
        w.view.getPane().setRate (c.rate);
        // Starts a stroke in the EDGE lane and leaves the button down through all six ticks.
        if (c.dragging)
            w.press ({ 100, 195 });

        std::vector<bool> repaints;
        for (size_t i = 0; i < c.repaints.size(); ++i)
            repaints.push_back (tick (w, quietRecord(), 33));
        EXPECT_EQ (repaints, c.repaints) << c.what;
        EXPECT_EQ (w.view.getPane().repaintCounter, c.counter) << c.what;
        if (! c.showing)
        {
            EXPECT_EQ (w.view.getPane().clock, 0.0) << "the clock waits for the view to show";
        }
        if (c.dragging)
            w.release ({ 100, 195 });
    }
}

TEST (WheelFrame, ADecipheringLabelKeepsAStillDrawingMoving)
{
    // The switch is shared by the whole program, so its old value is put back at the end. Use only
    // EXPECT checks between: a failing ASSERT would leave before that and change it for later
    // tests.
    const bool wasOn = tolm::descifre::enabled();
    tolm::descifre::enabled() = true;

    WheelRig w;
    w.view.getPane().setRate (2);
    tick (w, quietRecord(), 33);
    // The second tick shows that the drawing is at rest, so the repaint after the label is set can
    // only come from the label.
    EXPECT_FALSE (tick (w, quietRecord(), 33));

    w.view.getPane().label.set ("EDGE", true, w.hiRes);
    EXPECT_TRUE (tick (w, quietRecord(), 33));
    // Moves one clock straight to the end of the animation. The tick of 0 ms keeps it there, so
    // the label counts as settled at its very end and not only after it.
    w.hiRes = w.view.getPane().label.getEnd();
    EXPECT_FALSE (tick (w, quietRecord(), 0)) << "settled";

    tolm::descifre::enabled() = wasOn;
}

// The pane eases its hold towards the record's brake, but its clock stands from the first braked
// frame on and does not wait for the hold to build up.
TEST (WheelFrame, TheBrakeStopsTheClockAndDimsTheDrawing)
{
    WheelRig w;
    auto held = running (1);
    held.frenoFade = 1.0f;
    tick (w, held, 0);
    // The first step is a thirtieth of a second, and at a rate of 5 per second it covers 5 / 30 of
    // the way from 0 to 1.
    EXPECT_NEAR (w.view.getPane().hold, 5.0f / 30.0f, 1.0e-5f);
    EXPECT_EQ (w.view.getPane().clock, 0.0);
    tick (w, held, 100);
    // In 0.1 seconds half of the remaining way is covered: 0.1667 + 0.5 * 0.8333 = 0.5833. That
    // already counts as held.
    EXPECT_NEAR (w.view.getPane().hold, 5.0f / 30.0f + 0.5f * (1.0f - 5.0f / 30.0f), 1.0e-5f) << "rate 5 per second";
    EXPECT_EQ (w.view.getPane().clock, 0.0);
    EXPECT_TRUE (w.view.getPane().isHeld());
}

// The heat aims at bite to the power 2.2, plus 0.8 times the spin, plus 0.25 for stone index 2,
// all held to 0..1.
TEST (WheelFrame, HeatFollowsBiteSpinAndTheThirdStone)
{
    struct Case { float bite, spin; int stone; float target; };
    // In the third case the target is 0.2176 + 0.8 * 0.25 + 0.25 = 0.6676. The last one adds up to
    // far more than 1 and is held there.
    const Case cases[] = {
        { 1.0f, 0.0f, 0, 1.0f },
        { 0.5f, 0.0f, 0, std::pow (0.5f, 2.2f) },
        { 0.5f, 0.25f, 2, std::pow (0.5f, 2.2f) + 0.2f + 0.25f },
        { -0.5f, 0.0f, 0, 0.0f },            // a negative bite counts as none
        { 2.0f, 1.0f, 2, 1.0f },
    };
    for (const auto& c : cases)
    {
        WheelRig w;
        auto r = running (1);
        r.biteNow = c.bite;
        r.spinLevel = c.spin;
        r.stoneIndex = c.stone;
        tick (w, r, 0);
        // Only one tick has run, and it covers a fifteenth of the way from 0 to the target.
        EXPECT_NEAR (w.view.getPane().heat, c.target / 15.0f, 1.0e-5f) << c.bite << " " << c.spin << " " << c.stone;
    }
}

// A level that once took in a NaN would carry it into each later frame, since the new value is
// worked out from the old. Such a level is set back to 0 instead.
TEST (WheelFrame, LevelsThatComeOutNotFiniteStartAgainFromRest)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    WheelRig w;
    auto r = running (1);
    r.biteNow = nan;
    r.spinLevel = nan;
    r.frenoFade = nan;
    r.strikeTrigger = inf;
    tick (w, r, 0);
    // A reference, so the checks after the next tick read the new state and not a copy of this
    // one.
    const auto& pane = w.view.getPane();
    EXPECT_EQ (pane.hold, 0.0f);
    EXPECT_EQ (pane.heat, 0.0f);
    EXPECT_EQ (pane.pulse, 0.0f);
    EXPECT_EQ (w.view.getPulse(), 0.0f);

    // And they move on from rest once the record is sound again.
    tick (w, running (2), 33);
    EXPECT_GT (pane.pulse, 0.0f);
    EXPECT_TRUE (std::isfinite (pane.hold));
}

TEST (WheelFrame, TheFrameHandsThePaneItsRectangleHelpAndReadout)
{
    WheelRig w;
    tick (w, quietRecord(), 0);
    EXPECT_EQ (w.view.getPane().area, juce::Rectangle<float> (0, 0, 576, 147));

    // The hover is set by the mouse alone; the pane is compared after the next frame, which has to
    // leave the same help there.
    w.move ({ 350, 155 });
    tick (w, quietRecord(), 33);
    EXPECT_EQ (w.view.getPane().hint, w.view.hint (Zone::PageTab));

    // The press at x 100 is in column 2, step 3. While the stroke lasts the readout takes the
    // place of the help.
    w.press ({ 100, 195 });
    tick (w, quietRecord(), 33);
    EXPECT_TRUE (w.view.getPane().hint.isEmpty());
    EXPECT_EQ (w.view.getPane().laneReadout, w.view.getDragReadout());
    EXPECT_TRUE (w.view.getPane().laneReadout.startsWith ("EDGE 3  "));
    w.release ({ 100, 195 });

    // No tick follows: the new size reaches the pane from the resize itself.
    w.view.setBounds (0, 0, 1000, 500);
    EXPECT_EQ (w.view.getPane().area, juce::Rectangle<float> (0, 0, 1000, 280));
}

TEST (WheelFrame, TheRateIsHeldToItsThreeSettings)
{
    WheelRig w;
    auto& pane = w.view.getPane();
    EXPECT_EQ (pane.getRate(), 0);
    // Values out of range go to the nearest setting and are not ignored: 5 becomes 2 and -1
    // becomes 0.
    pane.setRate (5);
    EXPECT_EQ (pane.getRate(), 2);
    pane.setRate (-1);
    EXPECT_EQ (pane.getRate(), 0);
    pane.setRate (1);
    EXPECT_EQ (pane.getRate(), 1);
}

TEST (WheelFrame, TheTimecodeCountsMinutesSecondsAndFramesOfThirty)
{
    using tolm::vorlanix::ui::AnimaPane;
    // The fields are cut off and not rounded: 65.5 seconds are 1 minute, 5 seconds and 0.5 * 30 =
    // 15 frames, and the last 0.99 second of 3599.99 gives frame 29, never 30. Negative and
    // undefined times show as zero.
    EXPECT_EQ (AnimaPane::timecode (0.0), "00:00:00");
    EXPECT_EQ (AnimaPane::timecode (65.5), "01:05:15");
    EXPECT_EQ (AnimaPane::timecode (3599.99), "59:59:29");
    EXPECT_EQ (AnimaPane::timecode (-3.0), "00:00:00");
    EXPECT_EQ (AnimaPane::timecode (std::numeric_limits<double>::quiet_NaN()), "00:00:00");
}

TEST (WheelFrame, TheDrawingRepaintsByItsRateAndTheLanesOnlyWhenWhatTheyDrawChanged)
{
    WheelRig w;
    std::vector<juce::Rectangle<int>> areas;
    // Takes the place of the real repaint and notes the areas in the order they are asked for. The
    // comparisons depend on that order: drawing, tabs, then columns from left to right.
    w.view.repaintArea = [&areas] (juce::Rectangle<int> r) { areas.push_back (r); };
    // The drawing's 147 units and the lanes' 115 make up the height of 262; the tabs are a strip
    // inside the lanes.
    const juce::Rectangle<int> drawing (0, 0, 576, 147), lanes (0, 147, 576, 115), tabs (0, 148, 576, 14);
    using Areas = std::vector<juce::Rectangle<int>>;
    // Widens a column's area to whole units, which is the form the repaint areas have.
    const auto column = [&w] (int k) { return w.view.columnArea (w.view.geometry(), k).getSmallestIntegerContainer(); };

    struct Step
    {
        const char* what;
        std::function<void (WheelRig&, EngineView&)> change;
        Areas repainted;
    };
    // The steps share one rig and one record, so each is judged against what the ones before it
    // left. Moving or removing one can change what the next repaints.
    const Step steps[] = {
        { "the first frame", [] (WheelRig&, EngineView&) {}, { drawing, lanes } },
        { "nothing changed", [] (WheelRig&, EngineView&) {}, { drawing } },
        { "EDGE step 2, which only the lanes show", [] (WheelRig& rig, EngineView&) { rig.set (edgeRow (2), 0.9f); }, { drawing, tabs, column (1) } },
        { "EDGE, which the lanes do not draw", [] (WheelRig& rig, EngineView&) { rig.set (rows::edge, 3000.0f); }, { drawing } },
        { "SHAPE step 5", [] (WheelRig& rig, EngineView&) { rig.set (shapeRow (5), 7.0f); }, { drawing, column (4) } },
        { "EDGE step 40 on another page, which only the tabs show", [] (WheelRig& rig, EngineView&) { rig.set (edgeRow (40), 0.2f); }, { drawing, tabs } },
        { "a SHAPE step on another page", [] (WheelRig& rig, EngineView&) { rig.set (shapeRow (40), 7.0f); }, { drawing } },
        { "the BITE length", [] (WheelRig&, EngineView& r) { r.laneLengths[1] = 9; }, { drawing, lanes } },
        { "the engine", [] (WheelRig&, EngineView& r) { r.engineMix = 1.0f; }, { drawing, lanes } },
        { "the fine blade's lagged step", [] (WheelRig&, EngineView& r) { r.fineView.present = true; r.laggedSteps[0] = 3; }, { drawing, lanes } },
    };
    auto record = quietRecord();
    for (const auto& step : steps)
    {
        areas.clear();
        step.change (w, record);
        tick (w, record, 33);
        EXPECT_EQ (areas, step.repainted) << step.what;
    }

    // At rate 2 a change the lanes show but the shown hash leaves out waits for the next
    // repaint, and then the lanes come with it.
    w.view.getPane().setRate (2);
    // One frame at the new rate brings the stored hash and lanes up to date, so that the next
    // repaint is due to the changes below alone.
    tick (w, record, 33);
    areas.clear();
    // Step 3 is not among the hashed steps 1, 4, 7 and so on, so at rate 2 it causes no repaint by
    // itself.
    w.set (edgeRow (3), 0.1f);
    tick (w, record, 33);
    EXPECT_TRUE (areas.empty());
    w.set (rows::bite, 0.9f);
    tick (w, record, 33);
    // The BITE change brings the repaint, and column 2 with the tabs comes from the EDGE step set
    // one frame earlier.
    EXPECT_EQ (areas, (Areas { drawing, tabs, column (2) }));
}

TEST (WheelFrame, TheStepsMovingOnAndThePulseFadingRepaintOnlyTheirColumnsAndTheTabs)
{
    WheelRig w;
    std::vector<juce::Rectangle<int>> areas;
    w.view.repaintArea = [&areas] (juce::Rectangle<int> r) { areas.push_back (r); };
    using Areas = std::vector<juce::Rectangle<int>>;
    const juce::Rectangle<int> drawing (0, 0, 576, 147), tabs (0, 148, 576, 14);
    const auto columnOf = [&w] (int k) { return w.view.columnArea (w.view.geometry(), k).getSmallestIntegerContainer(); };

    // Column 2 of 34.75 units from x 10, between the whole units nearest its sides (79.5
    // and 114.25); from 5 units above the EDGE lane (y 167) to a unit below the strikes.
    const juce::Rectangle<int> column (80, 162, 34, 98);
    EXPECT_EQ (columnOf (2), column);

    auto r = running (1);
    // Step index 2 lights column 2. The first frame repaints all lanes, so the pulse to be watched
    // is started by a second step counter.
    r.steps[0] = 2;
    tick (w, r, 33);
    r.stepCounter = 2;
    tick (w, r, 33);
    ASSERT_GT (w.view.getPulse(), 0.5f);

    // Counts the ticks that repaint the column as well. One tick takes 4 * 0.033 = 0.132 off the
    // pulse, so from about 0.87 it is gone after seven; the limits below leave some room around
    // that.
    int fading = 0;
    for (int i = 0; i < 12; ++i)
    {
        areas.clear();
        tick (w, r, 33);
        // A single area is the drawing alone, which rate 0 repaints on each tick.
        if (areas.size() > 1)
        {
            ++fading;
            EXPECT_EQ (areas, (Areas { drawing, column })) << "tick " << i;
        }
    }
    EXPECT_EQ (w.view.getPulse(), 0.0f);
    EXPECT_GE (fading, 6) << "about a quarter of a second of fading";
    EXPECT_LE (fading, 9);

    areas.clear();
    tick (w, r, 33);
    EXPECT_EQ (areas, (Areas { drawing })) << "a faded pulse no longer changes the lanes";

    // The clock moves on to the next step: the tabs and the two columns show it.
    r.steps[0] = 3;
    r.stepCounter = 3;
    areas.clear();
    tick (w, r, 33);
    // Column 2 loses its light and column 3 gains it, so both must be drawn again or the old one
    // would stay lit.
    EXPECT_EQ (areas, (Areas { drawing, tabs, columnOf (2), columnOf (3) }));

    // The BITE lane's own step lights only its column.
    r.steps[1] = 7;
    areas.clear();
    tick (w, r, 33);
    EXPECT_EQ (areas, (Areas { drawing, columnOf (3), columnOf (7) })) << "column 3 fades its EDGE pulse";
}

// JUCE paints nothing behind an opaque component, so the view's own painting has to cover its
// whole area.
TEST (WheelFrame, TheViewIsOpaque)
{
    WheelRig w;
    EXPECT_TRUE (w.view.isOpaque());
}

// Shows how a target is built: 0.04 as a base, 0.3 times the EDGE value, and for the playing step
// another 0.2 plus a quarter of the pulse. A step past the lane's length gets 0.
TEST (WheelFrame, TheSceneTakesThePlayingPageAsTargetsAndTheRecordsCut)
{
    WheelRig w;
    for (int s = 1; s <= 64; ++s)
        w.set (edgeRow (s), 0.0f);
    w.set (edgeRow (17), 1.0f);
    w.set (edgeRow (20), 0.5f);
    w.set (edgeRow (25), 1.0f);

    auto r = running (1);
    // Step index 19 is on page 1, so the sixteen targets stand for steps 17 to 32 and the playing
    // step 20 is target 3.
    r.steps[0] = 19;           // page 1, its fourth step plays
    r.laneLengths[0] = 24;
    r.biteNow = 0.4f;
    r.outputPeak = 0.3f;
    r.coarseView.cutoff = 500.0f;
    r.stoneIndex = 2;
    r.engineMix = 1.0f;
    tick (w, r, 33);

    // Read after the tick, because that frame has already let the pulse fall.
    const float pulse = w.view.getPane().pulse;
    // Asked for directly with a step of its own, 0.02, so the cues can be checked without running
    // another frame.
    const auto cues = w.view.sceneCues (r, 0.02f);
    EXPECT_NEAR (cues.targets[0], 0.04f + 0.3f, 1.0e-6f) << "step 17";
    EXPECT_NEAR (cues.targets[1], 0.04f, 1.0e-6f);
    // EDGE 0.5 gives 0.15, and the playing step adds 0.2 and a quarter of the pulse.
    EXPECT_NEAR (cues.targets[3], 0.04f + 0.15f + 0.2f + 0.25f * pulse, 1.0e-6f) << "the playing step 20";
    EXPECT_EQ (cues.targets[8], 0.0f) << "step 25 lies past the EDGE length of 24";
    EXPECT_EQ (cues.dt, 0.02f);
    EXPECT_EQ (cues.width, 576.0f);
    EXPECT_EQ (cues.height, 147.0f);
    EXPECT_EQ (cues.bite, 0.4f);
    EXPECT_EQ (cues.peak, 0.3f);
    EXPECT_EQ (cues.cutoff, 500.0f);
    EXPECT_EQ (cues.stone, 2);
    EXPECT_TRUE (cues.glass);
    EXPECT_FALSE (cues.held);

    // Heard values while the last block is fresh.
    for (size_t row = 0; row < w.processor.heardValues.size(); ++row)
        w.processor.heardValues[row].store (w.processor.rawValues[row]->load());
    // Only the heard value of step 18 goes to 1 while its raw value stays 0, so target 1 tells
    // which of the two was read: 0.34 or 0.04.
    w.processor.heardValues[(size_t) edgeRow (18)].store (1.0f);
    w.processor.lastBlockMs.store (w.ms);
    EXPECT_NEAR (w.view.sceneCues (r, 0.02f).targets[1], 0.34f, 1.0e-6f);
    // A block 400 ms old no longer counts as fresh, and the raw values are used again.
    w.processor.lastBlockMs.store (w.ms - 400);
    EXPECT_NEAR (w.view.sceneCues (r, 0.02f).targets[1], 0.04f, 1.0e-6f);

    // The frame ran the scene on the pane's step.
    EXPECT_EQ (w.view.getPane().scene.frame, 1);
    EXPECT_EQ (w.view.getPane().scene.horizon, 106.0f);
    EXPECT_FALSE (w.view.getPane().scene.points.empty());
}

// Feeds undefined numbers through the record and the heard values alike, then checks that neither
// the scene nor the levels keep them once good values come.
TEST (WheelFrame, ABrokenRecordThenAGoodOneLeavesTheDrawingWhole)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    WheelRig w;
    auto bad = running (1);
    bad.biteNow = nan;
    bad.outputPeak = nan;
    bad.spinLevel = nan;
    bad.coarseView.cutoff = nan;
    bad.engineMix = 1.0f;
    bad.stoneIndex = 2;
    for (size_t row = 0; row < w.processor.heardValues.size(); ++row)
        w.processor.heardValues[row].store (nan);
    // Marks the heard values as fresh; otherwise the view would read the sound raw values and
    // their NaN would go untested.
    w.processor.lastBlockMs.store (w.ms);

    // Also asks for the cut point, which is worked out from pane state outside the scene and could
    // be broken on its own.
    const auto finite = [&w]
    {
        const auto& pane = w.view.getPane();
        const auto cut = pane.cutPoint();
        return allFinite (pane.scene) && std::isfinite (pane.heat) && std::isfinite (cut.x) && std::isfinite (cut.y);
    };

    for (int i = 0; i < 3; ++i)
        tick (w, bad, 33);
    EXPECT_TRUE (finite());
    EXPECT_FALSE (w.view.getPane().scene.points.empty());
    (void) w.view.createComponentSnapshot (w.view.getLocalBounds());

    auto good = running (2);
    good.biteNow = 0.7f;
    good.outputPeak = 0.2f;
    good.coarseView.cutoff = 4000.0f;
    // Makes the heard values stale, since they still hold NaN; from here on the raw ones are read.
    w.processor.lastBlockMs.store (w.ms - 1000);
    // A copy, so it still holds the old points after the next frames have rewritten the scene.
    const auto before = w.view.getPane().scene.points;
    for (int i = 0; i < 3; ++i)
        tick (w, good, 33);
    EXPECT_TRUE (finite());
    EXPECT_NE (w.view.getPane().scene.points, before) << "the figure moves on";
    // The output peak is now 0.2, so a level above 0.15 shows that the scene has taken in the new
    // signal and not just lost the bad one.
    EXPECT_GT (w.view.getPane().scene.level, 0.15f);
}

// Buffers may grow during the first run, but after that the frame must reuse them, as it runs on
// each tick of the editor.
TEST (WheelFrame, OnceGrownAFrameAllocatesNothing)
{
    WheelRig w;
    for (int s = 1; s <= 64; ++s)
        w.set (edgeRow (s), 0.9f);
    auto r = running (0);
    r.engineMix = 1.0f;
    r.stoneIndex = 2;
    r.biteNow = 0.8f;
    // The step moves on every fourth frame and goes round the sixteen columns of page 0, while a
    // loud peak comes every tenth frame.
    const auto play = [&] (int frames, int from)
    {
        for (int f = from; f < from + frames; ++f)
        {
            r.stepCounter = f / 4;
            r.steps[0] = (f / 4) % 16;
            r.outputPeak = f % 10 == 0 ? 0.9f : 0.05f;
            tick (w, r, 33);
        }
    };
    // These 120 frames play 30 steps, so each column has had its turn before the counting begins.
    play (120, 0);

    // Has to be made after the first run, because the growth in that run is allowed. The second
    // run goes on from frame 120, so the step counter does not jump back.
    const tolm::test::AllocationGuard guard;
    play (120, 120);
    EXPECT_EQ (guard.count(), 0);
}
