/*
 * Draws a text label over a translucent box, both laid out from one width measured after the font
 * height is settled.
 */
#include "views/Plates.h"

#include "look/Legible.h"

namespace tolm::anima::plates
{

void plate (juce::Graphics& g, const juce::String& text, float x, float y, juce::Font font, const Ink& ink,
            bool alignRight, bool dim, bool small)
{
    if (text.isEmpty())
        return;

    font = font.withHeight (juce::jmax (small ? 10.0f : 14.0f, font.getHeight()));
    g.setFont (font);

    // JUCE 7 has no bounds of a laid-out string; the float width counts trailing spaces too.
    const float tw = font.getStringWidthFloat (text);
    const float th = font.getHeight();
    // With alignRight, x = 100 and tw = 40 the box spans 56 to 104, leaving the text 60 to 100.
    const juce::Rectangle<float> box (x - (alignRight ? tw : 0.0f) - 4.0f, y - th + 1.0f, tw + 8.0f, th + 3.0f);

    // Contrast is worked out against the opaque ground, not the translucent fill.
    const auto ground = ink.ground.withAlpha (1.0f);
    g.setColour (ink.ground.withAlpha ((juce::uint8) 191));
    g.fillRect (box);

    g.setColour (dim ? tolm::legible::faded (ink.ink, ground) : tolm::legible::reach (ink.ink, ground, 5.0f));
    // No ellipsis, as the rectangle is exactly the measured width.
    g.drawText (text, juce::Rectangle<float> (box.getX() + 4.0f, box.getY() - 1.0f, tw, th + 3.0f),
                alignRight ? juce::Justification::centredRight : juce::Justification::centredLeft, false);
}

} // namespace tolm::anima::plates
