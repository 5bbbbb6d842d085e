/*
 * Draws its half-filled circle from the current palette at every paint, in a fixed 14-unit box
 * centred in the button.
 */
#include "editor/SkinButton.h"

#include "look/Skin.h"

namespace tolm::vorlanix::ui
{

SkinButton::SkinButton() : juce::Button ("skin") {}

SkinButton::~SkinButton() = default;

void SkinButton::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    const auto& p = getPalette();
    const juce::Rectangle<float> box (0.5f * ((float) getWidth() - 14.0f), 0.5f * ((float) getHeight() - 14.0f),
                                      14.0f, 14.0f);

    g.setColour (highlighted ? p[8] : p[7]);
    g.drawEllipse (box, 1.3f);

    // JUCE measures pie angles clockwise from the top, so 0 to pi covers the right half.
    juce::Path half;
    half.addPieSegment (box, 0.0f, juce::MathConstants<float>::pi, 0.0f);
    g.fillPath (half);
}

} // namespace tolm::vorlanix::ui
