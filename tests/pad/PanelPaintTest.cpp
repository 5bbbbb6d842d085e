// The pad panel painted by JUCE's own paint path in both skins, read back by pixels at
// the places its geometry fixes: the inner area of the pad square is (226, 50, 316, 230).

#include "PanelFixture.h"

#include "look/Canvas.h"
#include "look/Legible.h"
#include "look/Skin.h"

#include <cmath>

using namespace tolm::test;
using tolm::looktest::near;
using tolm::looktest::over;
using tolm::vorlanix::atAlpha;
using tolm::vorlanix::Skin;

// Each test runs once for each skin listed at the end of the file and takes its expected colours
// from that skin's palette, so no colour is written here as a literal.
class PadPanelPaint : public PanelFixture, public ::testing::WithParamInterface<Skin>
{
protected:
    PadPanelPaint() : skin (GetParam()), p (tolm::vorlanix::getPalette (GetParam())) {}

    struct Shot
    {
        juce::Image image;

        juce::Colour at (juce::Point<float> point) const
        {
            // Points are given in panel units and the snapshot has 4 pixels to a unit, so x 305.5
            // reads pixel column 1222. This factor and the one in strongest() have to agree with
            // the scale in shot().
            return image.getPixelAt ((int) std::floor (4.0f * point.x), (int) std::floor (4.0f * point.y));
        }

        // The pixel inside an area that differs most from a ground: a glyph's stem.
        juce::Colour strongest (juce::Rectangle<float> area, juce::Colour ground) const
        {
            juce::Colour best = ground;
            // Starting at -1 lets the first pixel win even at distance 0, so the ground itself is
            // returned unchanged when the area holds no pixel.
            int bestDistance = -1;
            const auto pixels = (area * 4.0f).getSmallestIntegerContainer();
            for (int y = pixels.getY(); y < pixels.getBottom(); ++y)
                for (int x = pixels.getX(); x < pixels.getRight(); ++x)
                    if (const int d = tolm::looktest::Canvas::distance (image.getPixelAt (x, y), ground); d > bestDistance)
                    {
                        bestDistance = d;
                        best = image.getPixelAt (x, y);
                    }
            return best;
        }
    };

    // The snapshot paints the panel anew, so a change in the engine shows without a
    // timerCallback() before it.
    Shot shot() { return { panel->createComponentSnapshot (panel->getLocalBounds(), true, 4.0f) }; }

    // The dot at (x, y), taken in by the engine, the touch closed.
    void dotAt (float x, float y)
    {
        moveAxis (0, x);
        moveAxis (1, y);
        tickAfter (16);
        tickAfter (500);
    }

    // atAlpha() takes 0 to 255: an alpha of 0.4175 gives 106.46 and is rounded to 106.
    juce::Colour accentAt (float alpha) const { return atAlpha (p[9], juce::roundToInt (alpha * 255.0f)); }

    // A point on Z's gauge around the dot, by the arc angle (clockwise from twelve o'clock).
    static juce::Point<float> onGauge (juce::Point<float> dot, float turnsOfPi)
    {
        const float a = turnsOfPi * juce::MathConstants<float>::pi;
        // The gauge has a radius of 16. Screen y grows downwards, hence the minus: angle 0 lies 16
        // above the dot and half of pi lies 16 to its right.
        return { dot.x + 16.0f * std::sin (a), dot.y - 16.0f * std::cos (a) };
    }

    tolm::looktest::SkinScope skin;
    const tolm::vorlanix::Palette& p;
};

TEST_P (PadPanelPaint, TheDotSitsOnItsPadPointInInkAndInAccentWhileHeld)
{
    struct Case
    {
        float x, y;
        juce::Point<float> centre;
    };
    // Pad y runs upwards, so (0, 0) is the lower left of the inner area, (226, 50 + 230), and (1,
    // 1) the upper right, (226 + 316, 50).
    for (const auto& c : { Case { 0.0f, 0.0f, { 226.0f, 280.0f } }, Case { 1.0f, 1.0f, { 542.0f, 50.0f } } })
    {
        dotAt (c.x, c.y);
        const auto image = shot();
        EXPECT_TRUE (near (image.at (c.centre), p[8])) << c.x;
        // 9 units inwards on both axes is 12.7 from the centre: outside the dot, yet inside the
        // gauge at 16.
        EXPECT_FALSE (near (image.at (c.centre + juce::Point<float> (c.x > 0.5f ? -9.0f : 9.0f, c.y > 0.5f ? 9.0f : -9.0f)), p[8], 40));
    }

    // The loop left the dot at (1, 1), so that is where it has to return on release.
    press (padAt (0.0f, 0.0f));
    EXPECT_TRUE (near (shot().at ({ 226.0f, 280.0f }), p[9]));
    release (padAt (0.0f, 0.0f));
    EXPECT_TRUE (near (shot().at ({ 542.0f, 50.0f }), p[8])) << "sprung back, and no longer held";
}

TEST_P (PadPanelPaint, TheGridDividesTheInnerAreaInQuarters)
{
    // This parks the dot at about (258, 73), away from the points sampled along y 200 and x 300.
    dotAt (0.1f, 0.9f);
    const auto image = shot();
    const auto grid = over (p[3], atAlpha (p[6], 0x80));

    // A quarter of the width is 316 / 4 = 79, which gives 305, 384 and 463. The line fills the
    // unit to the right of each, and the unit to its left is bare ground.
    for (const float x : { 305.0f, 384.0f, 463.0f })
    {
        EXPECT_TRUE (near (image.at ({ x + 0.5f, 200.0f }), grid)) << x;
        EXPECT_TRUE (near (image.at ({ x - 0.5f, 200.0f }), p[3])) << x;
    }
    // A quarter of the height is 57.5, so the exact places are 107.5, 165 and 222.5. The lines are
    // painted on whole units, from 107, 165 and 222.
    for (const float y : { 107.0f, 165.0f, 222.0f })
    {
        EXPECT_TRUE (near (image.at ({ 300.0f, y + 0.5f }), grid)) << y;
        EXPECT_TRUE (near (image.at ({ 300.0f, y + 1.5f }), p[3])) << y;
    }
}

TEST_P (PadPanelPaint, OffVeilsThePadSquareWithTheDotBeneath)
{
    dotAt (0.2f, 0.8f);
    engine->set ("on", false);
    const auto image = shot();
    EXPECT_TRUE (near (image.at ({ 500.0f, 240.0f }), over (p[3], atAlpha (p[0], 0xb2))));
    // The dot's colour is expected under the veil, so the veil has to be painted after the dot.
    EXPECT_TRUE (near (image.at (padAt (0.2f, 0.8f)), over (p[8], atAlpha (p[0], 0xb2))));
    // The searched box is centred on (384, 165), the middle of the inner area.
    EXPECT_TRUE (near (image.strongest ({ 300.0f, 155.0f, 168.0f, 20.0f }, over (p[3], atAlpha (p[0], 0xb2))),
                       tolm::legible::reach (p[7], p[1], 5.0f), 6))
        << "the OFF text in the dim colour";

    engine->set ("on", true);
    EXPECT_TRUE (near (shot().at ({ 500.0f, 240.0f }), p[3]));
}

TEST_P (PadPanelPaint, CornersOnWLightWsLabelAndDimTheOthers)
{
    engine->applyTemplate (factory ("WHITE HOT"), false);
    // At (0, 1) the dot stands on W, which has the whole pull. X has none, so its line keeps the
    // lowest alpha, 0.08.
    dotAt (0.0f, 1.0f);
    const auto image = shot();

    // The line to X runs along the top of the inner area, 1 wide at alpha 0.08.
    EXPECT_TRUE (near (image.at ({ 420.0f, 50.1f }), over (p[3], accentAt (0.08f))));

    // W's label at full ink (past the dot that stands on it), X's at 0.4.
    EXPECT_TRUE (near (image.strongest ({ 245.0f, 54.0f, 40.0f, 14.0f }, p[3]), p[8], 6));
    // 102 of 255 is the 0.4 named above.
    EXPECT_TRUE (near (image.strongest ({ 470.0f, 54.0f, 68.0f, 14.0f }, p[3]), over (p[3], atAlpha (p[8], 102)), 6));
}

TEST_P (PadPanelPaint, CornerLinesGrowWithTheirPull)
{
    engine->applyTemplate (factory ("WHITE HOT"), false);
    // W's pull is 0.75 x 0.75 = 0.5625 and Z's is 0.25 x 0.25 = 0.0625. The expected alphas follow
    // 0.08 + 0.6 x pull and the widths 1 + 2 x pull.
    dotAt (0.25f, 0.75f);
    const auto image = shot();
    const juce::Point<float> dot (305.0f, 107.5f), w (226.0f, 50.0f), z (542.0f, 280.0f);

    // W pulls 0.5625 (alpha 0.4175, 2.1 wide), Z 0.0625 (alpha 0.1175, 1.1 wide).
    const auto towardsW = dot + (w - dot) * 0.4f;
    // Both samples lie well outside the gauge's radius of 16: the one towards W is about 39 units
    // from the dot, this one about 147.
    const auto towardsZ = dot + (z - dot) * 0.5f;
    EXPECT_TRUE (near (image.at (towardsW), over (p[3], accentAt (0.4175f))));
    EXPECT_TRUE (near (image.at (towardsZ), over (p[3], accentAt (0.1175f))));

    // Across the line to W: 2.1 wide, so a unit and a half off its middle is clear.
    const auto across = juce::Point<float> (57.5f, -79.0f) / std::hypot (57.5f, 79.0f);
    // across has length 1 and stands at right angles to the line. Half of 2.1 is 1.05, so 0.75 is
    // still on the line and 1.5 is past its edge.
    EXPECT_TRUE (near (image.at (towardsW + across * 0.75f), over (p[3], accentAt (0.4175f))));
    EXPECT_TRUE (near (image.at (towardsW + across * 1.5f), p[3]));
}

TEST_P (PadPanelPaint, ZsGaugeFillsFromBelow)
{
    const juce::Point<float> dot (384.0f, 165.0f);
    const auto track = over (p[3], atAlpha (p[8], 0x4c));

    // The two samples lie at 54 and 126 degrees from the top, one above and one below the dot's
    // height. At z 0.5 the fill has passed the lower and not yet reached the upper.
    struct Case
    {
        float z;
        bool upperLit, lowerLit;
    };
    for (const auto& c : { Case { 1.0f, true, true }, Case { 0.5f, false, true }, Case { 0.0f, false, false } })
    {
        moveAxis (2, c.z);
        const auto image = shot();
        EXPECT_TRUE (near (image.at (onGauge (dot, 0.3f)), c.upperLit ? p[8] : track)) << c.z;
        EXPECT_TRUE (near (image.at (onGauge (dot, 0.7f)), c.lowerLit ? p[8] : track)) << c.z;
    }
}

TEST_P (PadPanelPaint, TheTrailFadesOutOver25Ticks)
{
    dotAt (0.2f, 0.2f);
    panel->timerCallback();
    dotAt (0.8f, 0.8f);
    panel->timerCallback();

    const auto left = padAt (0.2f, 0.2f);
    // The old spot is two ticks old, and 2 / 25 = 0.08 of its strength has gone. What remains is
    // 0.92 x 0.35 = 0.322.
    EXPECT_TRUE (near (shot().at (left), over (p[3], accentAt ((1.0f - 0.08f) * 0.35f))));

    // 2 + 23 makes 25 ticks, after which nothing of the spot may be left.
    for (int i = 0; i < 23; ++i)
        panel->timerCallback();
    EXPECT_TRUE (near (shot().at (left), p[3]));
}

INSTANTIATE_TEST_SUITE_P (Skins, PadPanelPaint, ::testing::Values (Skin::tolm, Skin::noche), tolm::looktest::skinName);
