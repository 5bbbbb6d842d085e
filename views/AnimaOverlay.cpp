/*
 * Samples a blade's response into a polyline, strokes it as a bright line between two faint
 * copies, and layers the curves, sparks and rings in paint order. The levels come from the pane's
 * last frame, so a paint advances no animation. The only state a paint changes is the pane's kept
 * stroke outlines, which are mutable for that reason and are reused from one paint to the next.
 */
#include "views/AnimaOverlay.h"

#include "views/CutPoint.h"
#include "views/SceneRandom.h"
#include "views/Settled.h"
#include "views/Tints.h"

#include <algorithm>
#include <cmath>

namespace tolm::vorlanix::ui
{

namespace
{
juce::PathStrokeType thin (float width)
{
    return juce::PathStrokeType (width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
}
} // namespace

juce::Point<float> AnimaPane::cutPoint() const noexcept
{
    return tolm::anima::cutPoint (record.coarseView, area, scene.horizonAt);
}

juce::Path AnimaPane::cutPath (const BladeView& blade) const
{
    const float w = area.getWidth(), h = area.getHeight();
    // About one segment per three units, never under 60: a width of 576 gives 192, a width of 90
    // gives 60. A negative width counts as zero.
    const int segments = std::max (60, (int) std::floor (std::max (w, 0.0f)) / 3);
    const float band = h * scene.horizonAt;

    // A torn row jolts the curve a quarter as far as the scene's lines.
    juce::Path path;
    path.preallocateSpace (3 * (segments + 1));
    for (int i = 0; i <= segments; ++i)
    {
        const float t = (float) i / (float) segments;
        // Equal steps in t are equal ratios in frequency: t = 0 is 20 Hz, 0.5 about 632 Hz and 1
        // is 20 kHz.
        const float y = tolm::anima::curveY (tolm::anima::levelAt (blade, 20.0f * std::pow (10.0f, 3.0f * t)), band);
        const juce::Point<float> vertex (w * t, y + 0.25f * scene.rowShift (y));
        if (i == 0)
            path.startNewSubPath (vertex);
        else
            path.lineTo (vertex);
    }
    return path;
}

void AnimaPane::paintCut (juce::Graphics& g, const BladeView& blade, juce::Colour colour, float alpha, int slot) const
{
    // The thin outline above and below is the same stroke moved, so it is made once. The
    // edge is stroked at JUCE's default accuracy, the line as Graphics::strokePath would.
    const auto path = cutPath (blade);
    // The slot is clamped because it indexes an array of two. Two curves sharing a slot would keep
    // replacing each other's outline.
    auto& kept = cutStrokes[(size_t) std::clamp (slot, 0, 1)];
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto& edge = kept.edge.outline (path, thin (0.6f), 1.0f);
    const auto& line = kept.line.outline (path, thin (0.9f), scale);

    g.setColour (atAlphaOf (colour, 0.3f * alpha));
    g.fillPath (edge, juce::AffineTransform::translation (0.0f, -1.2f));
    g.setColour (atAlphaOf (colour, 0.85f * alpha));
    g.fillPath (line);
    g.setColour (atAlphaOf (colour, 0.3f * alpha));
    g.fillPath (edge, juce::AffineTransform::translation (0.0f, 1.2f));
}

void AnimaOverlay::paint (juce::Graphics& g) const
{
    const auto& record = pane.record;
    const float w = pane.area.getWidth(), h = pane.area.getHeight();
    const float pulse = tolm::anima::settled (pane.pulse);

    // The fine curve goes first so that the coarse one lies over it.
    if (record.fineView.present)
        pane.paintCut (g, record.fineView, palette[10], 0.6f * dim, 0);
    // The coarse curve brightens on every step pulse.
    pane.paintCut (g, record.coarseView, palette[8].interpolatedWith (palette[9], 0.3f), (0.7f + 0.3f * pulse) * dim, 1);

    // Uses the area moved to the origin, since this paint works in local units; the pane's own
    // cutPoint keeps the area's offset.
    const auto cut = tolm::anima::cutPoint (record.coarseView, { 0.0f, 0.0f, w, h }, pane.scene.horizonAt);

    const float heat = tolm::anima::settled (pane.heat);
    const float sparkAlpha = std::clamp (1.4f * heat, 0.0f, 1.0f) * (0.18f + 0.35f * pulse);
    if (glass && sparkAlpha > 0.0f)
    {
        g.setColour (atAlphaOf (palette[8], sparkAlpha));
        std::uint64_t state = sparkSeed;
        // A heat of 0.5 gives 8 sparks, a heat of 1 gives 13.
        const int count = (int) (9.0f * heat) + 4;
        const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        // The list grows but is not shrunk here, so outlines survive a cooler moment.
        if (count > 0 && pane.sparkStrokes.size() < (size_t) count)
            pane.sparkStrokes.resize ((size_t) count);
        const float reach = (0.06f + 0.4f * heat) * w;
        for (int i = 0; i < count; ++i)
        {
            // Three draws for each spark, in this order: spark i then keeps its angle and shape
            // factors however many sparks follow it.
            const float a = tolm::anima::draw (state), b = tolm::anima::draw (state), c = tolm::anima::draw (state);
            const float theta = juce::MathConstants<float>::twoPi * a;
            const float length = (0.5f + 0.5f * c) * reach;
            const juce::Point<float> axis (std::cos (theta), 0.55f * std::sin (theta));
            // Perpendicular to the flattened axis: the products of the x and y parts cancel, so
            // the bend pushes the curve straight sideways.
            const juce::Point<float> normal (-0.55f * std::sin (theta), std::cos (theta));
            const float bend = (b - 0.5f) * 1.4f * 0.35f * length;

            juce::Path spark;
            spark.startNewSubPath (cut);
            spark.quadraticTo (cut + axis * (0.5f * length) + normal * bend, cut + axis * length);
            g.fillPath (pane.sparkStrokes[(size_t) i].outline (spark, thin (0.6f), scale));
        }
    }

    // The inner radius runs from 3 at rest to 8 with bite and pulse both at 1; the outer ring is
    // 1.7 times that, up to 13.6.
    const float r = 3.0f + 3.0f * tolm::anima::settled (record.biteNow) + 2.0f * pulse;
    g.setColour (atAlphaOf (palette[8], (0.55f + 0.35f * pulse) * dim));
    g.drawEllipse (cut.x - r, cut.y - r, 2.0f * r, 2.0f * r, 0.9f);
    g.setColour (atAlphaOf (palette[9], 0.25f * dim));
    g.drawEllipse (cut.x - 1.7f * r, cut.y - 1.7f * r, 3.4f * r, 3.4f * r, 0.6f);
}

} // namespace tolm::vorlanix::ui
