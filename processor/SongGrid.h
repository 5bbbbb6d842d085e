#pragma once

#include "processor/BlockTime.h"

#include <cstdint>

namespace tolm::vorlanix
{

// The song cut into cells of 64 samples, counted from the song's sample 0. While a host
// plays from a song position, a block's slices end on this grid as well as at the block's
// end, so the engine meets the same slices, with the same LFO values and clock positions,
// however the host cuts the song into blocks. Without a song position (the standalone
// application, a stopped host, a host that gives none) the grid is off and the slices
// count from the block's own start, 64 samples at a time.
struct SongGrid
{
    static constexpr int kCell = 64;

    bool on = false;

    // The grid for a block; the song's sample is the host's time in samples when it gives
    // one, else its quarter-note position at the block tempo and the sample rate.
    static SongGrid of (const BlockTime& time, double sampleRate) noexcept;

    // Samples from the start of the cell that holds the block's sample `start` to it
    // (0 while the grid is off).
    int intoCell (int start) const noexcept;

    // The length of the slice that begins at the block's sample `start`.
    int sliceLength (int start, int numSamples) const noexcept;

    // The song position in quarter notes `offset` samples after the block's start
    // (negative before it): the block's position plus the offset at the block tempo.
    double ppqAt (int offset) const noexcept;

private:
    double ppq = 0.0;
    double tempo = 120.0;
    double sampleRate = 48000.0;
    double beatsPerSample = 120.0 / 60.0 / 48000.0;
    std::int64_t songSample = 0; // the block's first sample in the song
    double origin = 0.0;         // quarter notes at the song's sample 0
    int phase = 0;               // the block's first sample within its cell
};

} // namespace tolm::vorlanix
