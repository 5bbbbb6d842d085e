#pragma once

#include "pad/Axes.h"

#include <array>

namespace tolm::pad
{

// "W", "X", "Y", "Z" for corners 0-3 (top-left, top-right, bottom-left, bottom-right);
// empty outside.
inline juce::String cornerLetter (int corner)
{
    static const char* const letters[kNumAxes] = { "W", "X", "Y", "Z" };
    return juce::isPositiveAndBelow (corner, kNumAxes) ? juce::String (letters[corner]) : juce::String();
}

// How much each corner pulls when the dot stands at (x, y), x and y in 0..1 (x right,
// y up): bilinear weights for corners W (top-left), X (top-right), Y (bottom-left) and
// Z (bottom-right). They sum to 1; a dot on a corner gives that corner all of it.
inline std::array<float, kNumAxes> cornerWeights (float x, float y)
{
    return { (1.0f - x) * y, x * y, (1.0f - x) * (1.0f - y), x * (1.0f - y) };
}

} // namespace tolm::pad
