/*
 * Paints an IconKey into a small canvas and reads single points back, comparing them with colours
 * worked out from the skin's palette. The fixture takes the skin from the test parameter, so its
 * tests run once for noche and once for tolm. Points inside a glyph's ink tell its state colour,
 * and points beside the ink tell whether the lit ground is there and what shape it has. The last
 * test needs neither canvas nor skin and checks the key's texts.
 */
#include "editor/IconKey.h"
#include "look/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>

using tolm::looktest::Canvas;
using tolm::looktest::near;
using tolm::looktest::over;
using tolm::vorlanix::atAlpha;
using tolm::vorlanix::Skin;
using tolm::vorlanix::ui::IconKey;

namespace
{
constexpr float size = 26.0f;

// A point well inside the ink of each glyph of a 26 x 26 key, whose box starts at (6, 6).
struct Dot
{
    int glyph;
    float x, y;
};

// Points on curved glyphs are worked out from an angle and a radius. For RESET, sin(-2.4) is about
// -0.675 and cos(-2.4) about -0.737, which gives (8.0, 18.5). UNDO's and REDO's points mirror each
// other about x = 13, at about 6.0 and 20.0.
const Dot dots[] = {
    { 0, 13.0f, 13.0f },                                            // the die's middle pip
    { 1, 13.0f - 5.5f * std::sin (1.9f) - 1.8f, 14.5f - 5.0f * std::cos (1.9f) + 0.4f }, // UNDO's arrowhead
    { 2, 13.0f + 5.5f * std::sin (1.9f) + 1.8f, 14.5f - 5.0f * std::cos (1.9f) + 0.4f }, // REDO's arrowhead
    { 3, 13.0f, 11.0f },                                            // the clock's upright hand
    { 4, 13.0f + 7.4f * std::sin (-2.4f), 13.0f - 7.4f * std::cos (-2.4f) },            // RESET's dot
    { 5, 13.0f, 17.0f },                                            // the socket's lowest pin
    { 7, 15.24f, 11.04f },                                          // the pad's puck
};

class IconKeyLook : public ::testing::TestWithParam<Skin>
{
protected:
    IconKeyLook() : skin (GetParam()), p (tolm::vorlanix::getPalette (GetParam())) {}

    Canvas paint (IconKey& key, bool highlighted = false, bool down = false)
    {
        key.setBounds (0, 0, (int) size, (int) size);
        Canvas canvas (size, size, p[1]);
        canvas.draw ([&] (juce::Graphics& g) { key.paintButton (g, highlighted, down); });
        return canvas;
    }

    // The alpha depends on the skin: 0x24 is 36/255, about 14 %, and 0x33 is 51/255, or 20 %.
    juce::Colour litGround() const
    {
        return over (p[1], atAlpha (p[9], GetParam() == Skin::noche ? 0x24 : 0x33));
    }

    tolm::looktest::SkinScope skin;
    const tolm::vorlanix::Palette& p;
};
} // namespace

TEST_P (IconKeyLook, EachGlyphIsInkedInTheColourOfItsState)
{
    for (const auto& dot : dots)
    {
        SCOPED_TRACE ("glyph " + std::to_string (dot.glyph));
        IconKey key ("KEY", dot.glyph);
        EXPECT_TRUE (near (paint (key).at (dot.x, dot.y), p[7]));
        EXPECT_TRUE (near (paint (key, true).at (dot.x, dot.y), p[8]));

        // Once toggled, the glyph has one colour whether or not the key is highlighted.
        key.setToggleState (true, juce::dontSendNotification);
        EXPECT_TRUE (near (paint (key).at (dot.x, dot.y), p[9]));
        EXPECT_TRUE (near (paint (key, true).at (dot.x, dot.y), p[9]));
    }
}

TEST_P (IconKeyLook, ADisabledKeyOrParentDimsTheGlyphEvenWhenToggled)
{
    juce::Component parent;
    IconKey key ("KEY", 0);
    parent.addAndMakeVisible (key);

    // The key's own enabled flag stays set here; JUCE reports a component as disabled when a
    // parent is. Passing highlighted as true shows that dimming wins over the highlight colour.
    parent.setEnabled (false);
    EXPECT_TRUE (near (paint (key, true).at (13.0f, 13.0f), over (p[1], atAlpha (p[7], 0x59))));

    // The parent is enabled again so that the key's own flag is the sole cause of the dimming. The
    // toggle still lights the ground at full strength, so the expected glyph colour is blended
    // over that ground and not over p[1].
    parent.setEnabled (true);
    key.setEnabled (false);
    key.setToggleState (true, juce::dontSendNotification);
    const auto canvas = paint (key);
    EXPECT_TRUE (near (canvas.at (13.0f, 13.0f), over (litGround(), atAlpha (p[7], 0x59))));
    EXPECT_TRUE (near (canvas.at (13.0f, 3.0f), litGround())) << "the ground still shows";
}

TEST_P (IconKeyLook, TheLitGroundIsACornerOfThreeInNocheAndAPillInTolm)
{
    IconKey key ("KEY", 0);
    EXPECT_TRUE (near (paint (key).at (13.0f, 3.0f), p[1])) << "no ground at rest";
    EXPECT_TRUE (near (paint (key, true).at (13.0f, 3.0f), p[1])) << "nor while highlighted";

    // One pass toggles the key without pressing it, the other presses it untoggled: either state
    // alone must light the ground.
    for (const bool toggled : { true, false })
    {
        key.setToggleState (toggled, juce::dontSendNotification);
        const auto canvas = paint (key, false, ! toggled);
        EXPECT_TRUE (near (canvas.at (13.0f, 3.0f), litGround()));
        EXPECT_TRUE (near (canvas.at (0.5f, 13.0f), p[1])) << "the ground keeps one unit free";
        // With one unit free, a corner of radius 3 is centred on (4, 4), and (2, 2) lies 2.8 from
        // it, inside. A pill of radius 12 about (13, 13) leaves that point outside, 15.6 away.
        EXPECT_TRUE (near (canvas.at (2.0f, 2.0f), GetParam() == Skin::noche ? litGround() : p[1]));
    }
}

TEST_P (IconKeyLook, AnUnknownGlyphDrawsNothing)
{
    // 6 is the number that the table of dots skips between 5 and 7.
    IconKey key ("KEY", 6);
    EXPECT_FALSE (paint (key).hasInk ({ 0.0f, 0.0f, size, size }));
}

TEST (IconKey, ItsTextNamesItAndIsItsTooltip)
{
    IconKey key ("UNDO (ctrl-Z)", 1);
    EXPECT_EQ (key.getName(), "UNDO (ctrl-Z)");
    EXPECT_EQ (key.getButtonText(), "UNDO (ctrl-Z)");
    EXPECT_EQ (key.getTooltip(), "UNDO (ctrl-Z)");
    EXPECT_EQ (key.getGlyph(), 1);
}

INSTANTIATE_TEST_SUITE_P (BothSkins, IconKeyLook, ::testing::Values (Skin::noche, Skin::tolm), tolm::looktest::skinName);
