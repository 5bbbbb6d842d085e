// Popup menus, combo boxes, tooltips and the module panel every painter draws on.
// Menu items themselves are drawn by the base with the colours of applyColours.

#include "look/Legible.h"
#include "look/LookAndFeel.h"
#include "look/PanelTitle.h"
#include "look/Skin.h"

#include <cmath>

namespace tolm::vorlanix
{

void LookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    const auto& p = getPalette();
    g.fillAll (p[3]);
    g.setColour (atAlpha (p[8], 0x4c));
    g.drawRect (0, 0, width, height, 1);
}

juce::Font LookAndFeel::getPopupMenuFont()
{
    return font (15.0f);
}

int LookAndFeel::getPopupMenuBorderSize()
{
    // Keeps the items clear of the one-pixel frame that drawPopupMenuBackground draws along the
    // edge.
    return 4;
}

void LookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                juce::ComboBox& box)
{
    const auto& p = getPalette();
    const auto w = (float) width, h = (float) height;

    // isMouseOver (true) also counts the box's own label, which covers most of it.
    drawField (g, { 0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f) }, box.isMouseOver (true));

    // Read as a plain flag here, unlike on sliders, where it is a proportion. A missing property
    // converts to false and draws no ring.
    if ((bool) box.getProperties()["heard"])
    {
        g.setColour (p[10]);
        g.drawRoundedRectangle (1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f), 3.0f, 1.2f);
    }

    // The arrow is centred 9.5 from the right edge, at the end positionComboBoxText keeps free of
    // the label.
    const float xa = w - 9.5f, ya = h / 2.0f;
    juce::Path arrow;
    arrow.addTriangle (xa - 3.0f, ya - 1.5f, xa + 3.0f, ya - 1.5f, xa, ya + 2.0f);
    g.setColour (box.isEnabled() ? atAlpha (p[8], 0x99) : atAlpha (p[7], 0x66));
    g.fillPath (arrow);
}

juce::Font LookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return font (12.5f);
}

void LookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // In a box 100 wide the label covers 4 to 88 and leaves the right end to the arrow.
    label.setBounds (4, 0, box.getWidth() - 16, box.getHeight());
    label.setFont (getComboBoxFont (box));
    // The colour is stored in the label at this point, not looked up when it paints.
    label.setColour (juce::Label::textColourId, getPalette()[8]);
    label.setJustificationType (juce::Justification::centredLeft);
}

// Shared by getTooltipBounds and drawTooltip, so a tip is measured and drawn with the same font
// and line breaking. The text colour is fixed in the layout, which is built afresh on each call
// and so follows the current skin.
juce::TextLayout LookAndFeel::tooltipLayout (const juce::String& text, float maxWidth)
{
    juce::AttributedString attributed;
    attributed.setJustification (juce::Justification::topLeft);
    attributed.append (text, font (13.5f), getPalette()[8]);

    juce::TextLayout layout;
    layout.createLayoutWithBalancedLineLengths (attributed, maxWidth);
    return layout;
}

juce::Rectangle<int> LookAndFeel::getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                                    juce::Rectangle<int> parentArea)
{
    const auto layout = tooltipLayout (tipText, 300.0f);
    // Rounded up, because a window even a fraction narrower than the text could make drawTooltip
    // break the lines differently.
    const auto w = (int) std::ceil (layout.getWidth());
    const auto h = (int) std::ceil (layout.getHeight());

    // A tip opens away from the nearer edges: left of the mouse in the right half,
    // above it in the lower half.
    const int x = screenPos.x > parentArea.getX() + parentArea.getWidth() / 2 ? screenPos.x - w - 34 : screenPos.x + 16;
    // With a parent 1080 high from 0, the mouse at 1000 and text 30 high, y is 946. The tip is 46
    // high and ends at 992, 8 above the mouse.
    const int y = screenPos.y > parentArea.getY() + parentArea.getHeight() / 2 ? screenPos.y - h - 24 : screenPos.y + 20;

    // The added 22 and 16 are the margins drawTooltip takes off again, 11 at each side and 8 above
    // and below; change both places together. Constraining comes last and can move or shrink the
    // tip to fit the parent.
    return juce::Rectangle<int> (x, y, w + 22, h + 16).constrainedWithin (parentArea);
}

void LookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    const auto& p = getPalette();
    const auto w = (float) width, h = (float) height;

    g.fillAll (p[3]);

    g.setColour (atAlpha (p[8], 0x66));
    g.drawRect (0.0f, 0.0f, w, h, 1.0f);
    g.fillRect (0.0f, 0.0f, 3.0f, h);

    // The width less 22 is the measured text width again, unless the parent forced a smaller tip,
    // in which case the text wraps anew.
    tooltipLayout (text, w - 22.0f).draw (g, { 11.0f, 8.0f, juce::jmax (0.0f, w - 22.0f), juce::jmax (0.0f, h - 16.0f) });
}

void LookAndFeel::drawPanel (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& title, bool active)
{
    const auto& p = getPalette();
    const float x = area.getX(), y = area.getY();

    // The body is translucent, so whatever was painted beneath the panel tints it.
    g.setColour (atAlpha (p[1], 0xdb));
    g.fillRoundedRectangle (area, 4.0f);

    g.setColour (active ? p[2] : atAlpha (p[2], 0x80));
    g.drawRoundedRectangle (x + 0.5f, y + 0.5f, juce::jmax (area.getWidth() - 1.0f, 0.0f),
                            juce::jmax (area.getHeight() - 1.0f, 0.0f), 4.0f, 1.0f);

    // Without a title the panel is finished: body and outline only.
    if (title.isEmpty())
        return;

    const auto parts = PanelTitle::of (title);
    // A plain heading starts 12 in. A number puts a badge from 12 to 32 there and moves the
    // heading to 38, a gap of 6.
    float headingX = x + 12.0f;

    if (parts.number.isNotEmpty())
    {
        const juce::Rectangle<float> badge (x + 12.0f, y + 10.0f, 20.0f, 13.0f);
        g.setColour (active ? atAlpha (p[8], 0xd1) : atAlpha (p[7], 0x99));
        g.fillRoundedRectangle (badge, 2.0f);

        g.setColour (p[3]);
        g.setFont (data (10.0f));
        g.drawText (parts.number, badge, juce::Justification::centred, true);
        headingX = x + 38.0f;
    }

    // An inactive heading is raised in contrast against the panel colour and not merely made more
    // transparent, so that it stays readable.
    g.setColour (active ? atAlpha (p[8], 0xd9) : legible::reach (p[7], p[1], 5.0f));
    g.setFont (heading (10.5f));
    g.drawText (parts.heading, juce::Rectangle<float> (headingX, y + 9.0f, 300.0f, 15.0f),
                juce::Justification::centredLeft, true);
}

} // namespace tolm::vorlanix
