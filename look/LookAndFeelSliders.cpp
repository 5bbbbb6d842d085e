// Knobs and faders. Both show two values: where the control is set (needle, thumb)
// and what the processor hears (lit ticks, lit column, marker), the latter carried by
// the "heard" property as a proportion of the travel.

#include "look/LookAndFeel.h"
#include "look/Skin.h"

#include <cmath>
#include <optional>

namespace tolm::vorlanix
{

namespace
{
// Empty means nothing was reported, which callers treat differently from 0: without a value they
// draw no marker and let the lit part follow the setting.
std::optional<float> heardOf (const juce::Component& control)
{
    const auto& heard = control.getProperties()["heard"];
    if (heard.isVoid())
        return std::nullopt;

    const auto value = (float) (double) heard;
    // The finite test comes before the limits because comparisons with NaN are false and would let
    // it through. Infinity also gives 0, while 1.2 gives 1.
    return std::isfinite (value) ? juce::jlimit (0.0f, 1.0f, value) : 0.0f;
}

juce::Colour knobAccent (const juce::Slider& slider)
{
    const auto& p = getPalette();
    // A missing property turns into an empty string, matches neither side and so gets the p[8]
    // accent.
    const auto side = slider.getProperties()["side"].toString();

    if (side == "light") return p[10];
    if (side == "roll")  return p[9];
    return atAlpha (p[8], 0xcc);
}

// The heard marker stands out from the accent: slot 10, or the ink where the accent
// already is slot 10's colour.
juce::Colour markerFor (juce::Colour accent)
{
    const auto& p = getPalette();
    return accent == p[10] ? p[8] : p[10];
}

// A radial line at an angle (0 straight up, clockwise) between two radii.
void radial (juce::Graphics& g, juce::Point<float> centre, float angle, float from, float to, float thickness)
{
    // The cosine is negated because y grows downwards: angle 0 gives a point straight above the
    // centre, a quarter turn one to its right.
    const auto at = [&] (float r) { return centre + juce::Point<float> (r * std::sin (angle), -r * std::cos (angle)); };
    g.drawLine ({ at (from), at (to) }, thickness);
}

bool isVerticalStyle (juce::Slider::SliderStyle style) noexcept
{
    return style == juce::Slider::LinearVertical || style == juce::Slider::LinearBarVertical
        || style == juce::Slider::TwoValueVertical || style == juce::Slider::ThreeValueVertical;
}
} // namespace

void LookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                    float position, float startAngle, float endAngle, juce::Slider& slider)
{
    const auto& p = getPalette();
    const bool bipolar = (bool) slider.getProperties()["bipolar"];
    const auto heard = heardOf (slider);
    const auto accent = knobAccent (slider);
    const bool hover = slider.isMouseOverOrDragging();
    const bool disabled = ! slider.isEnabled();

    // The margin of 2 leaves room for the heard marker, which reaches 1 beyond the radius.
    const juce::Rectangle<float> area ((float) x + 2.0f, (float) y + 2.0f,
                                       (float) juce::jmax (width - 4, 0), (float) juce::jmax (height - 4, 0));
    const auto centre = area.getCentre();
    const float d = juce::jmin (area.getWidth(), area.getHeight());
    const float radius = d / 2.0f;

    const float span = endAngle - startAngle;
    const float setAngle = startAngle + position * span;
    // A bipolar knob lights from the middle of its travel. From -2.4 to 2.4 with a position of
    // 0.25 the needle is at -1.2; with nothing heard, ticks light from -1.2 to 0 when bipolar,
    // otherwise from -2.4 to -1.2.
    const float fromAngle = bipolar ? (startAngle + endAngle) / 2.0f : startAngle;
    const float heardAngle = heard ? startAngle + *heard * span : setAngle;
    // Sorted, because on a bipolar knob the heard angle can lie on either side of the middle.
    const float litLow = juce::jmin (heardAngle, fromAngle);
    const float litHigh = juce::jmax (heardAngle, fromAngle);

    // Both counts are even, so the middle falls between two ticks and a centred bipolar knob
    // lights none.
    const int ticks = d > 44.0f ? 28 : 20;
    const auto unlitColour = p[6].brighter (0.3f);

    for (int i = 0; i < ticks; ++i)
    {
        // The half step centres each tick in its share of the travel. With 20 ticks from -2.4 to
        // 2.4 the step is 0.24 and the first tick sits at -2.28, so a knob at its start lights
        // nothing.
        const float angle = startAngle + ((float) i + 0.5f) * span / (float) ticks;

        if (! disabled && angle >= litLow && angle <= litHigh)
        {
            g.setColour (accent);
            radial (g, centre, angle, radius - 1.0f, radius - 6.0f, 2.0f);
        }
        else
        {
            g.setColour (unlitColour);
            radial (g, centre, angle, radius - 1.0f, radius - 3.5f, 1.0f);
        }
    }

    // Drawn after the ticks to lie over them, and on disabled knobs too.
    if (heard)
    {
        g.setColour (markerFor (accent));
        radial (g, centre, heardAngle, radius + 1.0f, radius - 7.0f, 2.2f);
    }

    // The outer 9 belong to ticks and marker. A slider 44 square has a radius of 20 and a body of
    // 11, with its needle from 2.75 to 10.12.
    const float body = radius - 9.0f;
    const juce::Rectangle<float> bodyArea (centre.x - body, centre.y - body, 2.0f * body, 2.0f * body);
    g.setColour (p[3]);
    g.fillEllipse (bodyArea);
    g.setColour (hover ? atAlpha (p[8], 0x99) : p[2].brighter (0.2f));
    g.drawEllipse (bodyArea, 1.0f);

    g.setColour (atAlpha (p[8], disabled ? 0x59 : 0xf2));
    radial (g, centre, setAngle, 0.25f * body, 0.92f * body, 1.6f);
}

void LookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                    float position, float, float, juce::Slider::SliderStyle style,
                                    juce::Slider& slider)
{
    const auto& p = getPalette();
    const auto fx = (float) x, fy = (float) y, fw = (float) width, fh = (float) height;

    if (isVerticalStyle (style))
    {
        const auto heard = heardOf (slider);
        const float cx = fx + fw / 2.0f;
        const float bottom = fy + fh;

        g.setColour (p[3]);
        g.fillRoundedRectangle (cx - 3.0f, fy, 6.0f, fh, 3.0f);

        // The heard proportion counts up from the bottom: with y 10, height 100 and 0.25 heard,
        // the column runs from 85 down to 110. Otherwise it starts at the thumb.
        const float litTop = heard ? bottom - *heard * fh : position;
        g.setColour (slider.isEnabled() ? atAlpha (p[9], 0xbf) : atAlpha (p[7], 0x66));
        g.fillRoundedRectangle (cx - 2.0f, litTop, 4.0f, bottom - litTop, 2.0f);

        if (heard)
        {
            // Compared with the plain p[9], since the column's reduced alpha would make an exact
            // colour comparison fail.
            g.setColour (markerFor (p[9]));
            g.fillRect (cx - 6.0f, litTop - 1.0f, 12.0f, 2.0f);
        }

        // The thumb goes on last and is larger than the marker, so it lies over it when set and
        // heard values agree.
        g.setColour (slider.isMouseOverOrDragging() ? p[8] : atAlpha (p[8], 0xd9));
        g.fillRoundedRectangle (cx - 9.0f, position - 3.0f, 18.0f, 6.0f, 2.0f);
        return;
    }

    // The horizontal form draws the set value alone.
    const float cy = fy + fh / 2.0f;
    g.setColour (p[6]);
    g.fillRect (fx, cy - 0.5f, fw, 1.0f);

    // A range with negative values fills from the middle, which stands for zero when the range is
    // symmetric, such as -1 to 1. With x 0, width 100 and the position at 80, the fill runs from
    // 50 to 80.
    const float from = slider.getMinimum() < 0.0 ? fx + fw / 2.0f : fx;
    g.setColour (atAlpha (p[8], 0xcc));
    g.fillRect (juce::jmin (position, from), cy - 1.5f, std::abs (position - from), 3.0f);
    g.fillRect (position - 1.0f, cy - 5.5f, 2.0f, 11.0f);
}

} // namespace tolm::vorlanix
