// Text buttons: the ground and the text of every key, chosen by its "style" property,
// and the inset field that unlit keys and combo boxes sit on.

#include "look/Legible.h"
#include "look/LookAndFeel.h"
#include "look/Skin.h"
#include "look/Style.h"

namespace tolm::vorlanix
{

namespace
{
// Asked by both the background and the text painter, so a key that gets a dot also gets its text
// moved clear of it.
bool hasDot (ButtonStyle style) noexcept
{
    return style == ButtonStyle::roll || style == ButtonStyle::player || style == ButtonStyle::light;
}

juce::Font buttonFont (ButtonStyle style)
{
    // The switch names its styles and has no default, so a compiler can warn when a new one is
    // added. Styles that break out share the last return, where 12 is lifted to 14 by font.
    switch (style)
    {
        case ButtonStyle::tab:     return LookAndFeel::heading (currentSkin() == (int) Skin::noche ? 11.0f : 14.0f);
        case ButtonStyle::preset:  return LookAndFeel::font (15.5f);
        case ButtonStyle::icon:    return LookAndFeel::font (16.0f);
        case ButtonStyle::pill:
        case ButtonStyle::light:
        case ButtonStyle::roll:
        case ButtonStyle::player:  break;
    }
    return LookAndFeel::font (12.0f);
}

juce::Colour buttonTextColour (const juce::Button& button, ButtonStyle style, bool highlighted)
{
    const auto& p = getPalette();

    // Tested before style and state, so disabled text looks the same on each kind of key, set or
    // not.
    if (! button.isEnabled())
        return legible::faded (p[7], p[1]);

    // Contrast is measured against p[1], the colour drawPanel fills a panel with, not against the
    // key's own ground.
    const auto dim = legible::reach (p[7], p[1], 5.0f);

    switch (style)
    {
        case ButtonStyle::tab:
            // Tabs go by the toggle state alone and ignore "heard", matching the underline in
            // drawButtonBackground.
            if (button.getToggleState())
                return p[8];
            return highlighted ? atAlpha (p[8], 0xcc) : dim;

        case ButtonStyle::icon:
            return highlighted ? p[8] : dim;

        case ButtonStyle::preset:
            return highlighted ? p[8] : atAlpha (p[8], 0xe6);

        case ButtonStyle::pill:
        case ButtonStyle::light:
        case ButtonStyle::roll:
        case ButtonStyle::player:
            break;
    }

    // A lit key is filled with its accent, so its text takes p[3], the ground colour of an unlit
    // field.
    if (LookAndFeel::shownOn (button))
        return p[3];
    return highlighted ? p[8] : dim;
}
} // namespace

void LookAndFeel::drawField (juce::Graphics& g, juce::Rectangle<float> area, bool highlighted)
{
    const auto& p = getPalette();
    constexpr float corner = 3.0f;

    g.setColour (highlighted ? p[4].brighter (0.06f) : p[3]);
    g.fillRoundedRectangle (area, corner);

    g.setColour (highlighted ? atAlpha (p[8], 0x73) : p[2]);
    g.drawRoundedRectangle (area, corner, 1.0f);
}

bool LookAndFeel::shownOn (const juce::Button& button)
{
    // A missing property reads as void, which differs from a stored false: a key that is switched
    // on but has "heard" set to false shows unlit.
    const auto& heard = button.getProperties()["heard"];
    return heard.isVoid() ? button.getToggleState() : (bool) heard;
}

void LookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                        bool highlighted, bool down)
{
    const auto& p = getPalette();
    const auto style = styleOf (button);
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    // The half-pixel inset puts the one-pixel outline on whole pixels and inside the button. The
    // lower limits keep a button of no size from giving a negative rectangle.
    const juce::Rectangle<float> key (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f));

    if (style == ButtonStyle::tab)
    {
        if (button.getToggleState())
        {
            g.setColour (p[8]);
            // The bar stays 20 wide and centred whatever the tab's width: at a width of 60 it runs
            // from 20 to 40.
            g.fillRect (w / 2.0f - 10.0f, h - 2.5f, 20.0f, 2.0f);
        }
        return;
    }

    if (style == ButtonStyle::preset)
        return;

    if (style == ButtonStyle::icon)
    {
        if (highlighted || down)
        {
            g.setColour (atAlpha (p[8], 0x14));
            g.fillRect (key);
        }
        return;
    }

    // Tab, preset and icon have returned by now; what follows draws keys with a filled ground.
    const auto accent = p[accentSlotOf (style)];
    const bool lit = shownOn (button);

    if (lit)
    {
        g.setColour (atAlpha (accent, 0xd9));
        g.fillRoundedRectangle (key, 3.0f);
    }
    else
    {
        drawField (g, key, highlighted);
    }

    if (hasDot (style))
    {
        // The dot changes colour with the key: the accent would vanish on a ground lit in that
        // same accent.
        g.setColour (lit ? p[3] : atAlpha (accent, 0x73));
        g.fillEllipse (4.5f, h / 2.0f - 2.0f, 4.0f, 4.0f);
    }

    // The processor hears the switch the other way than it is set.
    if (lit != button.getToggleState())
    {
        // The ring is normally p[10]; on a key whose accent is already p[10] it would not show, so
        // p[8] replaces it.
        g.setColour (accent == p[10] ? p[8] : p[10]);
        g.drawRoundedRectangle (1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f), 3.0f, 1.4f);
    }
}

void LookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool)
{
    const auto style = styleOf (button);
    const int w = button.getWidth();
    const int h = button.getHeight();
    // Limited to the width so that w - x cannot go negative. On a dotted key 40 wide the text is
    // centred between 6 and 40, at 23 instead of 20.
    const int x = hasDot (style) ? juce::jmin (6, w) : 0;

    g.setColour (buttonTextColour (button, style, highlighted));
    g.setFont (buttonFont (style));
    // One line only: long text is squeezed to no less than 75 % of its width before it is cut
    // short with an ellipsis.
    g.drawFittedText (button.getButtonText(), x, 0, w - x, h, juce::Justification::centred, 1, 0.75f);
}

} // namespace tolm::vorlanix
