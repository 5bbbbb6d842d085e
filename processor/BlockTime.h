#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>

namespace tolm::vorlanix
{

// What one audio block knows of musical time, read once from the host's play head.
struct BlockTime
{
    bool inHost = false;      // false in the standalone application
    bool playing = false;
    bool hasPpq = false;      // the host gave a quarter-note position
    double rawTempo = 120.0;  // BPM as given (the standalone's TEMPO knob there)
    double ppq = 0.0;         // quarter notes at the block's start; never NaN
    int numerator = 4;
    bool hasSamples = false;  // the host gave its time in samples
    std::int64_t samples = 0; // the song's sample at the block's start, as the host counts

    // The tempo the block counts with: the raw tempo when above 1, else 120.
    double blockTempo() const noexcept { return rawTempo > 1.0 ? rawTempo : 120.0; }

    // Without a play head or a position: 120 BPM, position 0, 4/4, not playing. In the
    // standalone application the tempo is `standaloneTempo` whatever the play head says.
    static BlockTime read (juce::AudioPlayHead* playHead, bool inHost, double standaloneTempo);
};

} // namespace tolm::vorlanix
