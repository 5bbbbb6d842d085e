#pragma once

#include <juce_core/juce_core.h>

namespace tolm::vorlanix
{

// The folder of the user's own files: Music / "Marrowfen" / "TOLM VORLANIX" (presets,
// sounds, sequences, the MIDI map and the pad templates). Nothing is created.
juce::File userProductFolder();

} // namespace tolm::vorlanix
