/*
 * Checks how the look-and-feel paints a text button, by drawing its background or its text onto an
 * off-screen canvas and comparing single pixels with palette colours. The fixture makes the tested
 * skin current, owns a button of 80 by 24 units, and lets a test set its style, its heard property
 * and its toggle state before drawing. Background and text go onto separate fresh canvases, so
 * neither can hide the other. Expected translucent colours are composited with over() first, then
 * compared by near() with a small tolerance.
 */
#include "look/Legible.h"
#include "look/LookAndFeel.h"
#include "Canvas.h"

#include <gtest/gtest.h>

using tolm::looktest::Canvas;
using tolm::looktest::near;
using tolm::looktest::over;
using tolm::vorlanix::Skin;

namespace
{
// The canvas is magnified four times, so a probe at x = 0.5 reads pixel column 2 and one at x = 3
// reads column 12 of 320.
constexpr float w = 80.0f, h = 24.0f;

class ButtonLook : public ::testing::TestWithParam<Skin>
{
protected:
    // Members are built in the order declared below, so the skin is current before the
    // look-and-feel is built and is put back only after that is gone.
    ButtonLook() : skin (GetParam()), p (tolm::vorlanix::getPalette (GetParam()))
    {
        button.setBounds (0, 0, (int) w, (int) h);
        button.setClickingTogglesState (true);
    }

    void style (const char* name)               { button.getProperties().set ("style", name); }
    // A property stays on the button until it is overwritten, so a test that goes through several
    // styles carries its last heard value along.
    void heard (bool value)                     { button.getProperties().set ("heard", value); }
    void on (bool value)                        { button.setToggleState (value, juce::dontSendNotification); }

    Canvas background (bool highlighted = false, bool down = false)
    {
        Canvas canvas (w, h, p[0]);
        canvas.draw ([&] (juce::Graphics& g) { lf.drawButtonBackground (g, button, {}, highlighted, down); });
        return canvas;
    }

    // The text's colour: the strongest pixel over the ground the text is drawn on.
    juce::Colour textColour (bool highlighted = false)
    {
        // If no text is drawn, the strongest pixel is simply the ground, p[0].
        Canvas canvas (w, h, p[0]);
        canvas.draw ([&] (juce::Graphics& g) { lf.drawButtonText (g, button, highlighted, false); });
        return canvas.strongest ({ 0.0f, 0.0f, w, h });
    }

    tolm::looktest::SkinScope skin;
    const tolm::vorlanix::Palette& p;
    tolm::vorlanix::LookAndFeel lf;
    juce::TextButton button { "HONE" };
};
} // namespace

TEST_P (ButtonLook, APillAtRestIsTheField)
{
    const auto rest = background();
    EXPECT_TRUE (near (rest.at (3.0f, h / 2), p[3]));
    // The outline lies on the outermost unit: x = 0.5 and y = 0.6 hit it, while x = 3 is already
    // fill.
    EXPECT_TRUE (near (rest.at (0.5f, h / 2), p[2]));
    EXPECT_TRUE (near (rest.at (w / 2, 0.6f), p[2]));

    const auto hovered = background (true);
    const auto hoverFill = p[4].brighter (0.06f);
    EXPECT_TRUE (near (hovered.at (3.0f, h / 2), hoverFill));
    // The hover outline is translucent (0x73 of 0xff, about 45%), so it is expected over the hover
    // fill and not over the canvas ground.
    EXPECT_TRUE (near (hovered.at (0.5f, h / 2), over (hoverFill, p[8].withAlpha ((juce::uint8) 0x73))));
}

TEST_P (ButtonLook, APillThatIsOnIsLitWithDarkText)
{
    on (true);
    const auto lit = background();
    // 0xd9 is 217 of 255, so about 15% of the ground shows through the lit pill.
    const auto pill = over (p[0], p[8].withAlpha ((juce::uint8) 0xd9));
    EXPECT_TRUE (near (lit.at (3.0f, h / 2), pill));
    EXPECT_TRUE (near (lit.at (1.0f, h / 2), pill));      // no mismatch outline
    EXPECT_TRUE (near (lit.at (0.1f, 0.1f), p[0]));       // outside the rounded corner

    EXPECT_TRUE (near (textColour(), p[3]));
}

TEST_P (ButtonLook, WhatTheProcessorHearsWinsOverTheToggleState)
{
    // On, but heard off: the field, outlined in the light accent.
    on (true);
    // The disagreement with the toggle state is what brings the outline: with no heard value set,
    // x = 1 shows plain pill.
    heard (false);
    auto canvas = background();
    EXPECT_TRUE (near (canvas.at (3.0f, h / 2), p[3]));
    EXPECT_TRUE (near (canvas.at (1.0f, h / 2), p[10]));
    EXPECT_TRUE (near (canvas.at (w / 2, 1.0f), p[10]));
    EXPECT_FALSE (tolm::vorlanix::LookAndFeel::shownOn (button));

    // Off, but heard on: lit, with the same outline.
    on (false);
    heard (true);
    canvas = background();
    EXPECT_TRUE (near (canvas.at (3.0f, h / 2), over (p[0], p[8].withAlpha ((juce::uint8) 0xd9))));
    EXPECT_TRUE (near (canvas.at (1.0f, h / 2), p[10]));
    EXPECT_TRUE (tolm::vorlanix::LookAndFeel::shownOn (button));

    // A light key outlines in ink instead, its accent being the light accent.
    style ("light");
    // Still off but heard on from above, so this is a lit key with an outline: p[8] at the right
    // edge, p[10] as the fill three units in.
    canvas = background();
    EXPECT_TRUE (near (canvas.at (w - 1.0f, h / 2), p[8]));
    EXPECT_TRUE (near (canvas.at (w - 3.0f, h / 2), over (p[0], p[10].withAlpha ((juce::uint8) 0xd9))));
}

TEST_P (ButtonLook, AccentKeysCarryADot)
{
    struct Case { const char* style; int accent; };
    for (const auto& c : { Case { "roll", 9 }, Case { "player", 9 }, Case { "light", 10 } })
    {
        style (c.style);
        on (false);
        // The dot covers x = 6.5 but not x = 10, so the two probes tell dot from fill. Off, it is
        // the accent over the field; on, it turns to the field colour on a pill lit in the accent.
        auto canvas = background();
        EXPECT_TRUE (near (canvas.at (6.5f, h / 2), over (p[3], p[c.accent].withAlpha ((juce::uint8) 0x73)))) << c.style;
        EXPECT_TRUE (near (canvas.at (10.0f, h / 2), p[3])) << c.style;

        on (true);
        canvas = background();
        EXPECT_TRUE (near (canvas.at (6.5f, h / 2), p[3])) << c.style;
        EXPECT_TRUE (near (canvas.at (10.0f, h / 2), over (p[0], p[c.accent].withAlpha ((juce::uint8) 0xd9)))) << c.style;
    }

    style ("pill");
    on (false);
    EXPECT_TRUE (near (background().at (6.5f, h / 2), p[3]));
}

TEST_P (ButtonLook, TabsDrawOnlyABarUnderTheLabelWhenOn)
{
    style ("tab");
    on (false);
    // Drawn as hovered, since a tab that is off must leave the ground bare even under the mouse.
    auto canvas = background (true);
    EXPECT_TRUE (near (canvas.at (w / 2, h - 1.5f), p[0]));
    EXPECT_TRUE (near (canvas.at (3.0f, h / 2), p[0]));
    EXPECT_TRUE (near (textColour(), tolm::legible::reach (p[7], p[1], 5.0f)));
    EXPECT_TRUE (near (textColour (true), over (p[0], p[8].withAlpha ((juce::uint8) 0xcc))));

    on (true);
    canvas = background();
    EXPECT_TRUE (near (canvas.at (w / 2, h - 1.5f), p[8]));
    // The bar reaches at least 9.5 units from the centre but not 11, far less than the key's half
    // width of 40.
    EXPECT_TRUE (near (canvas.at (w / 2 - 9.5f, h - 1.5f), p[8]));
    EXPECT_TRUE (near (canvas.at (w / 2 - 11.0f, h - 1.5f), p[0]));
    EXPECT_TRUE (near (canvas.at (w / 2, h - 3.0f), p[0]));
    EXPECT_TRUE (near (textColour(), p[8]));
}

TEST_P (ButtonLook, PresetKeysDrawNoGround)
{
    style ("preset");
    for (bool state : { false, true })
    {
        on (state);
        const auto canvas = background (true, true);
        // Tolerance 0 demands that no pixel differ from the ground at all.
        EXPECT_FALSE (canvas.hasInk ({ 0.0f, 0.0f, w, h }, 0));
    }
    // The loop ends with the key on, so both text colours are read in that state.
    EXPECT_TRUE (near (textColour(), over (p[0], p[8].withAlpha ((juce::uint8) 0xe6))));
    EXPECT_TRUE (near (textColour (true), p[8]));
}

TEST_P (ButtonLook, IconKeysShowOnlyAFaintGroundWhenTouched)
{
    style ("icon");
    EXPECT_FALSE (background().hasInk ({ 0.0f, 0.0f, w, h }, 0));
    EXPECT_TRUE (near (background (true).at (3.0f, h / 2), over (p[0], p[8].withAlpha ((juce::uint8) 0x14))));
    // Pressing without hovering gives the same ground, and it reaches out towards the corner.
    EXPECT_TRUE (near (background (false, true).at (w - 3.0f, 3.0f), over (p[0], p[8].withAlpha ((juce::uint8) 0x14))));
    EXPECT_TRUE (near (textColour(), tolm::legible::reach (p[7], p[1], 5.0f)));
    EXPECT_TRUE (near (textColour (true), p[8]));
}

TEST_P (ButtonLook, TextAtRestIsTheLegibleDimColour)
{
    // The contrast of 5 is reckoned against p[1], although this canvas has p[0] as its ground.
    const auto dim = tolm::legible::reach (p[7], p[1], 5.0f);
    EXPECT_TRUE (near (textColour(), dim));
    EXPECT_TRUE (near (textColour (true), p[8]));
    EXPECT_GE (tolm::legible::contrast (dim, p[1]), 5.0);
}

TEST_P (ButtonLook, DisabledTextKeepsThreeToOne)
{
    juce::Component parent;
    parent.addAndMakeVisible (button);
    // Disabling the parent is enough, because a JUCE component counts as enabled only while its
    // parents are.
    parent.setEnabled (false);

    for (const char* name : { "pill", "tab", "preset", "icon", "roll" })
    {
        style (name);
        for (bool state : { false, true })
        {
            on (state);
            // Drawn as hovered: hovering must not brighten disabled text.
            const auto colour = textColour (true);
            EXPECT_TRUE (near (colour, tolm::legible::faded (p[7], p[1]))) << name;
            EXPECT_GE (tolm::legible::contrast (colour, p[1]), 3.0 - 0.05) << name;
        }
    }
}

TEST_P (ButtonLook, ANarrowRollKeyHasNoRoomForText)
{
    style ("roll");
    button.setBounds (0, 0, 4, (int) h);
    Canvas canvas (4.0f, h, p[0]);
    canvas.draw ([&] (juce::Graphics& g) { lf.drawButtonText (g, button, true, false); });
    EXPECT_FALSE (canvas.hasInk ({ 0.0f, 0.0f, 4.0f, h }, 0));

    // A wider one leaves the dot's room free of text.
    button.setBounds (0, 0, 30, (int) h);
    // Twelve wide letters overfill 30 units, so the text uses all the room it is given, and ink
    // left of x = 5.5 would mean it had run into the dot.
    button.setButtonText ("WWWWWWWWWWWW");
    Canvas wide (30.0f, h, p[0]);
    wide.draw ([&] (juce::Graphics& g) { lf.drawButtonText (g, button, true, false); });
    EXPECT_FALSE (wide.hasInk ({ 0.0f, 0.0f, 5.5f, h }));
    EXPECT_TRUE (wide.hasInk ({ 6.0f, 0.0f, 24.0f, h }));
}

// Runs every test above once per skin, with Tolm or Noche in its name.
INSTANTIATE_TEST_SUITE_P (Skins, ButtonLook, ::testing::Values (Skin::tolm, Skin::noche), tolm::looktest::skinName);
