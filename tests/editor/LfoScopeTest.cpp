/*
 * Paints an LFO scope into an offscreen canvas and compares single pixels with palette colours,
 * blended at the alpha the trace should have. Values enter through push, which fills a ring that
 * paint draws as the trace, while the LFO's switch in the processor decides how bright the trace
 * is. The look tests run once for each skin. The repaint test draws nothing and relies on what
 * push returns: true when the picture would change.
 */
#include "editor/LfoScope.h"
#include "engine/Rows.h"
#include "look/Canvas.h"
#include "support/ProcessorRig.h"

#include <gtest/gtest.h>

#include <limits>

using tolm::looktest::Canvas;
using tolm::looktest::near;
using tolm::looktest::over;
using tolm::vorlanix::atAlpha;
using tolm::vorlanix::Skin;
using tolm::vorlanix::ui::LfoScope;
namespace rows = tolm::vorlanix::rows;

namespace
{
class LfoScopeLook : public ::testing::TestWithParam<Skin>
{
protected:
    LfoScopeLook() : skin (GetParam()), p (tolm::vorlanix::getPalette (GetParam())) {}

    // Gives the scope and the canvas the same size and calls paint directly, so no window is
    // needed. A later call shows the switches as they are then, with the ring unchanged.
    Canvas paint (LfoScope& scope, float w, float h = 24.0f)
    {
        scope.setBounds (0, 0, (int) w, (int) h);
        Canvas canvas (w, h, p[0]);
        canvas.draw ([&] (juce::Graphics& g) { scope.paint (g); });
        return canvas;
    }

    // Pushes as many values as the ring holds, so nothing from before is left in the trace.
    static void fill (LfoScope& scope, float value)
    {
        for (int i = 0; i < LfoScope::ringSize; ++i)
            scope.push (value);
    }

    // Declared before the processor rig, so it is built first and goes last; the skin holds for
    // the whole test.
    tolm::looktest::SkinScope skin;
    const tolm::vorlanix::Palette& p;
    tolm::test::ProcessorRig rig;
};
} // namespace

// 76 x 24: trace 66 wide from x 5, 16 high, middle at y 12.
TEST_P (LfoScopeLook, TheFieldTheCentreLineAndATraceOfTheLastValues)
{
    // The scope counts LFOs from 0 and rows::lfo from 1, so scope 1 belongs to the switch of LFO
    // 2.
    LfoScope scope (*rig.processor, 1);
    fill (scope, 1.0f);
    rig.set (rows::lfo (2, 0), 0.0f);

    auto canvas = paint (scope, 76.0f);
    EXPECT_TRUE (near (canvas.at (3.0f, 20.0f), p[3])) << "the field";
    EXPECT_TRUE (near (canvas.at (1.1f, 12.0f), p[2])) << "its outline";
    EXPECT_TRUE (near (canvas.at (30.0f, 12.5f), p[6])) << "the centre line";
    // A value v lies at y = 12 - 8v, so a ring full of 1 runs along y 4. Switched off, the trace
    // has alpha 115 over the field; switched on, 230.
    EXPECT_TRUE (near (canvas.at (30.0f, 4.0f), over (p[3], atAlpha (p[7], 115)))) << "the trace of an LFO that is off";
    // x 71 is the trace's right end, 5 + 66. The point lies 1.5 below the line, where only the dot
    // reaches.
    EXPECT_TRUE (near (canvas.at (71.0f, 5.5f), over (p[3], atAlpha (p[7], 115)))) << "the newest value's dot";

    rig.set (rows::lfo (2, 0), 1.0f);
    canvas = paint (scope, 76.0f);
    EXPECT_TRUE (near (canvas.at (30.0f, 4.0f), over (p[3], atAlpha (p[9], 230)))) << "the trace of an LFO that is on";
    EXPECT_TRUE (near (canvas.at (30.0f, 12.5f), p[6]));

    // Another LFO's switch changes nothing here.
    rig.set (rows::lfo (2, 0), 0.0f);
    rig.set (rows::lfo (1, 0), 1.0f);
    EXPECT_TRUE (near (paint (scope, 76.0f).at (30.0f, 4.0f), over (p[3], atAlpha (p[7], 115))));
}

TEST_P (LfoScopeLook, TheOldestValueIsAtTheLeftAndTheNewestAtTheRight)
{
    LfoScope scope (*rig.processor, 0);
    fill (scope, -1.0f);
    // One high value after a full ring of low ones: only the newest sample may be at the top.
    scope.push (1.0f);

    const auto canvas = paint (scope, 76.0f);
    // -1 lies at 12 + 8 = 20, the bottom of the trace.
    EXPECT_TRUE (near (canvas.at (20.0f, 20.0f), over (p[3], atAlpha (p[7], 115)))) << "the old values, low";
    EXPECT_TRUE (near (canvas.at (20.0f, 4.0f), p[3])) << "nothing high until the newest";
    // 1.5 past the trace's end at 71, so this pixel belongs to the newest value's dot.
    EXPECT_TRUE (near (canvas.at (72.5f, 4.0f), over (p[3], atAlpha (p[7], 115)))) << "the newest, high at the right";
    EXPECT_TRUE (near (canvas.at (71.0f, 20.0f), p[3]));
}

TEST_P (LfoScopeLook, TenUnitsWideOrLessDrawsNoCentreLine)
{
    LfoScope scope (*rig.processor, 0);
    fill (scope, 1.0f);

    // The ring is at the top, so the middle shows either the centre line or the bare field. Width
    // 11 still gets the line, width 10 does not.
    EXPECT_TRUE (near (paint (scope, 11.0f).at (5.5f, 12.5f), p[6]));
    EXPECT_TRUE (near (paint (scope, 10.0f).at (5.5f, 12.5f), p[3]));
}

TEST (LfoScope, ValuesAreKeptInRangeAndClicksPassThrough)
{
    tolm::test::ProcessorRig rig;
    LfoScope scope (*rig.processor, 7);
    // 7 is beyond the last LFO and is held at index 2.
    EXPECT_EQ (scope.getLfo(), 2);

    // Both start as true, so the two false results must come from the scope.
    bool mine = true, children = true;
    scope.getInterceptsMouseClicks (mine, children);
    EXPECT_FALSE (mine);
    EXPECT_FALSE (children);

    // A value out of range or not finite draws like its limit or like 0.
    const auto& p = tolm::vorlanix::getPalette();
    for (const float odd : { 7.0f, std::numeric_limits<float>::quiet_NaN() })
    {
        LfoScope other (*rig.processor, 0);
        for (int i = 0; i < LfoScope::ringSize; ++i)
            other.push (odd);
        other.setBounds (0, 0, 76, 24);
        Canvas canvas (76.0f, 24.0f, p[0]);
        canvas.draw ([&] (juce::Graphics& g) { other.paint (g); });
        // 7 is held at 1 and lies at y 4; NaN counts as 0 and lies in the middle. Sampling that
        // one at 11.5 stays above the centre line, whose colour would otherwise mix in.
        const float y = std::isnan (odd) ? 11.5f : 4.0f;
        EXPECT_TRUE (near (canvas.at (30.0f, y), over (p[3], atAlpha (p[7], 115)))) << odd;
    }
}

INSTANTIATE_TEST_SUITE_P (BothSkins, LfoScopeLook, ::testing::Values (Skin::noche, Skin::tolm), tolm::looktest::skinName);

// The refresh pushes a value every tick; a trace that would be painted as it stands is
// not repainted.
TEST (LfoScopeRepaint, OnlyWhenTheTraceOrItsColourWouldChange)
{
    tolm::test::ProcessorRig rig;
    LfoScope scope (*rig.processor, 0);

    EXPECT_TRUE (scope.push (0.0f)) << "the first push always repaints";
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE (scope.push (0.0f)) << "a flat ring shifted by its own value";

    // One new value moves through the whole ring before the trace is flat again.
    EXPECT_TRUE (scope.push (0.5f));
    // Starts at 1 because the push above was the first. In a ring of four, pushes one to four
    // would each change the trace, the fourth by dropping the last 0, and only the fifth would
    // not.
    for (int i = 1; i < LfoScope::ringSize; ++i)
        EXPECT_TRUE (scope.push (0.5f)) << "push " << i << ": the older value is still on the trace";
    EXPECT_FALSE (scope.push (0.5f)) << "the ring is all 0.5";

    rig.set (rows::lfo (1, 0), 1.0f);
    // The value is the same as the whole ring's, so only the colour can be the reason to repaint.
    EXPECT_TRUE (scope.push (0.5f)) << "the LFO switched on brightens the trace";
    EXPECT_FALSE (scope.push (0.5f));
    rig.set (rows::lfo (2, 0), 1.0f);
    EXPECT_FALSE (scope.push (0.5f)) << "another LFO's switch";

    // The ring is full of 0.5, so a value taken as 0 puts a step into the trace.
    EXPECT_TRUE (scope.push (std::numeric_limits<float>::quiet_NaN())) << "not finite counts as 0";
}
