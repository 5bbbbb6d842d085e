#include "look/LookAndFeel.h"
#include "Canvas.h"

#include <gtest/gtest.h>

#include <cmath>

using tolm::looktest::Canvas;
using tolm::looktest::near;
using tolm::looktest::over;
using tolm::vorlanix::Skin;

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;
constexpr float startAngle = -0.75f * pi, endAngle = 0.75f * pi;

class KnobLook : public ::testing::TestWithParam<Skin>
{
protected:
    KnobLook() : skin (GetParam()), p (tolm::vorlanix::getPalette (GetParam())) {}

    // A knob of size x size drawn at (0, 0); its ring has radius R = (size - 4) / 2
    // around the centre (size / 2, size / 2).
    Canvas knob (float size, float position)
    {
        slider.setBounds (0, 0, (int) size, (int) size);
        Canvas canvas (size, size, p[0]);
        canvas.draw ([&] (juce::Graphics& g) {
            lf.drawRotarySlider (g, 0, 0, (int) size, (int) size, position, startAngle, endAngle, slider);
        });
        return canvas;
    }

    static juce::Colour polar (const Canvas& canvas, float size, float angle, float radius)
    {
        const float c = size / 2.0f;
        return canvas.at (c + radius * std::sin (angle), c - radius * std::cos (angle));
    }

    static float tickAngle (int i, int n)    { return startAngle + ((float) i + 0.5f) * (endAngle - startAngle) / (float) n; }

    // Which of the n ticks of a knob of size 100 are lit: a lit tick reaches R - 6,
    // an unlit one stops at R - 3.5.
    std::vector<bool> litTicks (const Canvas& canvas, int n = 28) const
    {
        std::vector<bool> lit;
        for (int i = 0; i < n; ++i)
            lit.push_back (! near (polar (canvas, 100.0f, tickAngle (i, n), 48.0f - 4.75f), p[0]));
        return lit;
    }

    juce::Colour unlitTick() const     { return p[6].brighter (0.3f); }

    tolm::looktest::SkinScope skin;
    const tolm::vorlanix::Palette& p;
    tolm::vorlanix::LookAndFeel lf;
    juce::Slider slider { juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox };
};

std::vector<bool> firstLit (int count, int n = 28)
{
    std::vector<bool> lit ((size_t) n, false);
    for (int i = 0; i < count; ++i)
        lit[(size_t) i] = true;
    return lit;
}
} // namespace

TEST_P (KnobLook, BigKnobsHaveTwentyEightTicksSmallOnesTwenty)
{
    // Count the ticks along a circle through all of them (R - 2.25).
    const auto countTicks = [this] (float size)
    {
        const auto canvas = knob (size, 0.0f);
        const float radius = (size - 4.0f) / 2.0f - 2.25f;
        // A tick starts where ink follows at least a pixel of clear ground, so the
        // soft edges of a tick never count twice.
        int runs = 0, clear = 1000;
        for (float a = startAngle - 0.1f; a <= endAngle + 0.1f; a += 0.002f)
        {
            const bool ink = ! near (polar (canvas, size, a, radius), p[0], 6);
            if (ink && clear * 0.002f * radius > 1.0f)
                ++runs;
            clear = ink ? 0 : clear + 1;
        }
        return runs;
    };

    EXPECT_EQ (countTicks (48.0f), 20);
    EXPECT_EQ (countTicks (49.0f), 28);
    EXPECT_EQ (countTicks (100.0f), 28);
}

TEST_P (KnobLook, WithoutAHeardValueTheTicksFollowTheNeedle)
{
    const auto canvas = knob (100.0f, 0.5f);
    EXPECT_EQ (litTicks (canvas), firstLit (14));

    // Lit ticks in the accent (ink at 0xCC for the plain side), unlit ones in the groove.
    EXPECT_TRUE (near (polar (canvas, 100.0f, tickAngle (0, 28), 43.25f), over (p[0], p[8].withAlpha ((juce::uint8) 0xcc))));
    EXPECT_TRUE (near (polar (canvas, 100.0f, tickAngle (27, 28), 45.75f), unlitTick()));

    // No marker outside the ring; the needle points straight up from the body.
    for (float a : { startAngle, 0.0f, endAngle, 1.0f })
        EXPECT_TRUE (near (polar (canvas, 100.0f, a, 48.5f), p[0])) << a;
    EXPECT_TRUE (near (polar (canvas, 100.0f, 0.0f, 0.6f * 39.0f), over (p[3], p[8].withAlpha ((juce::uint8) 0xf2))));
    EXPECT_TRUE (near (polar (canvas, 100.0f, 0.5f, 0.6f * 39.0f), p[3]));
}

TEST_P (KnobLook, AHeardValueMovesTheTicksAndTheMarkerButNotTheNeedle)
{
    slider.getProperties().set ("heard", 0.25);
    const auto canvas = knob (100.0f, 0.75f);
    EXPECT_EQ (litTicks (canvas), firstLit (7));

    const float heardAngle = startAngle + 0.25f * (endAngle - startAngle);
    const float setAngle = startAngle + 0.75f * (endAngle - startAngle);
    EXPECT_TRUE (near (polar (canvas, 100.0f, heardAngle, 48.5f), p[10]));
    EXPECT_TRUE (near (polar (canvas, 100.0f, heardAngle, 42.0f), p[10]));
    EXPECT_TRUE (near (polar (canvas, 100.0f, setAngle, 0.6f * 39.0f), over (p[3], p[8].withAlpha ((juce::uint8) 0xf2))));
    EXPECT_TRUE (near (polar (canvas, 100.0f, heardAngle, 0.6f * 39.0f), p[3]));
}

TEST_P (KnobLook, HeardValuesOutsideTheTravelAreClamped)
{
    slider.getProperties().set ("heard", 1.7);
    auto canvas = knob (100.0f, 0.2f);
    EXPECT_EQ (litTicks (canvas), firstLit (28));
    EXPECT_TRUE (near (polar (canvas, 100.0f, endAngle, 48.5f), p[10]));

    slider.getProperties().set ("heard", -0.2);
    canvas = knob (100.0f, 0.8f);
    EXPECT_EQ (litTicks (canvas), firstLit (0));
    EXPECT_TRUE (near (polar (canvas, 100.0f, startAngle, 48.5f), p[10]));
}

TEST_P (KnobLook, SideChoosesTheAccentAndTheMarker)
{
    slider.getProperties().set ("heard", 1.0);

    slider.getProperties().set ("side", "roll");
    auto canvas = knob (100.0f, 0.0f);
    EXPECT_TRUE (near (polar (canvas, 100.0f, tickAngle (3, 28), 43.25f), p[9]));
    EXPECT_TRUE (near (polar (canvas, 100.0f, endAngle, 48.5f), p[10]));

    slider.getProperties().set ("side", "light");
    canvas = knob (100.0f, 0.0f);
    EXPECT_TRUE (near (polar (canvas, 100.0f, tickAngle (3, 28), 43.25f), p[10]));
    EXPECT_TRUE (near (polar (canvas, 100.0f, endAngle, 48.5f), p[8]));
}

TEST_P (KnobLook, BipolarKnobsLightFromTheMiddle)
{
    slider.getProperties().set ("bipolar", true);

    EXPECT_EQ (litTicks (knob (100.0f, 0.5f)), firstLit (0));

    std::vector<bool> upperHalf ((size_t) 28, false);
    for (size_t i = 14; i < 28; ++i)
        upperHalf[i] = true;
    EXPECT_EQ (litTicks (knob (100.0f, 1.0f)), upperHalf);
    EXPECT_EQ (litTicks (knob (100.0f, 0.0f)), firstLit (14));
}

TEST_P (KnobLook, ADisabledKnobShowsNoLitTicksAndAFaintNeedle)
{
    slider.setEnabled (false);
    const auto canvas = knob (100.0f, 1.0f);
    EXPECT_EQ (litTicks (canvas), firstLit (0));
    EXPECT_TRUE (near (polar (canvas, 100.0f, endAngle, 0.6f * 39.0f), over (p[3], p[8].withAlpha ((juce::uint8) 0x59))));
}

namespace
{
class FaderLook : public KnobLook
{
protected:
    // A linear slider of its own bounds drawn at (0, 0) with its thumb at a position.
    Canvas linear (juce::Slider& control, float position)
    {
        const auto w = (float) control.getWidth(), h = (float) control.getHeight();
        Canvas canvas (w, h, p[0]);
        canvas.draw ([&] (juce::Graphics& g) {
            lf.drawLinearSlider (g, 0, 0, control.getWidth(), control.getHeight(), position, 0.0f,
                                 control.isVertical() ? h : w, control.getSliderStyle(), control);
        });
        return canvas;
    }
};

constexpr float fw = 40.0f, fh = 200.0f, cx = 20.0f;
} // namespace

TEST_P (FaderLook, VerticalFaderShowsTheHeardColumnAndTheThumb)
{
    juce::Slider fader (juce::Slider::LinearVertical, juce::Slider::NoTextBox);
    fader.setBounds (0, 0, (int) fw, (int) fh);

    const auto draw = [&] (float position) { return linear (fader, position); };

    const auto column = over (p[3], p[9].withAlpha ((juce::uint8) 0xbf));
    const auto marker = p[9] == p[10] ? p[8] : p[10];

    // Set at 60 px from the top, heard at a quarter of the travel (150 px).
    fader.getProperties().set ("heard", 0.25);
    auto canvas = draw (60.0f);
    EXPECT_TRUE (near (canvas.at (cx, 100.0f), p[3]));                                   // groove above the column
    EXPECT_TRUE (near (canvas.at (cx, 175.0f), column));
    EXPECT_TRUE (near (canvas.at (cx + 2.5f, 175.0f), p[3]));                            // the column is 4 wide
    EXPECT_TRUE (near (canvas.at (cx - 5.0f, 150.0f), marker));
    EXPECT_TRUE (near (canvas.at (cx - 5.0f, 152.0f), p[0]));
    EXPECT_TRUE (near (canvas.at (cx - 8.0f, 60.0f), over (p[0], p[8].withAlpha ((juce::uint8) 0xd9)))); // thumb
    EXPECT_TRUE (near (canvas.at (cx - 8.0f, 64.0f), p[0]));

    // Heard 0: a column of no height and the marker on the bottom edge.
    fader.getProperties().set ("heard", 0.0);
    canvas = draw (60.0f);
    EXPECT_TRUE (near (canvas.at (cx - 5.0f, fh - 0.5f), marker));
    EXPECT_TRUE (near (canvas.at (cx, fh - 4.0f), p[3]));

    // Without a heard value the column follows the thumb and there is no marker.
    fader.getProperties().remove ("heard");
    canvas = draw (120.0f);
    EXPECT_TRUE (near (canvas.at (cx, 130.0f), column));
    EXPECT_TRUE (near (canvas.at (cx, 110.0f), p[3]));
    for (float y = 0.0f; y < fh; y += 5.0f)
    {
        if (std::abs (y - 120.0f) > 4.0f)
        {
            EXPECT_TRUE (near (canvas.at (cx - 5.0f, y), p[0])) << y;
        }
    }

    // Disabled: a dim column.
    fader.setEnabled (false);
    canvas = draw (120.0f);
    EXPECT_TRUE (near (canvas.at (cx, 150.0f), over (p[3], p[7].withAlpha ((juce::uint8) 0x66))));
}

TEST_P (FaderLook, HorizontalSliderLightsFromItsStartOrItsMiddle)
{
    constexpr float sw = 200.0f, sh = 20.0f, cy = 10.0f;
    juce::Slider bar (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    bar.setBounds (0, 0, (int) sw, (int) sh);

    const auto draw = [&] (float position) { return linear (bar, position); };
    const auto lit = over (p[6], p[8].withAlpha ((juce::uint8) 0xcc));

    bar.setRange (0.0, 1.0);
    auto canvas = draw (50.0f);
    EXPECT_TRUE (near (canvas.at (25.0f, cy), lit));
    EXPECT_TRUE (near (canvas.at (25.0f, cy - 1.0f), over (p[0], p[8].withAlpha ((juce::uint8) 0xcc))));
    EXPECT_TRUE (near (canvas.at (100.0f, cy), p[6]));
    EXPECT_TRUE (near (canvas.at (100.0f, cy - 1.0f), p[0]));
    EXPECT_TRUE (near (canvas.at (50.0f, cy - 4.0f), over (p[0], p[8].withAlpha ((juce::uint8) 0xcc))));  // thumb

    // Range -1 .. 1 at 0: a bar of no width in the middle.
    bar.setRange (-1.0, 1.0);
    canvas = draw (100.0f);
    EXPECT_TRUE (near (canvas.at (50.0f, cy), p[6]));
    EXPECT_TRUE (near (canvas.at (150.0f, cy), p[6]));
    canvas = draw (150.0f);
    EXPECT_TRUE (near (canvas.at (125.0f, cy), lit));
    EXPECT_TRUE (near (canvas.at (75.0f, cy), p[6]));

    // "heard" and a disabled state change nothing.
    bar.getProperties().set ("heard", 0.9);
    bar.setEnabled (false);
    EXPECT_TRUE (near (draw (150.0f).at (125.0f, cy), lit));
    EXPECT_TRUE (near (draw (150.0f).at (180.0f, cy), p[6]));
}

INSTANTIATE_TEST_SUITE_P (Skins, KnobLook, ::testing::Values (Skin::tolm, Skin::noche), tolm::looktest::skinName);
INSTANTIATE_TEST_SUITE_P (Skins, FaderLook, ::testing::Values (Skin::tolm, Skin::noche), tolm::looktest::skinName);
