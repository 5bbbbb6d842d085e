#include "views/WheelView.h"

#include "engine/Rows.h"
#include "engine/ShapeNames.h"
#include "look/Legible.h"
#include "look/LookAndFeel.h"
#include "look/Skin.h"
#include "views/SceneHash.h"
#include "views/Tints.h"

#include <algorithm>
#include <cmath>

namespace tolm::vorlanix::ui
{

namespace
{
constexpr float cornerSize = 4.0f;   // units, the rounded frame's

// A choice or count value truncated and held to lo..hi; not a number reads as lo.
int wholeIn (float v, int lo, int hi) noexcept
{
    return std::isfinite (v) ? std::clamp ((int) std::clamp (v, (float) lo, (float) hi), lo, hi) : lo;
}

// A vertical gradient over a shape; nothing when its ends coincide (JUCE cannot fill one).
void fillVertical (juce::Graphics& g, const juce::Path& shape, float y0, juce::Colour c0, float y1, juce::Colour c1)
{
    if (! (y1 != y0))
        return;
    g.setGradientFill (juce::ColourGradient (c0, 0.0f, y0, c1, 0.0f, y1, false));
    g.fillPath (shape);
}

void line (juce::Graphics& g, float x0, float y0, float x1, float y1, float thickness)
{
    g.drawLine (juce::Line<float> (x0, y0, x1, y1), thickness);
}
} // namespace

void WheelView::paint (juce::Graphics& g)
{
    const auto geo = geometry();
    if (! (geo.width > 0.0f && geo.height > 0.0f))
        return;

    const auto& p = getPalette();
    const bool fresh = heardIsFresh();

    // The rounded frame is cut out by painting the corners last, rather than clipping
    // everything to it: a rounded clip would make every fill follow its edges.
    const auto drawing = geo.drawing();
    const bool drawn = drawing.getWidth() > 0.0f && drawing.getHeight() > 0.0f;
    const auto lanes = juce::Rectangle<float> (0.0f, drawn ? geo.wheelH : 0.0f, geo.width, geo.height - (drawn ? geo.wheelH : 0.0f));

    // The drawing covers its own rectangle whole, so the ground is laid below it only.
    paintGround (g, geo, lanes);

    // A partial repaint skips what lies outside it.
    if (drawn && g.clipRegionIntersects (drawing.getSmallestIntegerContainer()))
        pane.paint (g, hiResClock());
    if (g.clipRegionIntersects (lanes.getSmallestIntegerContainer()))
    {
        if (g.clipRegionIntersects (tabsArea (geo).getSmallestIntegerContainer()))
            paintTabs (g, geo, fresh);
        const RowInks inks { tolm::legible::faded (p[7], p[1]), tolm::legible::reach (p[7], p[1], 5.0f) };
        for (int column = 0; column < wheel::kStepsPerPage; ++column)
            if (g.clipRegionIntersects (columnArea (geo, column).getSmallestIntegerContainer()))
                paintColumn (g, geo, column, fresh, inks);
        paintMarks (g, geo);
    }

    // The frame is stroked as drawRoundedRectangle would.
    juce::Path frame;
    frame.addRoundedRectangle (0.5f, 0.5f, geo.width - 1.0f, geo.height - 1.0f, cornerSize);
    g.setColour (p.headingFace ? lifted (p[2], 1.0f / 11.0f) : p[2]);
    g.fillPath (frameStroke.outline (frame, juce::PathStrokeType (1.0f), g.getInternalContext().getPhysicalPixelScaleFactor()));
    paintCorners (g, geo);
}

void WheelView::paintGround (juce::Graphics& g, const wheel::Geometry& geo, juce::Rectangle<float> area)
{
    const auto& p = getPalette();
    const auto field = p[3];
    const auto bottom = juce::Colour ((juce::uint8) (field.getRed() * 2 / 3), (juce::uint8) (field.getGreen() * 2 / 3),
                                      (juce::uint8) (field.getBlue() * 2 / 3), field.getAlpha());
    const auto top = record.engineMix >= 0.5f ? field.interpolatedWith (juce::Colour (0xff0b1a17), 0.6f)
                                              : lifted (field, 1.0f / 21.0f);

    // The gradient is drawn once into an opaque image at the pixel scale and laid down
    // from it, a copy rather than a blend, until its colours or size change.
    const float scale = std::max (g.getInternalContext().getPhysicalPixelScaleFactor(), 0.01f);
    const GroundKey key { top.getARGB(), bottom.getARGB(), std::max (1, (int) std::ceil (geo.width * scale)),
                          std::max (1, (int) std::ceil (geo.height * scale)) };
    if (! groundImage.isValid() || ! (key == groundKey))
    {
        if (! (groundImage.isValid() && groundImage.getWidth() == key.width && groundImage.getHeight() == key.height))
            groundImage = juce::Image (juce::Image::RGB, key.width, key.height, false);
        juce::Graphics ground (groundImage);
        ground.setGradientFill (juce::ColourGradient (top, 0.0f, 0.0f, bottom, 0.0f, (float) key.height, false));
        ground.fillAll();
        groundKey = key;
    }

    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (area.getSmallestIntegerContainer());
    g.drawImage (groundImage, juce::Rectangle<float> ((float) key.width / scale, (float) key.height / scale));
}

void WheelView::paintCorners (juce::Graphics& g, const wheel::Geometry& geo) const
{
    // Outside the rounded frame the content shows the first module panel over its
    // ground, a gradient over the content's height from slot 0 brightened by 0.06 to
    // slot 0 darkened by 0.25; the view stands in the content at its own position.
    constexpr float contentHeight = 864.0f;
    const auto& p = getPalette();
    const float height = getParentComponent() != nullptr && getParentComponent()->getHeight() > 0
                           ? (float) getParentComponent()->getHeight() : contentHeight;
    const float y0 = -(float) getY();

    // What lies outside the rounded rectangle, filled in two bands, the top corners' and
    // the bottom corners': the shape is the whole view's, but clipped to a band its fill
    // is worked out over the band's rows alone. A band spans the view's width and whole
    // pixels, so every pixel in it is worked out from the same edges as unclipped.
    juce::Path corners;
    corners.addRectangle (0.0f, 0.0f, geo.width, geo.height);
    corners.addRoundedRectangle (0.0f, 0.0f, geo.width, geo.height, cornerSize);
    corners.setUsingNonZeroWinding (false);
    const juce::Colour top = p[0].brighter (0.06f), bottom = p[0].darker (0.25f), veil = atAlpha (p[1], 0xdb);
    for (const auto& band : { juce::Rectangle<float> (0.0f, 0.0f, geo.width, cornerSize),
                              juce::Rectangle<float> (0.0f, geo.height - cornerSize, geo.width, cornerSize) })
    {
        juce::Graphics::ScopedSaveState saved (g);
        if (! g.reduceClipRegion (band.getSmallestIntegerContainer()))
            continue;
        g.setGradientFill (juce::ColourGradient (top, 0.0f, y0, bottom, 0.0f, y0 + height, false));
        g.fillPath (corners);
        g.setColour (veil);
        g.fillPath (corners);
    }
}

void WheelView::paintTabs (juce::Graphics& g, const wheel::Geometry& geo, bool fresh) const
{
    const auto& p = getPalette();
    const auto lengths = wheel::lengthsOf (record);
    const int longest = *std::max_element (lengths.begin(), lengths.end());
    const float stepW = geo.tabW / (float) wheel::kStepsPerPage;
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();

    for (int k = 0; k < wheel::kPages; ++k)
    {
        const auto tab = geo.tabDrawn (k);
        const bool shown = k == page;

        g.setColour (lifted (p[3], shown ? 3.0f / 23.0f : 1.0f / 21.0f));
        g.fillRoundedRectangle (tab, 2.0f);

        for (int j = 0; j < wheel::kStepsPerPage; ++j)
        {
            const int s = wheel::kStepsPerPage * k + j;
            const float h = std::max (1.0f, 7.0f * wheel::unitValue (valueOf (rows::step (laneEdge, s + 1), fresh)));
            if (record.clockRunning && s == record.steps[laneEdge])
                g.setColour (lifted (p[9], 1.0f / 3.0f).withAlpha (1.0f));
            else
                g.setColour (s < lengths[laneEdge] ? atAlpha (p[9], 0x8c) : atAlpha (p[7], 0x33));
            g.fillRect (tab.getX() + ((float) j + 0.2f) * stepW, geo.wheelH + 12.0f - h, 0.6f * stepW, h);
        }

        const bool hovered = hoverZone == Zone::PageTab && hoverIndex == k;
        g.setColour (shown ? atAlpha (p[9], 0xe6)
                           : atAlpha (hovered ? p[8] : p[7], wheel::kStepsPerPage * k < longest ? 0x80 : 0x40));
        juce::Path outline;
        outline.addRoundedRectangle (tab, 2.0f);
        g.fillPath (tabStrokes[(size_t) k].outline (outline, juce::PathStrokeType (shown ? 1.1f : 0.7f), scale));

        if (shown && ! following)
        {
            g.setColour (atAlpha (p[7], 0xcc));
            g.setFont (LookAndFeel::data (7.5f));
            g.drawText ("HELD", juce::Rectangle<float> (tab.getX(), geo.wheelH + 4.0f, std::max (geo.tabW - 3.0f, 0.0f), 9.0f),
                        juce::Justification::centredRight, true);
        }
    }
}

void WheelView::paintColumn (juce::Graphics& g, const wheel::Geometry& geo, int column, bool fresh, const RowInks& inks) const
{
    const auto& p = getPalette();
    const bool glass = record.engineMix >= 0.5f;
    const auto lengths = wheel::lengthsOf (record);
    const int s = wheel::kStepsPerPage * page + column;
    const auto stepValue = [&] (int lane) { return valueOf (rows::step (lane, s + 1), fresh); };

    const float colW = geo.colW;
    const float x0 = wheel::Geometry::left + (float) column * colW;
    const float laneBottom = geo.edgeTop + geo.edgeH;
    const float e = wheel::unitValue (stepValue (laneEdge)), b = wheel::unitValue (stepValue (laneBite));

    const bool in = s < lengths[laneEdge];
    const bool playing = in && s == record.steps[laneEdge];
    const bool lagged = record.fineView.present && s == record.laggedSteps[laneEdge];
    const bool hovered = hoverIndex == s && (hoverZone == Zone::EdgeLane || hoverZone == Zone::BiteLane);
    const float top = laneBottom - (0.08f + 0.92f * e) * geo.edgeH;
    const float depth = laneBottom - top;
    const float k = in ? 1.0f : 0.28f;
    const float glow = playing ? 0.55f + 0.45f * pulse : 0.0f;

    // TORVE: a blade tooth; GLASS: a shard whose outline depends only on the step number.
    juce::Path bar;
    juce::Line<float> edgeLine;
    if (glass)
    {
        const float l = x0 + 2.0f, r = x0 + colW - 2.0f, u = r - l;
        float z[6] {};
        for (std::uint32_t n = 1; n <= 5; ++n)
            z[n] = tolm::anima::hash3 ((std::uint32_t) s, n, 0u);
        const float apexX = l + u * (0.3f + 0.4f * z[1]);
        bar.startNewSubPath (l, laneBottom);
        bar.lineTo (l + 0.08f * u * z[2], top + (0.15f + 0.3f * z[3]) * depth);
        bar.lineTo (apexX, top);
        bar.lineTo (r - 0.1f * u * z[4], top + (0.1f + 0.35f * z[5]) * depth);
        bar.lineTo (r, laneBottom);
        edgeLine = { apexX, top + 3.0f, apexX - 0.3f * (apexX - l), laneBottom - 3.0f };
    }
    else
    {
        const float cx = x0 + colW / 2.0f, a = 0.22f * colW;
        bar.startNewSubPath (cx - a, laneBottom);
        bar.lineTo (cx - a, top + 0.22f * depth);
        bar.quadraticTo (cx - a, top, cx + 0.7f * a, top);
        bar.lineTo (cx + a, top + 0.12f * depth);
        bar.lineTo (cx + a, laneBottom);
        edgeLine = { cx + a, top + 0.12f * depth, cx + a, laneBottom - 2.0f };
    }
    bar.closeSubPath();

    fillVertical (g, bar, top, atAlphaOf (p[9], (0.1f + 0.35f * b + 0.4f * glow) * k), laneBottom, atAlpha (p[3], 0xe6));

    auto& kept = barStrokes[(size_t) column];
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();

    const auto stroke = playing ? lifted (p[9], 2.0f / 7.0f) : hovered ? p[8] : p[7].interpolatedWith (p[9], b);
    g.setColour (atAlphaOf (stroke, (0.55f + 0.45f * std::max (glow, b)) * k));
    g.fillPath (kept.stroke.outline (bar, juce::PathStrokeType (playing ? 1.3f : 0.8f), scale));

    const int shape = wholeIn (stepValue (laneShape), 0, 9);
    const bool vowel = shape >= 5;
    if (glass && s < lengths[laneShape] && vowel && valueOf (rows::voiceOn, fresh) >= 0.5f)
    {
        g.setColour (atAlphaOf (p[10], (0.55f + 0.45f * glow) * k));
        g.fillPath (kept.vowel.outline (bar, juce::PathStrokeType (1.0f), scale));
        if (depth > 16.0f)
        {
            g.setFont (LookAndFeel::heading (9.0f));
            g.drawText (getGlassShapeShort (shape), juce::Rectangle<float> (x0, laneBottom - 15.0f, colW, 12.0f),
                        juce::Justification::centred, false);
        }
    }

    g.setColour (atAlphaOf (p[8], glass ? k * 0.6f * b : k * (0.15f + 0.6f * b)));
    g.drawLine (edgeLine, 0.7f);

    if (lagged)
    {
        g.setColour (atAlpha (p[10], 0xe6));
        line (g, x0 + 2.0f, top - 3.0f, x0 + colW - 2.0f, top - 3.0f, 1.2f);
    }

    const auto biteRow = geo.biteRow();
    const float biteH = std::max (1.0f, 10.0f * b);
    if (s < lengths[laneBite])
        g.setColour (atAlpha (s == record.steps[laneBite] ? lifted (p[9], 3.0f / 13.0f) : p[7], 0xd9));
    else
        g.setColour (atAlpha (p[7], 0x40));
    g.fillRect (x0 + 0.3f * colW, biteRow.getBottom() - biteH, 0.4f * colW, biteH);

    // SHAPE and STRIKES: lit on the playing step, plain inside the length, faded past it.
    const auto rowColour = [&] (int lane, bool isVowel)
    {
        if (s >= lengths[(size_t) lane])
            return inks.faded;
        if (s == record.steps[lane])
            return lifted (p[9], 2.0f / 7.0f);
        return isVowel ? atAlpha (p[10], 0xd9) : inks.plain;
    };

    const auto shapeRow = geo.shapeRow();
    g.setColour (rowColour (laneShape, vowel));
    g.setFont (vowel ? LookAndFeel::heading (10.0f) : LookAndFeel::data (8.5f));
    g.drawText (glass ? getGlassShapeShort (shape) : getShapeShort (shape),
                juce::Rectangle<float> (x0, shapeRow.getY(), colW, 13.0f), juce::Justification::centred, false);

    const int strikes = wholeIn (stepValue (laneStrikes), 1, 4);
    const float firstDot = x0 + (colW - (4.0f * (float) strikes - 1.6f)) / 2.0f;
    g.setColour (rowColour (laneStrikes, false));
    for (int n = 0; n < strikes; ++n)
        g.fillEllipse (firstDot + 4.0f * (float) n, geo.strikesRow().getY() + 3.8f, 2.4f, 2.4f);
}

juce::Rectangle<float> WheelView::tabsArea (const wheel::Geometry& geo) noexcept
{
    // The tabs' strokes and bars lie 3.4 to 13.6 units below the drawing; the area ends in
    // the empty band above the lanes' lagged marks.
    return { 0.0f, geo.wheelH + 1.0f, geo.width, 14.0f };
}

juce::Rectangle<float> WheelView::columnArea (const wheel::Geometry& geo, int column) noexcept
{
    // Its sides are the whole units nearest its boundaries: there the strokes of its bars
    // and its neighbours' leave a gap of 2.7 units, and JUCE's clip can shade an edge that
    // crosses it a level apart, so no edge may cross there. Below the EDGE lane's top
    // stand the lagged mark (3.6 above it) down to the strikes' dots, which span 14.4
    // units whatever the column's width.
    const float x0 = std::round (wheel::Geometry::left + (float) column * geo.colW);
    const float x1 = std::round (wheel::Geometry::left + (float) (column + 1) * geo.colW);
    const float centre = 0.5f * (x0 + x1), half = std::max (0.5f * (x1 - x0), 8.2f);
    const float top = geo.edgeTop - 5.0f;
    return { centre - half, top, 2.0f * half, std::max (geo.strikesRow().getBottom() + 1.0f - top, 0.0f) };
}

void WheelView::paintMarks (juce::Graphics& g, const wheel::Geometry& geo) const
{
    const auto& p = getPalette();
    const auto lengths = wheel::lengthsOf (record);

    for (int lane = 0; lane < kNumLanes; ++lane)
    {
        const int length = lengths[(size_t) lane];
        if (! wheel::Geometry::markShown (length, page))
            continue;

        const float x = geo.markX (length, page);
        const auto row = geo.rowOf (lane);
        const bool hovered = hoverZone == Zone::EdgeLength + lane;
        const float y0 = row.getY() + 1.0f, y1 = row.getBottom() - 1.0f;

        g.setColour (hovered ? p[8] : atAlphaOf (p[7], 0.6f));
        line (g, x, y0, x, y1, hovered ? 1.5f : 1.0f);
        line (g, x - 3.0f, y0, x, y0, 1.0f);
        line (g, x - 3.0f, y1, x, y1, 1.0f);
    }
}

} // namespace tolm::vorlanix::ui
