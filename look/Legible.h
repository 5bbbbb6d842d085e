#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tolm::legible
{

// WCAG 2.0 relative luminance, 0 (black) to 1 (white); alpha is ignored.
double luminance (juce::Colour colour) noexcept;

// WCAG 2.0 contrast ratio of two colours, 1 to 21.
double contrast (juce::Colour a, juce::Colour b) noexcept;

// An opaque colour of the wanted hue that stands out from the ground by at least the
// ratio: the wanted colour itself when it already does, else the first of 100 steps of
// lightness towards white (on a ground darker than luminance 0.18) or towards black.
// White or black when no step reaches the ratio. At most 101 contrast evaluations and
// no allocation, so painters may call it freely.
juce::Colour reach (juce::Colour wanted, juce::Colour ground, float ratio) noexcept;

// The receded form of a dim colour (disabled text, steps past a lane's end): made
// opaque, moved 35 % of the way towards the ground, and raised to a ratio of 3 when
// that leaves it fainter.
juce::Colour faded (juce::Colour dim, juce::Colour ground) noexcept;

} // namespace tolm::legible
