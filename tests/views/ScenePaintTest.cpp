// The drawing painted by JUCE's own paint path, without a window, in both skins and both
// engines, probed at the places its painter fixes: the ground and the crack, the sky from
// its top to the ridge, the horizon line, the scan lines, the tears, the ring at the cut,
// the sparks of GLASS, the cached sky, and the corners the opaque view fills itself.

#include "WheelRig.h"
#include "look/Canvas.h"
#include "views/AnimaInk.h"
#include "views/SceneHash.h"
#include "views/SceneNoise.h"
#include "views/SceneRandom.h"
#include "views/Tints.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

using namespace tolm::viewtest;
using tolm::looktest::near;
using tolm::looktest::over;
using tolm::vorlanix::Skin;
using tolm::vorlanix::ui::atAlphaOf;

namespace
{
constexpr float W = 576, h = 147;

// A low-pass blade that rings 20 dB at 447 Hz: the cut stands high in the sky, at 45 % of
// the width, and the curve falls away on its right.
tolm::vorlanix::BladeView ringing()
{
    tolm::vorlanix::BladeView b;
    b.cutoff = 20.0f * std::pow (10.0f, 1.35f);
    b.m0 = 1.0f;
    b.m1 = b.m2 = 0.0f;
    b.k = 0.1f;
    return b;
}

class ScenePaint : public ::testing::TestWithParam<std::tuple<Skin, bool>>
{
protected:
    ScenePaint() : skin (std::get<0> (GetParam())), glass (std::get<1> (GetParam())), p (tolm::vorlanix::getPalette())
    {
        record = quietRecord();
        record.engineMix = glass ? 1.0f : 0.0f;
        record.coarseView = ringing();
        record.biteNow = 1.0f;
        for (int i = 0; i < 3; ++i)
            frame();
        still();
    }

    tolm::anima::Scene& scene() { return w.view.getPane().scene; }

    void frame()
    {
        w.ms += 33;
        w.hiRes += 33;
        w.view.frame (record);
    }

    // Only what these probes look at: no glow lines, strands, disc or sparks.
    void still()
    {
        scene().lines.clear();
        scene().points.clear();
        scene().strands.clear();
        scene().discAt = 0.0f;
        w.view.getPane().heat = 0.0f;
    }

    void shoot() { image = w.view.createComponentSnapshot (w.view.getLocalBounds(), true, 4.0f); }

    juce::Colour at (float u, float v) const { return at (image, u, v); }
    static juce::Colour at (const juce::Image& i, float u, float v)
    {
        return i.getPixelAt ((int) std::floor (4.0f * u), (int) std::floor (4.0f * v));
    }

    tolm::anima::Ink ink() const { return tolm::anima::Ink::of (p, record.engineMix); }
    float level() { return scene().level; }
    juce::Colour back() { return ink().ground; }
    juce::Colour fore() { return ink().ink.interpolatedWith (ink().light, 0.35f * level()); }

    // The sky at a height: the ground at the top, 0.1 + 0.1 q of the way to the lines'
    // colour at the horizon, q the level in twelfths.
    juce::Colour sky (float y)
    {
        const float q = std::round (12.0f * level()) / 12.0f;
        const auto foreQ = ink().ink.interpolatedWith (ink().light, 0.35f * q);
        return back().interpolatedWith (back().interpolatedWith (foreQ, 0.1f + 0.1f * q), y / scene().horizon);
    }

    // A colour on an even row takes the scan line over it.
    juce::Colour scanned (juce::Colour c, float y) const
    {
        if ((int) std::floor (y) % 2 != 0)
            return c;
        return over (c, ink().lightFlag ? juce::Colours::white.withAlpha ((juce::uint8) 28)
                                        : juce::Colours::black.withAlpha ((juce::uint8) 56));
    }

    // The ridge's height at a sample x (a multiple of 4).
    float ridgeAt (float x)
    {
        const float u = x / W;
        const float n = tolm::anima::fbm (4, 6.0f * u, 9.0f, 1.0f);
        return scene().horizon - 0.32f * h * std::pow (n, 1.4f) * (0.3f + 0.9f * std::abs (2.0f * u - 1.0f));
    }

    WheelRig w;
    tolm::looktest::SkinScope skin;
    bool glass;
    const tolm::vorlanix::Palette& p;
    EngineView record;
    juce::Image image;
};

std::string caseName (const ::testing::TestParamInfo<std::tuple<Skin, bool>>& info)
{
    return std::string (std::get<0> (info.param) == Skin::noche ? "Noche" : "Tolm") + (std::get<1> (info.param) ? "Glass" : "Torve");
}
} // namespace

TEST_P (ScenePaint, TheGroundFillsBelowTheHorizonAndSwapsInTheCrack)
{
    shoot();
    EXPECT_TRUE (near (at (200, 125.5f), back()));
    EXPECT_TRUE (near (at (200, 124.5f), scanned (back(), 124.5f)));

    scene().crack = 0.5f;
    shoot();
    EXPECT_TRUE (near (at (200, 125.5f), back())) << "0.5 does not crack yet";

    scene().crack = 0.51f;
    shoot();
    EXPECT_TRUE (near (at (200, 125.5f), fore())) << "the lines' colour grounds the crack";
    EXPECT_FALSE (near (back(), fore(), 10));
}

TEST_P (ScenePaint, TheSkyRunsFromTheGroundAtTheTopTowardsTheLinesAtTheRidge)
{
    shoot();
    const float ridge = ridgeAt (60.0f);
    ASSERT_LT (ridge, scene().horizon);
    const float y = std::floor (ridge - 3.0f) - 0.5f + (float) ((int) std::floor (ridge - 3.0f) % 2 == 0 ? 0 : 1);
    ASSERT_EQ ((int) std::floor (y) % 2, 1) << "a row without its scan line";

    EXPECT_TRUE (near (at (60, 1.5f), sky (1.5f)));
    EXPECT_TRUE (near (at (60, y), sky (y))) << "just above the ridge at y " << y;
    EXPECT_FALSE (near (at (60, 1.5f), at (60, y), 4)) << "the sky brightens towards the horizon";
}

TEST_P (ScenePaint, TheHorizonLineAndTheScanLines)
{
    shoot();
    const float horizon = scene().horizon;
    EXPECT_EQ (horizon, 106.0f);
    EXPECT_TRUE (near (at (200, horizon + 0.375f), scanned (over (back(), fore().withAlpha ((juce::uint8) 89)), horizon)));
    EXPECT_TRUE (near (at (200, horizon + 1.5f), back())) << "0.6 high";

    // Every even row carries a scan line, every odd one does not; row 0 lies under the
    // view's frame.
    EXPECT_TRUE (near (at (60, 1.5f), sky (1.5f)));
    for (const float y : { 2.5f, 3.5f, 30.5f, 31.5f, 124.5f, 125.5f })
        EXPECT_TRUE (near (at (60, y), scanned (y < horizon ? sky (y) : back(), y))) << "y " << y;
    EXPECT_FALSE (near (at (60, 2.5f), at (60, 3.5f), 1));
}

TEST_P (ScenePaint, TearsOnlyAboveAFlashOfSixTenths)
{
    // A frame whose first tear falls on the ground below the horizon.
    int frame = 0;
    float y = 0;
    for (frame = 3; frame < 3000; frame += 3)
    {
        y = std::round (tolm::anima::hash ((std::uint32_t) (frame / 3) * 668265263u + 2918798773u) * h);
        if (y > 112 && y < 140)
            break;
    }
    ASSERT_LT (frame, 3000);
    scene().frame = frame;

    const float probe = y - 0.6f;   // inside the red band from y - 1, 0.8 high
    scene().flash = 0.6f;
    shoot();
    EXPECT_TRUE (near (at (200, probe), scanned (back(), probe))) << "no tears at 0.6";

    scene().flash = 0.61f;
    shoot();
    EXPECT_TRUE (near (at (200, probe), over (scanned (back(), probe), atAlphaOf (ink().hot, 0.45f * 0.61f))));
    EXPECT_TRUE (near (at (200, y + 1.4f), over (scanned (back(), y + 1.4f), atAlphaOf (ink().cool, 0.45f * 0.61f))));
}

TEST_P (ScenePaint, TheInnerRingStandsAtTheBitesRadiusRightOfTheCut)
{
    shoot();
    const auto cut = w.view.getPane().cutPoint();
    EXPECT_NEAR (cut.x, 0.45f * W, 1.0e-3f);
    const float r = 3.0f + 3.0f * 1.0f;   // BITE 1, no pulse
    const auto ring = atAlphaOf (p[8], 0.55f);
    EXPECT_TRUE (near (at (cut.x + r, cut.y), scanned (over (sky (cut.y), ring), cut.y)));
    EXPECT_TRUE (near (at (cut.x - r, cut.y), scanned (over (sky (cut.y), ring), cut.y)));
    EXPECT_TRUE (near (at (cut.x + 0.5f * r, cut.y), scanned (sky (cut.y), cut.y))) << "inside it";

    // The brake fades it to 0.55.
    record.frenoFade = 1.0f;
    for (int i = 0; i < 30; ++i)
        frame();
    still();
    shoot();
    const float dim = 1.0f - 0.45f * w.view.getPane().hold;
    const auto newCut = w.view.getPane().cutPoint();
    EXPECT_TRUE (near (at (newCut.x + r, newCut.y), scanned (over (sky (newCut.y), atAlphaOf (p[8], 0.55f * dim)), newCut.y)));
}

TEST_P (ScenePaint, SparksOnlyInGlassGrowWithTheHeatAndKeepTheirPattern)
{
    const auto cut = w.view.getPane().cutPoint();
    const auto curve = w.view.getPane().cutPath (record.coarseView);

    // The middle of each spark's curve, drawn as the overlay draws them.
    const auto middles = [&] (float heat)
    {
        std::vector<juce::Point<float>> points;
        std::uint64_t state = 31;
        const float reach = (0.06f + 0.4f * heat) * W;
        for (int i = 0; i < (int) (9.0f * heat) + 4; ++i)
        {
            const float a = tolm::anima::draw (state), b = tolm::anima::draw (state), c = tolm::anima::draw (state);
            const float theta = juce::MathConstants<float>::twoPi * a, length = (0.5f + 0.5f * c) * reach;
            const juce::Point<float> axis (std::cos (theta), 0.55f * std::sin (theta)), normal (-0.55f * std::sin (theta), std::cos (theta));
            const auto control = cut + axis * (0.5f * length) + normal * ((b - 0.5f) * 1.4f * 0.35f * length);
            const auto middle = cut * 0.25f + control * 0.5f + (cut + axis * length) * 0.25f;
            juce::Point<float> nearest;
            curve.getNearestPoint (middle, nearest);
            // In the open sky: clear of the curve, the rings, the plates and the edges.
            if (middle.getDistanceFrom (nearest) > 4.0f && middle.getDistanceFrom (cut) > 14.0f && middle.y > 2.0f
                && middle.y < 75.0f && middle.x > 4.0f && middle.x < 400.0f)
                points.push_back (middle);
        }
        return points;
    };

    w.view.getPane().heat = 0.0f;
    shoot();
    const auto cold = middles (0.0f);
    ASSERT_FALSE (cold.empty());
    for (const auto m : cold)
        EXPECT_TRUE (near (at (m.x, m.y), scanned (sky (m.y), m.y))) << "no sparks at heat 0, at " << m.x << ", " << m.y;

    w.view.getPane().heat = 1.0f;
    shoot();
    const auto first = image;
    shoot();
    const auto hot = middles (1.0f);
    ASSERT_GE (hot.size(), 3u);
    for (const auto m : hot)
    {
        EXPECT_EQ (at (first, m.x, m.y), at (m.x, m.y)) << "the same sparks in two paints";
        EXPECT_NE (near (at (m.x, m.y), scanned (sky (m.y), m.y), 6), glass) << "a spark in GLASS only, at " << m.x << ", " << m.y;
    }
}

TEST_P (ScenePaint, TheSkyIsDrawnAgainOnlyWhenItsTwelfthChanges)
{
    scene().level = 0.68f;
    shoot();
    const int sky = scene().skyBuilds(), ridge = scene().ridgeBuilds();
    const auto cache = scene().skyCache();

    scene().level = 0.70f;   // 8.4 twelfths: still 8
    shoot();
    EXPECT_EQ (scene().skyBuilds(), sky);
    EXPECT_EQ (scene().ridgeBuilds(), ridge);

    scene().level = 0.73f;   // 8.76: 9
    shoot();
    EXPECT_EQ (scene().skyBuilds(), sky + 1);
    EXPECT_EQ (scene().ridgeBuilds(), ridge + 1);
    EXPECT_TRUE (scene().skyCache() == cache) << "drawn again into the same image";

    shoot();
    EXPECT_EQ (scene().skyBuilds(), sky + 1);
    w.view.createComponentSnapshot (w.view.getLocalBounds(), true, 1.0f);
    EXPECT_EQ (scene().skyBuilds(), sky + 2) << "another pixel size";
}

TEST_P (ScenePaint, TheOpaqueViewFillsItsCornersAsTheContentShowsThem)
{
    const auto ground = [this] (float contentY)
    {
        return p[0].brighter (0.06f).interpolatedWith (p[0].darker (0.25f), contentY / 864.0f);
    };
    const auto panel = tolm::vorlanix::atAlpha (p[1], 0xdb);

    shoot();
    EXPECT_TRUE (near (at (0.1f, 0.1f), over (ground (0.1f), panel)));
    EXPECT_TRUE (near (at (W - 0.1f, 0.1f), over (ground (0.1f), panel)));
    EXPECT_TRUE (near (at (0.1f, 261.9f), over (ground (261.9f), panel)));

    // In the content, at the wheel view's place.
    juce::Component content;
    content.setSize (1000, 864);
    content.addAndMakeVisible (w.view);
    w.view.setTopLeftPosition (36, 96);
    shoot();
    EXPECT_TRUE (near (at (0.1f, 0.1f), over (ground (96.1f), panel)));
    EXPECT_TRUE (near (at (W - 0.1f, 261.9f), over (ground (96.0f + 261.9f), panel)));
    content.removeChildComponent (&w.view);
}

INSTANTIATE_TEST_SUITE_P (BothSkinsAndEngines, ScenePaint,
                          ::testing::Combine (::testing::Values (Skin::tolm, Skin::noche), ::testing::Bool()), caseName);
