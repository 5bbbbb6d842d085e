#pragma once

#include <juce_graphics/juce_graphics.h>

// The colour arithmetic the wheel view and its drawing paint with.
namespace tolm::vorlanix::ui
{

// Each RGB channel x moved a share f of the way to white, 255 - (255 - x)(1 - f)
// truncated; the alpha stays.
juce::Colour lifted (juce::Colour colour, float f) noexcept;

// The colour at an alpha given as a fraction, held to 0..1 (not a number reads as 0):
// JUCE asserts on a fraction outside that range.
juce::Colour atAlphaOf (juce::Colour colour, float alpha) noexcept;

} // namespace tolm::vorlanix::ui
