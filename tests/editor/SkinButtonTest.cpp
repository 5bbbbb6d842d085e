/*
 * Paints the skin button onto a 26 by 26 canvas under each skin and compares single points with
 * palette colours. The fixture puts the skin in force and takes its palette; paint() then draws
 * over p[1], so an unpainted point keeps that colour.
 */
#include "editor/SkinButton.h"
#include "look/Canvas.h"

#include <gtest/gtest.h>

using tolm::looktest::Canvas;
using tolm::looktest::near;
using tolm::vorlanix::Skin;

namespace
{
class SkinButtonLook : public ::testing::TestWithParam<Skin>
{
protected:
    SkinButtonLook() : skin (GetParam()), p (tolm::vorlanix::getPalette (GetParam()))
    {
        button.setBounds (0, 0, 26, 26);
    }

    Canvas paint (bool highlighted)
    {
        Canvas canvas (26.0f, 26.0f, p[1]);
        canvas.draw ([&] (juce::Graphics& g) { button.paintButton (g, highlighted, false); });
        return canvas;
    }

    // Members are built in this order, so the skin is in force before the button exists and until
    // after it is gone.
    tolm::looktest::SkinScope skin;
    const tolm::vorlanix::Palette& p;
    tolm::vorlanix::ui::SkinButton button;
};
} // namespace

// The circle spans (6, 6) to (20, 20); its right half is filled.
TEST_P (SkinButtonLook, TheRightHalfIsFilledInTheInkOfItsState)
{
    for (const bool highlighted : { false, true })
    {
        const auto canvas = paint (highlighted);
        const auto ink = highlighted ? p[8] : p[7];
        // The centre is (13, 13) and the radius 7, so (16, 9), 5 away, lies well inside.
        EXPECT_TRUE (near (canvas.at (16.0f, 13.0f), ink));
        EXPECT_TRUE (near (canvas.at (16.0f, 9.0f), ink));
        EXPECT_TRUE (near (canvas.at (10.0f, 13.0f), p[1])) << "the left half stays open";
        EXPECT_TRUE (near (canvas.at (6.2f, 13.0f), ink)) << "the outline";
    }

    button.setToggleState (true, juce::dontSendNotification);
    button.setEnabled (false);
    EXPECT_TRUE (near (paint (false).at (16.0f, 13.0f), p[7])) << "no toggled or disabled look";
    EXPECT_EQ (button.getName(), "skin");
}

INSTANTIATE_TEST_SUITE_P (BothSkins, SkinButtonLook, ::testing::Values (Skin::noche, Skin::tolm), tolm::looktest::skinName);
