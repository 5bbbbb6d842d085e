#pragma once

// Drawing without a window: an opaque image of a known ground colour, drawn at a
// magnification so that lines of one unit cover whole pixels, and probes that read
// the pixel under a point given in drawing units.

#include "look/Skin.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace tolm::looktest
{

class Canvas
{
public:
    Canvas (float width, float height, juce::Colour groundColour, float magnification = 4.0f)
        : ground (groundColour.withAlpha ((juce::uint8) 0xff)),
          scale (magnification),
          image (juce::Image::ARGB, (int) std::ceil (width * magnification), (int) std::ceil (height * magnification),
                 true, juce::SoftwareImageType())
    {
        image.clear (image.getBounds(), ground);
    }

    // Runs a drawing in drawing units.
    void draw (const std::function<void (juce::Graphics&)>& painter)
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        painter (g);
    }

    // The pixel under a point given in drawing units.
    juce::Colour at (float u, float v) const
    {
        return image.getPixelAt ((int) std::floor (u * scale), (int) std::floor (v * scale));
    }

    // The pixel that differs most from a ground (the canvas's own unless given) inside
    // an area in drawing units: for text, a pixel inside a stem, which shows the text's
    // colour whatever the glyphs.
    juce::Colour strongest (juce::Rectangle<float> area) const   { return strongest (area, ground); }

    juce::Colour strongest (juce::Rectangle<float> area, juce::Colour localGround) const
    {
        juce::Colour best = localGround;
        int bestDistance = -1;
        const auto pixels = (area * scale).getSmallestIntegerContainer().getIntersection (image.getBounds());

        for (int y = pixels.getY(); y < pixels.getBottom(); ++y)
            for (int x = pixels.getX(); x < pixels.getRight(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                const int d = distance (c, localGround);
                if (d > bestDistance)
                {
                    bestDistance = d;
                    best = c;
                }
            }
        return best;
    }

    // Whether any pixel inside an area (drawing units) differs from the ground.
    bool hasInk (juce::Rectangle<float> area, int tolerance = 8) const
    {
        return distance (strongest (area), ground) > tolerance;
    }

    static int distance (juce::Colour a, juce::Colour b)
    {
        return std::abs ((int) a.getRed() - (int) b.getRed()) + std::abs ((int) a.getGreen() - (int) b.getGreen())
             + std::abs ((int) a.getBlue() - (int) b.getBlue());
    }

    juce::Colour ground;
    float scale;
    juce::Image image;
};

// A colour seen over an opaque ground: translucent colours are composited.
inline juce::Colour over (juce::Colour ground, juce::Colour top)
{
    return ground.overlaidWith (top);
}

inline ::testing::AssertionResult near (juce::Colour actual, juce::Colour expected, int tolerance = 3)
{
    const bool close = std::abs ((int) actual.getRed() - (int) expected.getRed()) <= tolerance
                    && std::abs ((int) actual.getGreen() - (int) expected.getGreen()) <= tolerance
                    && std::abs ((int) actual.getBlue() - (int) expected.getBlue()) <= tolerance;
    if (close)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour " << actual.toDisplayString (true)
                                         << " is not near " << expected.toDisplayString (true);
}

// Sets the current skin for one test and puts the previous one back afterwards.
class SkinScope
{
public:
    explicit SkinScope (vorlanix::Skin skin) : previous (vorlanix::currentSkin())
    {
        vorlanix::currentSkin() = (int) skin;
    }
    ~SkinScope() { vorlanix::currentSkin() = previous; }

private:
    int previous;
};

inline std::string skinName (const ::testing::TestParamInfo<vorlanix::Skin>& info)
{
    return info.param == vorlanix::Skin::noche ? "Noche" : "Tolm";
}

} // namespace tolm::looktest
