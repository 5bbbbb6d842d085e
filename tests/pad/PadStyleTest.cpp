/*
 * Checks the panel's look in two cases: the editor's style, which must follow the skin in force,
 * and a plain Style with its built-in defaults. skinStyle takes no argument, so the SkinScope has
 * to be in place before it is called.
 */
#include "look/Canvas.h"
#include "look/Legible.h"
#include "look/LookAndFeel.h"
#include "pad/SkinStyle.h"

#include <gtest/gtest.h>

using tolm::vorlanix::Skin;

class PadStyle : public ::testing::TestWithParam<Skin>
{
};

TEST_P (PadStyle, TheEditorsStyleTakesTheCurrentSkinsColours)
{
    const tolm::looktest::SkinScope skin (GetParam());
    const auto& p = tolm::vorlanix::getPalette (GetParam());
    const auto style = tolm::pad::skinStyle();

    EXPECT_EQ (style.title, "WXYZ");
    EXPECT_EQ (style.background, p[0]);
    EXPECT_EQ (style.pad, p[3]);
    EXPECT_EQ (style.ink, p[8]);
    EXPECT_EQ (style.dim, tolm::legible::reach (p[7], p[1], 5.0f));
    // Measures the contrast itself: the line above only shows that both sides made the same call,
    // not that 5 was reached.
    EXPECT_GE (tolm::legible::contrast (style.dim, p[1]), 5.0);
    EXPECT_EQ (style.accent, p[9]);
    EXPECT_EQ (style.line, p[6]);
    EXPECT_EQ (style.makeFont (20.0f), tolm::vorlanix::LookAndFeel::font (20.0f));
    EXPECT_TRUE (style.header != nullptr);
}

INSTANTIATE_TEST_SUITE_P (Skins, PadStyle, ::testing::Values (Skin::tolm, Skin::noche), tolm::looktest::skinName);

TEST (PadStyleDefaults, WithoutCallbacksThePanelDrawsWithPlainFontsAndItsOwnFrame)
{
    const tolm::pad::Style style;
    EXPECT_EQ (style.title, "PAD");
    EXPECT_EQ (style.background, juce::Colour (0xff1b1c1a));
    EXPECT_EQ (style.accent, juce::Colour (0xffd9a441));
    EXPECT_FLOAT_EQ (style.makeFont (11.0f).getHeight(), 11.0f);
    EXPECT_TRUE (style.header == nullptr);
}
