// The pad panel's painting: body, header, hints, and the pad square with its grid, the
// dot's trail, the DRIVE path, the mode's overlay, the dot and the OFF veil.

#include "pad/Panel.h"

#include "look/Skin.h"
#include "pad/Corners.h"
#include "pad/Drive.h"
#include "pad/Engine.h"

namespace tolm::pad
{
namespace
{
    using vorlanix::atAlpha;

    // A colour at an alpha given as a fraction, clamped to 0..1.
    juce::Colour atFraction (juce::Colour colour, float alpha)
    {
        // Both ends are answered before the conversion, so an alpha outside 0..1 cannot leave the
        // range 0..255. Between them 0.23 gives 58.65, rounded to 59.
        if (alpha <= 0.0f)
            return atAlpha (colour, 0);
        if (alpha >= 1.0f)
            return atAlpha (colour, 255);
        return atAlpha (colour, juce::roundToInt (alpha * 255.0f));
    }

    constexpr float corner = 3.0f;
    constexpr int pathSteps = 96;

    const char* const hint = "DRAG X / Y   ALT-DRAG Z   SHIFT-DRAG W   RIGHT-CLICK: MIDI LEARN";
} // namespace

// Where the labels stand: the inner area less 4 on every side, in whole units.
juce::Rectangle<float> Panel::labelBox() const
{
    // The labels share this one box and are kept apart by their justification alone, so a long
    // name can run towards its neighbour's side.
    return innerArea().reduced (4.0f).toNearestInt().toFloat();
}

void Panel::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();

    g.setColour (atAlpha (style.background, 0xf5));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, corner);

    // A style that brings its own header gets the whole panel's bounds and the title, and replaces
    // both the frame and the plain title below.
    if (style.header)
    {
        style.header (g, { 0.0f, 0.0f, w, h }, style.title);
    }
    else
    {
        g.setColour (style.line);
        g.drawRoundedRectangle (0.5f, 0.5f, w - 1.0f, h - 1.0f, corner, 1.0f);
        g.setColour (style.ink);
        g.setFont (style.makeFont (14.0f));
        g.drawText (style.title, juce::Rectangle<float> (14.0f, 12.0f, 200.0f, 24.0f), juce::Justification::centredLeft, true);
    }

    g.setColour (style.dim);
    g.setFont (style.makeFont (11.0f));
    const auto name = engine.templateName();
    // The template name goes before the hint, so when the line is too long it is the end of the
    // hint that is cut. The width is held at 0 for a panel narrower than 150.
    g.drawText ((name.isNotEmpty() ? name + "   " : juce::String()) + hint,
                juce::Rectangle<float> (64.0f, 12.0f, juce::jmax (w - 150.0f, 0.0f), 24.0f),
                juce::Justification::centredLeft, true);

    const auto slider = sizeSlider.getBounds().toFloat();
    g.drawText ("SIZE  " + juce::String (juce::roundToInt (engine.driveSize() * 100.0f)) + "%",
                juce::Rectangle<float> (slider.getX(), slider.getY() - 16.0f, slider.getWidth(), 14.0f),
                juce::Justification::centredLeft, true);

    paintPad (g);
}

void Panel::paintPad (juce::Graphics& g)
{
    const auto square = padSquare.toFloat();
    const auto inner = innerArea();
    const float ix = inner.getX(), iy = inner.getY(), iw = inner.getWidth(), ih = inner.getHeight();

    g.setColour (style.pad);
    g.fillRoundedRectangle (square, corner);
    g.setColour (style.line);
    g.drawRoundedRectangle (square.getX() + 0.5f, square.getY() + 0.5f, square.getWidth() - 1.0f,
                            square.getHeight() - 1.0f, corner, 1.0f);

    // Three lines each way cut the inner area into quarters. The cast drops the fraction so that a
    // line fills one whole unit: with ix = 108 and iw = 301 the first falls at 183.25 and is drawn
    // at 183.
    for (int k = 1; k <= 3; ++k)
    {
        g.setColour (atAlpha (style.line, 0x80));
        if (ih > 0.0f)
            g.fillRect ((float) (int) (ix + (float) k * iw / 4.0f), iy, 1.0f, ih);
        if (iw > 0.0f)
            g.fillRect (ix, (float) (int) (iy + (float) k * ih / 4.0f), iw, 1.0f);
    }

    // The ring is read in storage order, since a point's age alone decides how it looks. The timer
    // ages a new point in the tick that adds it, so the strongest one drawn has age 0.04 and alpha
    // 0.96 * 0.35 = 0.336. Unused places start at age 1 and are skipped.
    for (const auto& point : trail)
    {
        if (point.age >= 1.0f)
            continue;
        g.setColour (atFraction (style.accent, (1.0f - point.age) * 0.35f));
        const auto at = pointOf (point.x, point.y);
        g.fillEllipse (at.x - 2.5f, at.y - 2.5f, 5.0f, 5.0f);
    }

    if (engine.isDriveOn())
    {
        // DRIFT wanders at random: its reach is shown as the circle.
        const int shape = engine.driveShape();
        const float size = engine.driveSize();
        const auto anchor = engine.getAnchor();

        juce::Path path;
        // The 97 points run from phase 0 to phase 1 inclusive, so a closed shape gets its last
        // segment too. Half the size is the reach: at size 0.6 an f.x of 1 lies 0.3 right of the
        // anchor. The clamp flattens the path along the pad's edge where it would leave it.
        for (int i = 0; i <= pathSteps; ++i)
        {
            const auto f = drivePoint (shape, (double) i / pathSteps);
            const auto at = pointOf (juce::jlimit (0.0f, 1.0f, anchor.x + size * 0.5f * (float) f.x),
                                     juce::jlimit (0.0f, 1.0f, anchor.y + size * 0.5f * (float) f.y));
            if (i == 0)
                path.startNewSubPath (at);
            else
                path.lineTo (at);
        }
        g.setColour (atAlpha (style.accent, 0x40));
        g.strokePath (path, juce::PathStrokeType (1.0f));
    }

    g.setFont (style.makeFont (10.5f));
    if (engine.isCorners())
        paintCorners (g);
    else
        paintAxes (g);

    // Drawn after the overlay, so it covers the crossing or the corner lines that meet at its
    // centre.
    const auto at = pointOf (dot().x, dot().y);
    g.setColour (engine.isHandOn() ? style.accent : style.ink);
    g.fillEllipse (at.x - 6.0f, at.y - 6.0f, 12.0f, 12.0f);

    // The veil comes last, so it dims the dot and labels as well. It is not opaque, and the pad's
    // state still shows through.
    if (! engine.isOn())
    {
        g.setColour (atAlpha (style.background, 0xb2));
        g.fillRoundedRectangle (square, corner);
        g.setColour (style.dim);
        g.setFont (style.makeFont (14.0f));
        g.drawText ("PAD OFF  |  press ON", square, juce::Justification::centred, true);
    }
}

void Panel::paintCorners (juce::Graphics& g)
{
    const auto inner = innerArea();
    const auto at = pointOf (dot().x, dot().y);
    const auto weights = cornerWeights (dot().x, dot().y);
    const juce::Point<float> corners[kNumAxes] = { inner.getTopLeft(), inner.getTopRight(), inner.getBottomLeft(),
                                                   inner.getBottomRight() };
    const juce::Justification places[kNumAxes] = { juce::Justification::topLeft, juce::Justification::topRight,
                                                   juce::Justification::bottomLeft, juce::Justification::bottomRight };
    const auto labels = labelBox();

    // The corners run top left, top right, bottom left, bottom right in both arrays, and n must
    // mean the same corner in the weights and targets. At weight 0.25 a line has alpha 0.23 and
    // width 1.5 and its label alpha 0.55; at weight 0 both stay faintly visible.
    for (int n = 0; n < kNumAxes; ++n)
    {
        const float w = weights[(size_t) n];
        g.setColour (atFraction (style.accent, w * 0.6f + 0.08f));
        g.drawLine ({ at, corners[n] }, 1.0f + 2.0f * w);

        g.setColour (atFraction (style.ink, w * 0.6f + 0.4f));
        g.drawText (cornerLetter (n) + (engine.cornerDown (n) ? " - " : " + ") + targetName (engine.cornerTarget (n)),
                    labels, places[n], true);
    }
}

void Panel::paintAxes (juce::Graphics& g)
{
    const auto inner = innerArea();
    const float ix = inner.getX(), iy = inner.getY(), iw = inner.getWidth(), ih = inner.getHeight();
    const auto at = pointOf (dot().x, dot().y);

    g.setColour (atAlpha (style.ink, 0x2e));
    if (ih > 0.0f)
        g.fillRect ((float) (int) at.x, iy, 1.0f, ih);
    if (iw > 0.0f)
        g.fillRect (ix, (float) (int) at.y, iw, 1.0f);

    const auto labels = labelBox();
    g.setColour (style.dim);
    g.drawText ("X  " + targetName (engine.axisTarget (0)), labels, juce::Justification::bottomRight, true);
    g.drawText ("Y  " + targetName (engine.axisTarget (1)), labels, juce::Justification::topLeft, true);

    const float pi = juce::MathConstants<float>::pi;
    // JUCE measures these angles clockwise from the top. Z runs from 153 degrees back to 27, up
    // the dot's right side, and W from 207 to 333, up its left side, so both fill from the bottom.
    // Z at 0.5 ends at 90 degrees, level with the dot.
    paintGauge (g, engine.axisValue (2), 0.85f * pi, -0.7f * pi, "Z");
    paintGauge (g, engine.axisValue (3), 1.15f * pi, 0.7f * pi, "W");

    juce::String readout;
    for (int n = 0; n < 2; ++n)
    {
        const int t = engine.axisTarget (n);
        // An axis without a target is left out of the readout; with neither set the text is empty.
        if (t == -1)
            continue;
        const auto* p = engine.targetParameter (t);
        readout << (n == 1 ? "   " : "") << targetName (t) << " " << engine.valueText (t, p != nullptr ? p->getValue() : 0.0f);
    }

    // The text goes to the side with more room. Its near edge is 26 from the dot's centre either
    // way: on the left the box starts at -262 and is 236 wide. The lower limit on y keeps it under
    // the Y label's row when the dot is near the top.
    const bool leftOfDot = at.x > ix + iw / 2.0f;
    const juce::Rectangle<float> box ((float) juce::roundToInt (leftOfDot ? at.x - 262.0f : at.x + 26.0f),
                                      (float) juce::roundToInt (juce::jmax (iy + 14.0f, at.y - 34.0f)), 236.0f, 12.0f);
    g.setColour (style.ink);
    g.drawText (readout, box, leftOfDot ? juce::Justification::centredRight : juce::Justification::centredLeft, true);
}

// An arc of radius 16 around the dot: the track, the value filled from its start, and
// the axis letter beside it.
void Panel::paintGauge (juce::Graphics& g, float value, float start, float sweep, const juce::String& letter)
{
    const auto at = pointOf (dot().x, dot().y);

    juce::Path track;
    track.addCentredArc (at.x, at.y, 16.0f, 16.0f, 0.0f, start, start + sweep, true);
    g.setColour (atAlpha (style.ink, 0x4c));
    g.strokePath (track, juce::PathStrokeType (2.5f));

    juce::Path filled;
    // The value is clamped so that the fill cannot run past its track; a negative sweep makes it
    // grow anticlockwise.
    filled.addCentredArc (at.x, at.y, 16.0f, 16.0f, 0.0f, start, start + juce::jlimit (0.0f, 1.0f, value) * sweep, true);
    g.setColour (style.ink);
    g.strokePath (filled, juce::PathStrokeType (3.5f));

    // The sign of the sweep tells the side: the letter is centred 25 from the dot, right for Z and
    // left for W, just outside the arc. A gauge with another start angle would need this changed
    // too.
    const float left = sweep < 0.0f ? at.x + 25.0f - 5.0f : at.x - 25.0f - 5.0f;
    g.drawText (letter, juce::Rectangle<float> (left, at.y - 6.0f, 10.0f, 12.0f), juce::Justification::centred, true);
}

} // namespace tolm::pad
