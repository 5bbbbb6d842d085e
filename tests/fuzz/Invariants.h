#pragma once

#include "midi/MidiMap.h"
#include "processor/TolmVorlanixProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace tolm::fuzz
{

// What one input broke, in words for the report; empty when it broke nothing.
using Fault = juce::String;

// What must hold after any input. Each returns the first thing that does not.

// Every host parameter: its normalised value finite and in 0..1, its value in real
// units finite and inside its range.
Fault parameterFault (TolmVorlanixProcessor& processor);

// Every stored shore holds values its rows can take.
Fault shoreFault (const TolmVorlanixProcessor& processor);

// The MIDI settings and the factory index inside their ranges.
Fault settingsFault (const TolmVorlanixProcessor& processor);

// Every link of both layers well formed (channel, number, mode, range, a note link
// without flags) and the NRPN slot count right.
Fault linkFault (const MidiMap& map);

// All of the above.
Fault processorFault (TolmVorlanixProcessor& processor);

// Every sample finite.
Fault audioFault (const juce::AudioBuffer<float>& buffer);

// Two state blocks that must be equal; the fault shows where they part.
Fault stateChanged (const juce::MemoryBlock& before, const juce::MemoryBlock& after, const juce::String& what);

// Two link lists that must hold the same links; NRPN slot order does not count.
Fault linksChanged (std::vector<MidiMap::Link> before, std::vector<MidiMap::Link> after, const juce::String& what);

// The links of one layer, in listing order.
std::vector<MidiMap::Link> layerLinks (const MidiMap& map, bool fromMap);

} // namespace tolm::fuzz
