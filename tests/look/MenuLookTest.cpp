/*
 * Draws menus, combo boxes, tooltips and panels onto a Canvas and compares single points with
 * palette colours, while tooltip placement and title splitting are checked as plain values. The
 * MenuLook tests run once per skin and take their expected colours from that skin's palette. Where
 * the look paints with a translucent colour, the expected value is built with over from the colour
 * underneath, so the order of layers matters: an outline may lie on the body, and the body on the
 * canvas ground. Probes sit at half units to fall inside one-unit lines.
 */
#include "look/Legible.h"
#include "look/LookAndFeel.h"
#include "look/PanelTitle.h"
#include "Canvas.h"

#include <gtest/gtest.h>

#include <cmath>

using tolm::looktest::Canvas;
using tolm::looktest::near;
using tolm::looktest::over;
using tolm::vorlanix::LookAndFeel;
using tolm::vorlanix::Skin;

namespace
{
// Members are initialised in the order they are declared, so the skin scope is in place before lf
// is built and outlives it. Keep skin first.
class MenuLook : public ::testing::TestWithParam<Skin>
{
protected:
    MenuLook() : skin (GetParam()), p (tolm::vorlanix::getPalette (GetParam())) {}

    tolm::looktest::SkinScope skin;
    const tolm::vorlanix::Palette& p;
    tolm::vorlanix::LookAndFeel lf;
};
} // namespace

TEST_P (MenuLook, PopupMenuGroundAndFrame)
{
    // Magenta stands out against the expected colours, so a spot the menu leaves unpainted fails
    // the comparison.
    Canvas canvas (120.0f, 80.0f, juce::Colours::magenta);
    canvas.draw ([&] (juce::Graphics& g) { lf.drawPopupMenuBackground (g, 120, 80); });
    EXPECT_TRUE (near (canvas.at (60.0f, 40.0f), p[3]));
    EXPECT_TRUE (near (canvas.at (0.5f, 40.0f), over (p[3], p[8].withAlpha ((juce::uint8) 0x4c))));
    // The corner must have the same strength as the sides; edges that overlapped there would blend
    // twice and come out stronger.
    EXPECT_TRUE (near (canvas.at (119.5f, 79.5f), over (p[3], p[8].withAlpha ((juce::uint8) 0x4c))));
    EXPECT_TRUE (near (canvas.at (1.5f, 40.0f), p[3]));
}

TEST_P (MenuLook, ComboBoxFieldHeardOutlineAndArrow)
{
    juce::ComboBox box;
    box.setBounds (0, 0, 120, 24);
    // Starts from a fresh canvas on each call, so nothing from an earlier state shows through. The
    // box is captured by reference, and changes made to it between calls take effect.
    const auto draw = [&]
    {
        Canvas canvas (120.0f, 24.0f, p[0]);
        canvas.draw ([&] (juce::Graphics& g) { lf.drawComboBox (g, 120, 24, false, 0, 0, 0, 0, box); });
        return canvas;
    };
    const float xa = 120.0f - 9.5f, ya = 12.0f;

    auto canvas = draw();
    EXPECT_TRUE (near (canvas.at (0.5f, ya), p[2]));
    EXPECT_TRUE (near (canvas.at (1.0f, ya), p[3]));
    EXPECT_TRUE (near (canvas.at (xa, ya - 0.5f), over (p[3], p[8].withAlpha ((juce::uint8) 0x99))));
    EXPECT_TRUE (near (canvas.at (xa, ya + 2.5f), p[3]));

    // The probe at 1.0 tells the two outlines apart: it shows the field p[3] without the property
    // and p[10] with it, so the heard outline reaches further in.
    box.getProperties().set ("heard", true);
    canvas = draw();
    EXPECT_TRUE (near (canvas.at (1.0f, ya), p[10]));
    EXPECT_TRUE (near (canvas.at (60.0f, 1.0f), p[10]));

    // "heard" is still set here; disabling changes the arrow from p[8] to a weaker p[7].
    box.setEnabled (false);
    canvas = draw();
    EXPECT_TRUE (near (canvas.at (xa, ya - 0.5f), over (p[3], p[7].withAlpha ((juce::uint8) 0x66))));
}

TEST_P (MenuLook, ComboBoxTextSitsLeftInTheInk)
{
    juce::ComboBox box;
    box.setLookAndFeel (&lf);
    box.setBounds (0, 0, 140, 22);
    juce::Label label;
    lf.positionComboBoxText (box, label);

    // The text ends at 4 + 124 = 128, which leaves 12 on the right. The arrow, centred 9.5 from
    // the right edge in the drawing test, falls into that space.
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (4, 0, 124, 22));
    EXPECT_FLOAT_EQ (label.getFont().getHeight(), 14.0f);
    EXPECT_EQ (label.findColour (juce::Label::textColourId), p[8]);
    EXPECT_EQ (label.getJustificationType(), juce::Justification (juce::Justification::centredLeft));
    // The box does not own lf, so the link is removed before the test ends.
    box.setLookAndFeel (nullptr);
}

TEST_P (MenuLook, TooltipGroundStripAndText)
{
    const juce::String tip ("EDGE: where the blade bites");
    // The parent area is large enough to leave the tip at its natural size. Drawing then uses
    // exactly the size measured here.
    const auto bounds = lf.getTooltipBounds (tip, { 100, 100 }, { 0, 0, 1000, 800 });

    Canvas canvas ((float) bounds.getWidth(), (float) bounds.getHeight(), juce::Colours::magenta);
    canvas.draw ([&] (juce::Graphics& g) { lf.drawTooltip (g, tip, bounds.getWidth(), bounds.getHeight()); });

    const float h = (float) bounds.getHeight(), w = (float) bounds.getWidth();
    const auto edge = over (p[3], p[8].withAlpha ((juce::uint8) 0x66));
    // At 1.5 a popup menu already shows its ground, but a tooltip still shows the edge colour: its
    // left strip is wider than a one-unit frame.
    EXPECT_TRUE (near (canvas.at (1.5f, h / 2), edge));
    EXPECT_TRUE (near (canvas.at (w - 0.5f, h / 2), edge));
    EXPECT_TRUE (near (canvas.at (5.0f, h - 3.0f), p[3]));
    // Glyph edges are antialiased mixtures of ink and ground, so the strongest spot in the text
    // area is judged instead of a fixed point. The area leaves out the padding of 11 at the sides
    // and 8 above and below.
    EXPECT_TRUE (near (canvas.strongest ({ 11.0f, 8.0f, w - 22.0f, h - 16.0f }, p[3]), p[8]));
}

TEST (TooltipBounds, OpensAwayFromTheNearerEdges)
{
    LookAndFeel lf;
    const juce::String tip ("RANGE: how far the steps reach");
    const auto layout = LookAndFeel::tooltipLayout (tip, 300.0f);
    const int w = (int) std::ceil (layout.getWidth());
    const int h = (int) std::ceil (layout.getHeight());
    ASSERT_GT (w, 0);
    ASSERT_GT (h, 0);
    ASSERT_LE (layout.getWidth(), 300.0f);

    // The origin is not zero on purpose of the sums: the middle is 100 + 500 and 50 + 400, and a
    // rule that forgot the origin would flip the tip for a mouse at (600, 450).
    const juce::Rectangle<int> parent (100, 50, 1000, 800);   // middle at (600, 450)

    struct Case { juce::Point<int> mouse; juce::Point<int> expected; };
    // The box measures w + 22 by h + 16. To the left, 900 - w - 34 puts its right edge at 888, 12
    // short of the mouse; above, 700 - h - 24 puts its bottom at 692, 8 short of it.
    const Case cases[] = {
        { { 300, 200 }, { 316, 220 } },                  // upper left: right of and below the mouse
        { { 900, 200 }, { 900 - w - 34, 220 } },         // upper right: to the left
        { { 300, 700 }, { 316, 700 - h - 24 } },         // lower left: above
        { { 900, 700 }, { 900 - w - 34, 700 - h - 24 } },// lower right: up and to the left
        { { 600, 450 }, { 616, 470 } },                  // on the middle counts as the upper left
    };
    for (const auto& c : cases)
    {
        const auto r = lf.getTooltipBounds (tip, c.mouse, parent);
        EXPECT_EQ (r, juce::Rectangle<int> (c.expected.x, c.expected.y, w + 22, h + 16)) << c.mouse.toString();
    }

    // Near an edge the tip is moved inside the parent area.
    const auto cornered = lf.getTooltipBounds (tip, { 1095, 845 }, parent);
    EXPECT_TRUE (parent.contains (cornered));
    const auto topLeft = lf.getTooltipBounds (tip, { 100, 50 }, parent);
    // Mouse plus (16, 20) is already inside the parent, so the usual offset stands.
    EXPECT_EQ (topLeft.getPosition(), juce::Point<int> (116, 70));
}

TEST (TooltipBounds, ATipWiderThanTheParentIsShrunkToIt)
{
    LookAndFeel lf;
    const juce::String tip ("A long tip that wraps at three hundred pixels and is still wider than a narrow parent area");
    const juce::Rectangle<int> parent (40, 30, 120, 600);
    // Left of the middle at x = 100, the tip would start at 60 + 16 = 76; being too wide, it has
    // to move back to the parent's left edge at 40 and take its full width.
    const auto r = lf.getTooltipBounds (tip, { 60, 100 }, parent);
    EXPECT_EQ (r.getX(), 40);
    EXPECT_EQ (r.getWidth(), 120);
    EXPECT_TRUE (parent.contains (r));

    // Balanced lines within 300: no line wider than that.
    const auto layout = LookAndFeel::tooltipLayout (tip, 300.0f);
    EXPECT_GT (layout.getNumLines(), 1);
    for (int i = 0; i < layout.getNumLines(); ++i)
        EXPECT_LE (layout.getLine (i).getLineBoundsX().getEnd(), 300.5f);
}

// In these cases digits become the badge number only if they open the title and a space or the end
// follows: "3D SPACE" stays whole, and "10" leaves an empty heading. A leading space prevents the
// badge but is trimmed from the heading.
TEST (PanelTitle, SplitsTheBadgeNumberFromTheHeading)
{
    struct Case { const char* title; const char* number; const char* heading; };
    const Case cases[] = {
        { "02  FOLLOW", "02", "FOLLOW" },
        { "01  THE GLASS", "01", "THE GLASS" },
        { "09  VAIV\xc3\x89N", "09", "VAIV\xc3\x89N" },
        { "HISTORY", "", "HISTORY" },
        { "A1  MIXED", "", "A1  MIXED" },
        { "3D SPACE", "", "3D SPACE" },
        { " 02  LEADING", "", "02  LEADING" },
        { "10", "10", "" },
        { "", "", "" },
    };
    for (const auto& c : cases)
    {
        const auto parts = tolm::vorlanix::PanelTitle::of (juce::String::fromUTF8 (c.title));
        EXPECT_EQ (parts.number, juce::String::fromUTF8 (c.number)) << c.title;
        EXPECT_EQ (parts.heading, juce::String::fromUTF8 (c.heading)) << c.title;
    }
}

namespace
{
// The canvas is 20 larger than the panel both ways, which leaves a margin of 10 around it where
// stray ink can be seen.
constexpr float px = 10.0f, py = 10.0f, pw = 240.0f, ph = 100.0f;

// The leftmost column, in panel units from the panel's left edge, where the header
// band (y + 9 .. y + 24) carries anything but the body; the panel's width when the
// band holds nothing inside the outline.
float firstInkColumn (const Canvas& canvas, juce::Colour body, float from)
{
    // Columns form the outer loop, so the first hit is the leftmost one. The scan stops 2 short of
    // the right edge to miss the outline, and from must likewise start past the left outline, or
    // past the badge if only the heading is wanted.
    for (float x = px + from; x < px + pw - 2.0f; x += 0.25f)
        for (float y = py + 9.0f; y < py + 24.0f; y += 0.25f)
            if (! near (canvas.at (x, y), body, 10))
                return x - px;
    return pw;
}
} // namespace

TEST_P (MenuLook, PanelBodyOutlineAndBadge)
{
    const auto draw = [&] (const char* title, bool active)
    {
        Canvas canvas (pw + 20.0f, ph + 20.0f, p[0]);
        canvas.draw ([&] (juce::Graphics& g) {
            LookAndFeel::drawPanel (g, { px, py, pw, ph }, juce::String::fromUTF8 (title), active);
        });
        return canvas;
    };
    // The panel body is itself translucent, so translucent parts drawn on it are expected over
    // this mixture and not over p[0] or p[1].
    const auto body = over (p[0], p[1].withAlpha ((juce::uint8) 0xdb));

    auto canvas = draw ("02  FOLLOW", true);
    EXPECT_TRUE (near (canvas.at (px + pw / 2, py + ph / 2), body));
    EXPECT_TRUE (near (canvas.at (px + 0.5f, py + ph / 2), p[2]));
    EXPECT_TRUE (near (canvas.at (px + pw / 2, py + ph - 0.5f), p[2]));
    EXPECT_TRUE (near (canvas.at (px - 1.0f, py + ph / 2), p[0]));
    // These two probes lie near the ends of the badge, clear of the digits in its middle.
    EXPECT_TRUE (near (canvas.at (px + 13.0f, py + 16.5f), over (body, p[8].withAlpha ((juce::uint8) 0xd1))));
    EXPECT_TRUE (near (canvas.at (px + 31.0f, py + 16.5f), over (body, p[8].withAlpha ((juce::uint8) 0xd1))));
    EXPECT_TRUE (near (canvas.at (px + 13.0f, py + 9.5f), body));        // above the badge
    EXPECT_TRUE (near (canvas.at (px + 13.0f, py + 23.5f), body));       // below it
    // The heading starts after the badge, at x + 38.
    EXPECT_GE (firstInkColumn (canvas, body, 33.0f), 38.0f);
    // The search starts at 33, beyond the badge's last probe at 31. The range up to 42 allows for
    // the blank space before the first glyph's ink.
    EXPECT_LT (firstInkColumn (canvas, body, 33.0f), 42.0f);
    EXPECT_TRUE (near (canvas.strongest ({ px + 38.0f, py + 9.0f, 150.0f, 15.0f }, body),
                       over (body, p[8].withAlpha ((juce::uint8) 0xd9))));

    // An inactive panel has a half-strength outline laid over the body and a badge in p[7]. Its
    // heading is compared without over because reach returns an opaque colour, chosen for 5:1
    // against the plain p[1].
    canvas = draw ("02  FOLLOW", false);
    EXPECT_TRUE (near (canvas.at (px + 0.5f, py + ph / 2), over (body, p[2].withAlpha ((juce::uint8) 0x80))));
    EXPECT_TRUE (near (canvas.at (px + 13.0f, py + 16.5f), over (body, p[7].withAlpha ((juce::uint8) 0x99))));
    EXPECT_TRUE (near (canvas.strongest ({ px + 38.0f, py + 9.0f, 150.0f, 15.0f }, body),
                       tolm::legible::reach (p[7], p[1], 5.0f)));

    // A plain heading starts at x + 12, with no badge.
    canvas = draw ("HISTORY", true);
    EXPECT_GE (firstInkColumn (canvas, body, 2.0f), 12.0f);
    EXPECT_LT (firstInkColumn (canvas, body, 2.0f), 15.0f);
    EXPECT_TRUE (near (canvas.at (px + 13.0f, py + 10.5f), body));

    // An empty title draws the body and the outline only.
    canvas = draw ("", true);
    // Exact equality works because the scan returns pw itself when it finds nothing.
    EXPECT_EQ (firstInkColumn (canvas, body, 2.0f), pw);
}

INSTANTIATE_TEST_SUITE_P (Skins, MenuLook, ::testing::Values (Skin::tolm, Skin::noche), tolm::looktest::skinName);
