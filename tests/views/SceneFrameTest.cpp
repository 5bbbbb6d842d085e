// The scene's frame on its own: levels that rise fast and fall slowly, the flash that
// waits two frames, a drawing too small for a figure, the brake that freezes it, no
// allocation once its vectors have grown, and recovery from values that are not numbers.

#include "SceneChecks.h"
#include "support/AllocationCounter.h"
#include "views/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using tolm::anima::Scene;
using tolm::viewtest::allFinite;

namespace
{
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();

Scene::Cues cuesOf (float width = 576.0f, float height = 147.0f)
{
    Scene::Cues cues;
    cues.dt = 1.0f / 30.0f;
    cues.width = width;
    cues.height = height;
    for (size_t k = 0; k < cues.targets.size(); ++k)
        cues.targets[k] = 0.2f + 0.02f * (float) k;
    cues.bite = 0.6f;
    cues.cutoff = 2000.0f;
    return cues;
}

} // namespace

TEST (SceneFrame, LevelsRiseAtTwelveAndFallAtTwoAndAHalfPerSecond)
{
    Scene scene;
    auto cues = cuesOf();
    cues.dt = 0.05f;
    cues.targets.fill (0.5f);
    scene.advance (cues);
    EXPECT_NEAR (scene.levels[0], 0.6f * 0.5f, 1.0e-6f);

    cues.targets.fill (0.0f);
    scene.advance (cues);
    EXPECT_NEAR (scene.levels[15], 0.3f - 0.125f * 0.3f, 1.0e-6f);

    cues.dt = 0.2f;
    cues.targets.fill (1.0f);
    scene.advance (cues);
    EXPECT_NEAR (scene.levels[7], 1.0f, 1.0e-6f) << "a whole step at most";

    // The horizon, the disc under the cut and the clock.
    EXPECT_EQ (scene.horizonAt, 0.72f);
    EXPECT_EQ (scene.discAt, 0.17f);
    EXPECT_EQ (scene.horizon, 106.0f) << "0.72 x 147 = 105.84";
    EXPECT_NEAR (scene.discCentre.x, 576.0f * 2.0f / 3.0f, 1.0e-3f) << "2 kHz lies two decades of three up";
    EXPECT_NEAR (scene.discCentre.y, 0.72f * 147.0f - 3.0f, 1.0e-4f);
    EXPECT_NEAR (scene.time, 0.3f, 1.0e-6f);
    EXPECT_EQ (scene.frame, 3);
}

TEST (SceneFrame, NoFlashInTheFirstTwoFramesWhateverThePeak)
{
    Scene scene;
    auto cues = cuesOf();
    cues.glass = true;
    cues.stone = 2;
    cues.bite = 1.0f;
    cues.peak = 1.0f;
    scene.advance (cues);
    scene.advance (cues);
    EXPECT_EQ (scene.flash, 0.0f);

    // A held peak never flashes; a fall and a sudden rise does.
    scene.advance (cues);
    EXPECT_EQ (scene.flash, 0.0f);
    cues.peak = 0.0f;
    for (int i = 0; i < 30; ++i)
        scene.advance (cues);
    cues.peak = 1.0f;
    scene.advance (cues);
    // GLASS at SCREAM with full bite: 0.25 + 0.35 = 0.6 bright, a flash of 0.96, then this
    // frame's decay of 2.5 / 30.
    EXPECT_NEAR (scene.flash, 0.96f - 2.5f / 30.0f, 1.0e-5f);

    Scene fresh;
    cues.peak = 0.0f;
    fresh.advance (cues);
    fresh.advance (cues);
    cues.peak = 1.0f;
    fresh.advance (cues);
    EXPECT_GT (fresh.flash, 0.8f) << "the third frame may flash";
}

TEST (SceneFrame, ADrawingTooSmallKeepsNoFigure)
{
    for (const auto size : { juce::Point<float> (576.0f, 3.0f), juce::Point<float> (3.0f, 147.0f), juce::Point<float> (0.0f, 0.0f) })
    {
        Scene scene;
        for (int i = 0; i < 5; ++i)
            scene.advance (cuesOf (size.x, size.y));
        EXPECT_TRUE (scene.points.empty()) << size.x << " x " << size.y;
        EXPECT_TRUE (scene.lines.empty());
        EXPECT_TRUE (scene.strands.empty());
    }

    Scene scene;
    scene.advance (cuesOf (4.0f, 4.0f));
    EXPECT_FALSE (scene.points.empty()) << "4 x 4 is enough";
    EXPECT_EQ (scene.strands.size(), 24u);
    for (const auto& strand : scene.strands)
        EXPECT_EQ (strand.points.size(), 64u);
}

TEST (SceneFrame, TheBrakeFreezesTheFigureAndTheClock)
{
    Scene scene;
    auto cues = cuesOf();
    for (int i = 0; i < 5; ++i)
        scene.advance (cues);
    const auto points = scene.points;
    const float time = scene.time;

    cues.held = true;
    cues.targets.fill (1.0f);
    for (int i = 0; i < 5; ++i)
        scene.advance (cues);
    EXPECT_EQ (scene.points, points);
    EXPECT_EQ (scene.time, time);
    EXPECT_GT (scene.levels[0], 0.5f) << "the levels keep easing";

    // A frozen drawing with no figure makes one once and keeps it.
    Scene empty;
    empty.advance (cues);
    ASSERT_FALSE (empty.points.empty());
    const auto first = empty.points;
    cues.targets.fill (0.0f);
    empty.advance (cues);
    EXPECT_EQ (empty.points, first);
}

TEST (SceneFrame, OnceGrownAFrameAllocatesNothing)
{
    Scene scene;
    auto cues = cuesOf();
    cues.glass = true;
    cues.stone = 2;
    cues.targets.fill (0.9f);
    for (int i = 0; i < 60; ++i)
    {
        cues.peak = i % 9 == 0 ? 0.9f : 0.05f;
        scene.advance (cues);
    }

    const tolm::test::AllocationGuard guard;
    for (int i = 0; i < 60; ++i)
    {
        cues.peak = i % 9 == 0 ? 0.9f : 0.05f;
        scene.advance (cues);
    }
    EXPECT_EQ (guard.count(), 0);
}

TEST (SceneFrame, ValuesThatAreNotNumbersNeverReachAVertex)
{
    Scene scene;
    auto bad = cuesOf();
    bad.bite = notANumber;
    bad.peak = notANumber;
    bad.pulse = notANumber;
    bad.cutoff = notANumber;
    bad.targets.fill (notANumber);
    for (int i = 0; i < 4; ++i)
        scene.advance (bad);
    EXPECT_TRUE (allFinite (scene));
    EXPECT_FALSE (scene.points.empty()) << "the drawing goes on";
    EXPECT_NEAR (scene.discCentre.x, 0.05f * 576.0f, 1.0e-3f) << "a cut that is not a number sits at 20 Hz";

    // Smoothers broken from outside start again from rest.
    scene.level = notANumber;
    scene.peak = notANumber;
    scene.flash = notANumber;
    scene.crack = std::numeric_limits<float>::infinity();
    scene.levels[3] = notANumber;
    scene.advance (cuesOf());
    EXPECT_TRUE (allFinite (scene));
    EXPECT_EQ (scene.levels[3], 0.0f);
    scene.advance (cuesOf());
    EXPECT_GT (scene.levels[3], 0.0f) << "and move on from there";
}
