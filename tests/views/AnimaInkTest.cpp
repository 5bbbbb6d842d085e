// The drawing's colour set, its name plates, the colour arithmetic and the scene hash.

#include "look/Canvas.h"
#include "look/Legible.h"
#include "look/LookAndFeel.h"
#include "views/AnimaInk.h"
#include "views/Plates.h"
#include "views/SceneHash.h"
#include "views/Tints.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using tolm::anima::Ink;
using tolm::looktest::near;
using tolm::looktest::over;
using tolm::vorlanix::Skin;

namespace
{
class InkOf : public ::testing::TestWithParam<Skin> {};
} // namespace

TEST_P (InkOf, TheSkinPaletteInTorveAndADarkerGroundInGlass)
{
    // Torve takes the palette's ground as it stands, but the ink, light and roll colours are made
    // opaque whatever alpha they have there.
    const auto& p = tolm::vorlanix::getPalette (GetParam());
    const auto torve = Ink::of (p, 0.0f);
    EXPECT_EQ (torve.ground, p[3]);
    EXPECT_EQ (torve.ink, p[8].withAlpha (1.0f));
    EXPECT_EQ (torve.light, p[10].withAlpha (1.0f));
    EXPECT_EQ (torve.roll, p[9].withAlpha (1.0f));
    EXPECT_FALSE (torve.lightFlag) << "both skins are dark";
    EXPECT_EQ (torve.hot, juce::Colour (0xffff3a4a));
    EXPECT_EQ (torve.cool, juce::Colour (0xff3ae6ff));

    // The ground changes at 0.5 and not gradually: at 0.49 it is still the palette's own, at 0.5
    // it is already half blended with the near-black colour.
    const auto glass = Ink::of (p, 0.5f);
    EXPECT_EQ (glass.ground, p[3].interpolatedWith (juce::Colour (0xff050608), 0.5f));
    EXPECT_EQ (Ink::of (p, 0.49f).ground, p[3]);
}

INSTANTIATE_TEST_SUITE_P (AnimaInk, InkOf, ::testing::Values (Skin::tolm, Skin::noche), tolm::looktest::skinName);

TEST (AnimaInk, ALightGroundDeepensTheTearColours)
{
    // Both skins are dark, so a light ground has to be put into a copy of a palette to reach the
    // other pair of tear colours.
    tolm::vorlanix::Palette light = tolm::vorlanix::getPalette (Skin::tolm);
    light.colours[3] = juce::Colour (0xffe0e0d8);
    const auto ink = Ink::of (light, 0.0f);
    EXPECT_TRUE (ink.lightFlag);
    EXPECT_EQ (ink.hot, juce::Colour (0xffc42e26));
    EXPECT_EQ (ink.cool, juce::Colour (0xff147896));

    // The channel weights add up to 1 under the root, so white gives 1. Pure green leaves only its
    // own weight of 0.691, which makes about 0.83.
    EXPECT_NEAR (Ink::perceivedBrightness (juce::Colour (0xffffffff)), 1.0f, 1.0e-6f);
    EXPECT_NEAR (Ink::perceivedBrightness (juce::Colour (0xff00ff00)), std::sqrt (0.691f), 1.0e-6f);
    // The flag is judged on the ground after blending: channels of 224, 224 and 216 come down to
    // about 115, 115 and 112, a brightness near 0.45.
    EXPECT_FALSE (Ink::of (light, 1.0f).lightFlag) << "GLASS halves the ground towards black";
}

TEST (AnimaInk, LiftingMovesEachChannelTowardsWhiteAndKeepsTheAlpha)
{
    using tolm::vorlanix::ui::lifted;
    // A third of the way from 0 to 255 is 85, or 0x55, in each channel, while the alpha stays at
    // 0x80.
    EXPECT_EQ (lifted (juce::Colour (0x80000000), 1.0f / 3.0f), juce::Colour (0x80555555));
    EXPECT_EQ (lifted (juce::Colour (0xff102030), 0.0f), juce::Colour (0xff102030));
    EXPECT_EQ (lifted (juce::Colour (0xff102030), 1.0f), juce::Colour (0xffffffff));
    // 255 - (255 - 16) (1 - 1/21) = 27.38, truncated.
    EXPECT_EQ (lifted (juce::Colour (0xff101010), 1.0f / 21.0f).getRed(), 27);

    using tolm::vorlanix::ui::atAlphaOf;
    EXPECT_EQ (atAlphaOf (juce::Colour (0xff112233), 1.7f).getAlpha(), 255);
    EXPECT_EQ (atAlphaOf (juce::Colour (0xff112233), -0.2f).getAlpha(), 0);
    // NaN fails every comparison, so a plain clamp would let it through; it has to end as fully
    // transparent.
    EXPECT_EQ (atAlphaOf (juce::Colour (0xff112233), std::numeric_limits<float>::quiet_NaN()).getAlpha(), 0);
}

TEST (AnimaInk, TheSceneHashIsFixedByItsInput)
{
    // Worked out by hand from the hash's definition.
    EXPECT_FLOAT_EQ (tolm::anima::hash (0u), 0.0f);
    // The tolerance is less than two steps of a float between 0.5 and 1, so a change in the
    // arithmetic shows up here.
    EXPECT_NEAR (tolm::anima::hash (1u), 0.9446497527f, 1.0e-7f);
    EXPECT_NEAR (tolm::anima::hash (123456789u), 0.8530150564f, 1.0e-7f);
    EXPECT_NEAR (tolm::anima::hash (0xffffffffu), 0.9688258749f, 1.0e-7f);
    // The two calls differ only in the second argument, which shows that it takes part in the
    // result.
    EXPECT_NEAR (tolm::anima::hash3 (5, 1, 0), 0.0812181879f, 1.0e-7f);
    EXPECT_NEAR (tolm::anima::hash3 (5, 3, 0), 0.0601651108f, 1.0e-7f);
}

//==============================================================================
namespace
{
class Plate : public ::testing::TestWithParam<Skin>
{
protected:
    // The order of the members matters here. The skin scope comes first because getPalette() is
    // then called without naming a skin, and the background colour comes before the canvas that is
    // built with it.
    Plate() : skin (GetParam()), ink (Ink::of (tolm::vorlanix::getPalette(), 0.0f)), canvas (300, 60, back) {}

    // Draws one plate with its text at y = 40, the height from which the tests work out the edges
    // of the box.
    void plate (const juce::String& text, float x, bool alignRight, bool dim, bool small = false)
    {
        canvas.draw ([&] (juce::Graphics& g)
        {
            tolm::anima::plates::plate (g, text, x, 40, tolm::vorlanix::LookAndFeel::data (10), ink, alignRight, dim, small);
        });
    }

    tolm::looktest::SkinScope skin;
    Ink ink;
    juce::Colour back { 0xff808080 };
    tolm::looktest::Canvas canvas;
};
} // namespace

TEST_P (Plate, AnEmptyTextDrawsNothing)
{
    // Even the padding must be missing: a box around no text would still be eight units wide.
    plate ({}, 100, false, false);
    EXPECT_FALSE (canvas.hasInk ({ 0, 0, 300, 60 }, 0));
}

TEST_P (Plate, TheBoxHoldsTheTextWithFourUnitsEachSide)
{
    // The plate is given the font at 10 but draws it at 14, so the width is measured at 14 as
    // well. The two blanks at the end are there to be counted.
    const auto font = tolm::vorlanix::LookAndFeel::data (10).withHeight (14);
    const float tw = font.getStringWidthFloat ("FRENO  ");
    plate ("FRENO  ", 100, false, false);

    // 14 units high at least: the box spans y 27 .. 44 and x 96 .. 104 + tw.
    const auto box = over (back, ink.ground.withAlpha ((juce::uint8) 191));
    // The samples lie 0.2 to 0.3 units to either side of each edge, so a box that is off by half a
    // unit fails on one side.
    EXPECT_TRUE (near (canvas.at (96.2f, 30), box));
    EXPECT_TRUE (near (canvas.at (103.8f + tw, 30), box)) << "the trailing blanks count";
    EXPECT_TRUE (near (canvas.at (95.7f, 30), back));
    EXPECT_TRUE (near (canvas.at (104.3f + tw, 30), back));
    EXPECT_TRUE (near (canvas.at (100, 27.2f), box));
    EXPECT_TRUE (near (canvas.at (100, 26.7f), back));
    EXPECT_TRUE (near (canvas.at (100, 43.8f), box));
    EXPECT_TRUE (near (canvas.at (100, 44.3f), back));

    // The text stands out from the ground by a ratio of 5.
    const auto text = canvas.strongest ({ 100, 28, tw, 14 }, box);
    // Antialiased strokes may not reach the full text colour anywhere, hence the wide tolerance of
    // 12.
    EXPECT_TRUE (near (text, tolm::legible::reach (ink.ink, ink.ground, 5.0f), 12));
}

TEST_P (Plate, ARightAlignedBoxEndsFourUnitsRightOfX)
{
    // The text ends at x = 200 and the padding adds four units, so the box must stop at 204.
    plate ("READOUT", 200, true, true, true);
    const auto box = over (back, ink.ground.withAlpha ((juce::uint8) 191));
    EXPECT_TRUE (near (canvas.at (203.8f, 35), box));
    EXPECT_TRUE (near (canvas.at (204.3f, 35), back));
    const auto text = canvas.strongest ({ 150, 32, 50, 11 }, box);
    EXPECT_TRUE (near (text, tolm::legible::faded (ink.ink, ink.ground), 12)) << "a dim text recedes";
}

INSTANTIATE_TEST_SUITE_P (AnimaPlates, Plate, ::testing::Values (Skin::tolm, Skin::noche), tolm::looktest::skinName);
