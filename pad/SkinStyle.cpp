/*
 * Fills a Style from the palette in force at the time of the call. The colours are copied, while
 * the font and header painters go to the look and feel each time they run.
 */
#include "pad/SkinStyle.h"

#include "look/Legible.h"
#include "look/LookAndFeel.h"
#include "look/Skin.h"

namespace tolm::pad
{

Style skinStyle()
{
    const auto& p = vorlanix::getPalette();

    Style style;
    style.title = "WXYZ";
    style.background = p[0];
    style.pad = p[3];
    style.ink = p[8];
    style.dim = legible::reach (p[7], p[1], 5.0f);
    style.accent = p[9];
    style.line = p[6];
    // Neither painter captures anything, so copies of the Style can outlive this call.
    style.font = [] (float height) { return vorlanix::LookAndFeel::font (height); };
    style.header = [] (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& title) {
        vorlanix::LookAndFeel::drawPanel (g, area, title, true);
    };
    return style;
}

} // namespace tolm::pad
