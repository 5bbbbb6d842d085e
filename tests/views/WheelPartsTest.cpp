// The lanes repainted by their parts: what the frame repaints, painted over the view as it
// stood, gives the very pixels a whole paint of the view gives, at 100 % and 175 %, in
// both engines.

#include "WheelRig.h"
#include "look/Canvas.h"
#include "look/Skin.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tolm::viewtest;

namespace
{
// Without `only` this is a whole paint of the view. With it, just those areas are painted over a
// copy of `onto`; the copy matters because a juce::Image shares its pixels, and painting straight
// onto it would change the caller's picture.
juce::Image painted (WheelView& view, float scale, const juce::RectangleList<int>* only = nullptr, juce::Image onto = {})
{
    // Sizes round up so a part-covered last row is kept: at 1.75 the view needs 1008 by 458.5
    // pixels and gets 1008 by 459.
    auto image = onto.isValid() ? onto.createCopy()
                                : juce::Image (juce::Image::ARGB, (int) std::ceil (576.0f * scale), (int) std::ceil (262.0f * scale), true);
    juce::Graphics g (image);
    if (only != nullptr)
    {
        // As the window's peer repaints: each area in whole pixels, rounded outwards.
        juce::RectangleList<int> pixels;
        for (const auto& area : *only)
            pixels.add (area.toFloat().transformedBy (juce::AffineTransform::scale (scale)).getSmallestIntegerContainer());
        // The clip is set before the scale is added, since these rectangles are already in image
        // pixels and would otherwise be scaled twice.
        g.reduceClipRegion (pixels);
    }
    g.addTransform (juce::AffineTransform::scale (scale));
    view.paintEntireComponent (g, false);
    return image;
}
} // namespace

TEST (WheelParts, WhatTheFrameRepaintsOfTheLanesPaintsWhatAWholePaintWould)
{
    tolm::looktest::SkinScope skin (tolm::vorlanix::Skin::noche);
    for (const float scale : { 1.0f, 1.75f })
        for (const float engine : { 0.0f, 1.0f })
        {
            // A fresh rig for each scale and engine, so no value or clock carries over from the
            // previous pairing.
            WheelRig w;
            juce::RectangleList<int> repainted;
            w.view.repaintArea = [&repainted] (juce::Rectangle<int> r) { repainted.add (r); };
            for (int s = 1; s <= 16; ++s)
            {
                w.set (edgeRow (s), 0.1f * (float) (s % 10));
                w.set (biteRow (s), 0.05f * (float) s);
                w.set (shapeRow (s), (float) (s % 10));
                w.set (strikesRow (s), (float) (1 + s % 4));
            }
            w.set (rows::voiceOn, 1.0f);

            // Lengths whose marks stand inside the page, the fine blade's lagged step shown.
            auto r = quietRecord (9, 5, 12, 14);
            r.clockRunning = true;
            r.engineMix = engine;
            r.fineView.present = true;
            r.steps[0] = 2;
            r.steps[1] = 5;
            r.steps[2] = 9;
            r.steps[3] = 0;
            r.laggedSteps[0] = 1;
            w.ms += 33;
            w.hiRes += 33;
            // A first frame outside the count, so the loop starts from a view that has already
            // taken in the record and the values set above.
            w.view.frame (r);

            int byParts = 0;
            for (int t = 0; t < 30; ++t)
            {
                // Taken before any step or value moves: this is the stale picture that the parts
                // must bring up to date.
                const auto before = painted (w.view, scale);
                if (t % 4 == 0)
                {
                    ++r.stepCounter;
                    // Step and lagged step advance together, which keeps the lag at one column.
                    r.steps[0] = (r.steps[0] + 1) % 16;
                    r.laggedSteps[0] = (r.laggedSteps[0] + 1) % 16;
                }
                if (t % 6 == 0)
                    r.steps[1] = (r.steps[1] + 3) % 16;
                if (t == 13)
                    w.set (edgeRow (7), 0.95f);
                if (t == 21)
                    w.set (strikesRow (3), 4.0f);

                repainted.clear();
                w.ms += 33;
                w.hiRes += 33;
                w.view.frame (r);

                juce::RectangleList<int> lanes;
                for (const auto& area : repainted)
                    if (area.getY() >= 147)
                        lanes.add (area);
                // Counts a frame only if some of the lanes, but not their full 576 by 115
                // rectangle, was repainted.
                byParts += ! lanes.isEmpty() && ! lanes.containsRectangle ({ 0, 147, 576, 115 }) ? 1 : 0;

                const auto whole = painted (w.view, scale);
                const auto parts = painted (w.view, scale, &lanes, before);
                int differing = 0;
                // Starts a pixel row below the seam, at 148 or at 259 for 1.75, because areas that
                // begin above 147 were left out of the parts.
                for (int y = (int) std::ceil (147.0f * scale) + 1; y < whole.getHeight(); ++y)
                    for (int x = 0; x < whole.getWidth(); ++x)
                        differing += whole.getPixelAt (x, y) != parts.getPixelAt (x, y) ? 1 : 0;
                EXPECT_EQ (differing, 0) << "scale " << scale << ", engine " << engine << ", frame " << t;
            }
            // Keeps the comparison meaningful: if the lanes were repainted whole on each frame,
            // the pictures would match without testing the parts.
            EXPECT_GT (byParts, 5) << "frames repainted the lanes by parts";
        }
}
