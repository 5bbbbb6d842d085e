// A kept stroke's outline, filled, draws what Graphics::strokePath draws, and is made
// again only when the path, the stroke or the accuracy changed.

#include "views/KeptStroke.h"

#include <gtest/gtest.h>

using tolm::vorlanix::ui::KeptStroke;

namespace
{
// `bend` is the height of the quadratic's control point. Two values give paths with the same ends
// and the same corner at (37, 18) but a different bow, so only a comparison of the whole path
// tells them apart.
juce::Path curve (float bend)
{
    juce::Path p;
    p.startNewSubPath (3.0f, 20.0f);
    p.quadraticTo (20.0f, bend, 37.0f, 18.0f);
    p.lineTo (40.5f, 31.25f);
    return p;
}

// The path painted at a scale into a fresh image, stroked by JUCE or filled as kept.
juce::Image painted (float scale, const std::function<void (juce::Graphics&)>& draw)
{
    // The furthest point, (40.5, 31.25), lands near (71, 55) at the largest scale of 1.75, so the
    // whole figure fits. The software image type keeps both drawings on the same renderer.
    juce::Image image (juce::Image::ARGB, 80, 70, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    // The colour is translucent, so a pixel covered twice or at another strength reads
    // differently.
    g.setColour (juce::Colour (0xb0f0a020));
    draw (g);
    return image;
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}
} // namespace

TEST (KeptStroke, FilledItDrawsWhatStrokePathDraws)
{
    for (const float scale : { 1.0f, 1.25f, 1.75f })
        for (const float width : { 0.6f, 1.3f })
        {
            KeptStroke kept;
            const juce::PathStrokeType type (width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
            const auto stroked = painted (scale, [&] (juce::Graphics& g) { g.strokePath (curve (2.0f), type); });
            // The scale factor is taken inside the transform, as strokePath takes it; an outline
            // flattened for another scale could differ at the edges.
            const auto filled = painted (scale, [&] (juce::Graphics& g)
                                         { g.fillPath (kept.outline (curve (2.0f), type, g.getInternalContext().getPhysicalPixelScaleFactor())); });
            // Without this, two blank images would pass the comparison below.
            EXPECT_FALSE (samePixels (stroked, painted (scale, [] (juce::Graphics&) {}))) << "the stroke is drawn";
            EXPECT_TRUE (samePixels (stroked, filled)) << "at " << scale << " x, " << width << " wide";
        }
}

TEST (KeptStroke, IsMadeAgainWhenWhatItStrokesChanges)
{
    KeptStroke kept;
    const juce::PathStrokeType thin (0.6f), thick (1.3f);
    const auto fresh = [] (const juce::Path& p, const juce::PathStrokeType& t, float accuracy)
    {
        juce::Path out;
        t.createStrokedPath (out, p, {}, accuracy);
        return out;
    };

    // From here one object answers every call, and each later call changes at most one argument,
    // so an outline wrongly kept from the call before shows up.
    EXPECT_EQ (kept.outline (curve (2.0f), thin, 1.0f), fresh (curve (2.0f), thin, 1.0f));
    EXPECT_EQ (kept.outline (curve (2.0f), thin, 1.0f), fresh (curve (2.0f), thin, 1.0f)) << "kept as it was";
    EXPECT_EQ (kept.outline (curve (9.0f), thin, 1.0f), fresh (curve (9.0f), thin, 1.0f)) << "a moved path";
    EXPECT_EQ (kept.outline (curve (9.0f), thick, 1.0f), fresh (curve (9.0f), thick, 1.0f)) << "another width";
    EXPECT_EQ (kept.outline (curve (9.0f), thick, 4.0f), fresh (curve (9.0f), thick, 4.0f)) << "a finer flattening";
    EXPECT_NE (fresh (curve (9.0f), thick, 4.0f), fresh (curve (9.0f), thick, 1.0f)) << "the accuracy tells apart";
}
