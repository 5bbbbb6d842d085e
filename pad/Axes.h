#pragma once

#include <juce_core/juce_core.h>

namespace tolm::pad
{

// The pad's four axes: their parameters are "pad" followed by the letter, and MIDI
// targets 336-339 after the 336 table rows.
constexpr int kNumAxes = 4;

// "X", "Y", "Z", "W" for axes 0-3; empty outside.
inline juce::String axisLetter (int axis)
{
    static const char* const letters[kNumAxes] = { "X", "Y", "Z", "W" };
    return juce::isPositiveAndBelow (axis, kNumAxes) ? juce::String (letters[axis]) : juce::String();
}

} // namespace tolm::pad
