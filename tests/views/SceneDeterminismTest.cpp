// What the drawing draws at random is fixed by its inputs: the hash, the value noise and
// its octaves against values worked out apart from the code, the generator against the
// C library's own jrand48, and a scene made twice from the same cues.

#include "look/Skin.h"
#include "views/Scene.h"
#include "views/SceneHash.h"
#include "views/SceneNoise.h"
#include "views/SceneRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace tolm::anima;

TEST (SceneDeterminism, TheHashOfThreeFoldsTheirMultipliersIn)
{
    // 374761393 + 668265263 + 2246822519 = 3289849175.
    EXPECT_NEAR (hash3 (1u, 1u, 1u), 0.99503243f, 1.0e-7f);
    EXPECT_FLOAT_EQ (hash3 (1u, 1u, 1u), hash (3289849175u));
    EXPECT_FLOAT_EQ (hash3 (2u, 2u, 2u), hash (2u * 3289849175u)) << "2 x 3289849175 wraps";
    EXPECT_FLOAT_EQ (hash3 (0xffffffffu, 0u, 0u), hash (0u - 374761393u)) << "wrapping, not saturating";
}

TEST (SceneDeterminism, ValueNoiseAndItsOctaves)
{
    struct Case { int octaves; float x, y, z, expected; };
    const Case cases[] = {
        { 1, 0.5f, 0.25f, 0.75f, 0.73077096f },
        { 1, -1.3f, 2.6f, -0.4f, 0.36866466f },       // negative lattice coordinates wrap
        { 2, 0.3f, 1.7f, 0.2f, 0.36151473f },
        { 4, 6.0f * 0.37f, 9.0f, 1.0f, 0.35954268f }, // the ridge's noise at u = 0.37
    };
    for (const auto& c : cases)
        EXPECT_NEAR (fbm (c.octaves, c.x, c.y, c.z), c.expected, 2.0e-6f) << c.octaves << " at " << c.x << ", " << c.y;

    // On a lattice point the noise is that corner's hash.
    EXPECT_FLOAT_EQ (valueNoise (3.0f, 4.0f, 5.0f), hash3 (3u, 4u, 5u));
    EXPECT_FLOAT_EQ (valueNoise (-2.0f, 0.0f, 1.0f), hash3 ((std::uint32_t) -2, 0u, 1u));
    EXPECT_TRUE (std::isfinite (valueNoise (NAN, 1.0f, INFINITY)));
}

// The four-wide noise is the one-at-a-time noise bit for bit, over the places the scene
// asks for, lattice points, negative and far-out coordinates and ones that are not numbers.
TEST (SceneDeterminism, FourPlacesAtOnceAreEachTheSameNoise)
{
    std::vector<float> places { 0.0f, -0.0f, 1.0f, -1.0f, 0.5f, -2.5f, 1.0e-30f, 16777216.0f, -8388607.5f,
                                1.9e9f, -1.9e9f, 2.1e9f, -3.0e10f, NAN, INFINITY, -INFINITY };
    std::uint64_t state = 11;
    for (int i = 0; i < 4000; ++i)
        places.push_back ((draw (state) - 0.5f) * (i % 3 == 0 ? 40.0f : 2000.0f));

    const size_t count = places.size();
    for (int octaves : { 0, 1, 2, 3, 4 })
        for (size_t i = 0; i < count; ++i)
        {
            const float xs[4] { places[i], places[(i + 5) % count], places[(i * 7) % count], places[(i + 1) % count] };
            const float ys[4] { places[(i + 3) % count], places[i], places[(i * 3) % count], places[(i + 9) % count] };
            const float zs[4] { places[(i + 2) % count], places[(i * 5) % count], places[i], places[(i + 4) % count] };
            float out[4];
            fbm4 (octaves, xs, ys, zs, out);
            for (int l = 0; l < 4; ++l)
            {
                const float one = fbm (octaves, xs[l], ys[l], zs[l]);
                ASSERT_EQ (std::memcmp (&one, &out[l], sizeof (float)), 0)
                    << octaves << " octaves at " << xs[l] << ", " << ys[l] << ", " << zs[l] << ": " << one << " against " << out[l];
            }
        }
}

TEST (SceneDeterminism, DrawsFollowPosixJrand48)
{
    for (const unsigned short seed : { 7, 31 })
    {
        unsigned short posix[3] = { seed, 0, 0 };
        std::uint64_t state = seed, bitsState = seed;
        for (int i = 0; i < 1000; ++i)
        {
            const auto expected = (std::uint32_t) ::jrand48 (posix);
            const float unit = draw (state);
            EXPECT_EQ (drawBits (bitsState), expected) << "seed " << seed << ", draw " << i;
            EXPECT_FLOAT_EQ (unit, std::min ((float) ((double) expected / 4294967296.0), 0.99999988f)) << "seed " << seed << ", draw " << i;
            EXPECT_LE (unit, 0.99999988f);
        }
    }

    // A state near the top of 48 bits: the product wraps modulo 2^48.
    std::uint64_t state = 0xFFFFFFFFFFFFull;
    unsigned short posix[3] = { 0xFFFF, 0xFFFF, 0xFFFF };
    EXPECT_EQ (drawBits (state), (std::uint32_t) ::jrand48 (posix));
    EXPECT_LT (state, 1ull << 48);
}

namespace
{
// GLASS SCREAM frames of the 100 % drawing, 33 ms apart, the levels rising step by step.
Scene::Cues screamCues (float bite, float cutoff)
{
    Scene::Cues cues;
    cues.dt = 1.0f / 30.0f;
    cues.width = 576.0f;
    cues.height = 147.0f;
    for (size_t k = 0; k < cues.targets.size(); ++k)
        cues.targets[k] = 0.04f + 0.05f * (float) k;
    cues.bite = bite;
    cues.cutoff = cutoff;
    cues.glass = true;
    cues.stone = 2;
    return cues;
}
} // namespace

TEST (SceneDeterminism, TheSameCuesMakeTheSameFigure)
{
    auto cues = screamCues (0.7f, 2400.0f);
    cues.peak = 0.3f;

    Scene a, b;
    for (int frame = 0; frame < 40; ++frame)
    {
        cues.peak = frame % 7 == 0 ? 0.9f : 0.1f;
        a.advance (cues);
        b.advance (cues);
    }
    ASSERT_FALSE (a.points.empty());
    EXPECT_EQ (a.points, b.points);
    ASSERT_EQ (a.strands.size(), b.strands.size());
    for (size_t i = 0; i < a.strands.size(); ++i)
        EXPECT_EQ (a.strands[i].points, b.strands[i].points) << "strand " << i;
    EXPECT_EQ (a.rng, b.rng);
    EXPECT_EQ (a.flash, b.flash);
}

// A frame that will not be painted leaves its figure owed; the paint, or settleFigure,
// makes exactly the figure a scene painted every frame has, through stutters, flashes
// and a held stretch.
TEST (SceneDeterminism, AFigureLeftOwedIsTheOneEveryFramePaintedWouldShow)
{
    auto cues = screamCues (0.9f, 900.0f);

    const auto sameFigure = [] (const Scene& a, const Scene& b, int frame)
    {
        ASSERT_FALSE (a.points.empty());
        EXPECT_EQ (a.points, b.points) << "frame " << frame;
        ASSERT_EQ (a.lines.size(), b.lines.size()) << "frame " << frame;
        for (size_t i = 0; i < a.lines.size(); ++i)
        {
            EXPECT_EQ (a.lines[i].first, b.lines[i].first);
            EXPECT_EQ (a.lines[i].intensity, b.lines[i].intensity);
            EXPECT_EQ (a.lines[i].fringe, b.lines[i].fringe);
        }
        ASSERT_EQ (a.strands.size(), b.strands.size());
        for (size_t i = 0; i < a.strands.size(); ++i)
            EXPECT_EQ (a.strands[i].points, b.strands[i].points) << "frame " << frame << ", strand " << i;
    };

    Scene everyFrame, sometimes;
    int owedFrames = 0, stutters = 0;
    for (int frame = 0; frame < 90; ++frame)
    {
        cues.peak = frame % 6 == 0 ? 1.0f : 0.05f;
        cues.held = frame >= 40 && frame < 50;
        for (size_t k = 0; k < cues.targets.size(); ++k)
            cues.targets[k] = 0.1f + 0.05f * (float) ((k + (size_t) frame) % 16);

        stutters += everyFrame.countdown > 0 ? 1 : 0;
        everyFrame.advance (cues);
        const bool painted = frame % 4 == 3 && ! (frame > 36 && frame < 48);
        sometimes.advance (cues, painted);
        owedFrames += sometimes.isFigureOwed() ? 1 : 0;

        if (frame % 5 == 2)
        {
            sometimes.settleFigure();
            EXPECT_FALSE (sometimes.isFigureOwed());
            sameFigure (everyFrame, sometimes, frame);
        }
    }
    EXPECT_GT (owedFrames, 30) << "frames were left unpainted";
    EXPECT_GT (stutters, 0) << "the run went through stutters";

    // The paint makes the owed figure before it draws.
    cues.held = false;
    everyFrame.advance (cues);
    sometimes.advance (cues, false);
    ASSERT_TRUE (sometimes.isFigureOwed());
    juce::Image image (juce::Image::ARGB, 576, 147, true);
    juce::Graphics g (image);
    sometimes.paint (g, { 0.0f, 0.0f, 576.0f, 147.0f }, Ink::of (tolm::vorlanix::getPalette(), 1.0f), 0.45f, {});
    EXPECT_FALSE (sometimes.isFigureOwed());
    sameFigure (everyFrame, sometimes, 90);
}
