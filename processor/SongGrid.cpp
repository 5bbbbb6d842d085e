#include "processor/SongGrid.h"

#include <algorithm>
#include <cmath>

namespace tolm::vorlanix
{
namespace
{
    // Song samples beyond this leave room to count a whole block on without overflow.
    constexpr double kFarthestSample = 4611686018427387904.0; // 2^62

    // The quantum to which the song's origin is rounded: far finer than a sample at any
    // tempo, far coarser than the rounding of a position worked out from one block.
    constexpr double kOriginQuantum = 1.0 / 1073741824.0; // 2^-30 quarter notes

    // How far the position counted from the song's start may stray from the block's own.
    constexpr double kAgreement = 1.0e-9;
} // namespace

SongGrid SongGrid::of (const BlockTime& time, double sampleRate) noexcept
{
    SongGrid g;
    g.ppq = time.ppq;
    g.tempo = time.blockTempo();
    g.sampleRate = sampleRate;
    g.beatsPerSample = g.tempo / 60.0 / sampleRate;

    if (! (time.inHost && time.playing && time.hasPpq))
        return g;

    double sample = (double) time.samples;
    if (! time.hasSamples)
        sample = std::round (time.ppq * 60.0 / g.tempo * sampleRate);
    if (! (std::abs (sample) < kFarthestSample))
        return g;

    g.on = true;
    g.songSample = time.hasSamples ? time.samples : (std::int64_t) sample;
    g.phase = (int) (((g.songSample % kCell) + kCell) % kCell);
    g.origin = std::round ((time.ppq - (double) g.songSample * g.beatsPerSample) / kOriginQuantum) * kOriginQuantum;
    return g;
}

int SongGrid::intoCell (int start) const noexcept
{
    return on ? (int) (((std::int64_t) phase + start) % kCell) : 0;
}

int SongGrid::sliceLength (int start, int numSamples) const noexcept
{
    return std::min (kCell - intoCell (start), numSamples - start);
}

double SongGrid::ppqAt (int offset) const noexcept
{
    const double fromBlock = ppq + offset * beatsPerSample;
    if (! on)
        return fromBlock;

    // Counted from the song's start, a position comes out alike whichever block it is
    // worked out in, and exact where it falls on a beat or a bar line; it stands in for
    // the block's own count wherever the two agree (a host whose samples and quarter
    // notes drifted apart, after a tempo change, keeps its own).
    const double fromSong = origin + (double) (songSample + offset) * tempo / 60.0 / sampleRate;
    return std::abs (fromSong - fromBlock) <= kAgreement ? fromSong : fromBlock;
}

} // namespace tolm::vorlanix
