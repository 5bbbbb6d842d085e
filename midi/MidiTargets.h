#pragma once

#include <juce_core/juce_core.h>

namespace tolm
{

// The name of MIDI action n (0 "RANDOM" .. 6 "REDO"); empty outside 0-6.
juce::String getMidiActionName (int action);

// The display name of a MIDI target: an action's name, "WXYZ " and the axis letter for
// the pad axes, a table row's display name in capitals, else empty.
juce::String describeMidiTarget (int target);

} // namespace tolm
