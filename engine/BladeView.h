#pragma once

#include <cstdint>

namespace tolm::vorlanix
{

// A snapshot of one blade's filter, for drawing. Plain data, copied whole with the
// engine's view; the initial record draws a flat line at 0 dB.
struct BladeView
{
    bool present = false;     // callers draw only a present snapshot; magnitudeAt ignores it
    float cutoff = 1000.0f;   // Hz
    float k = 1.0f;           // damping of the (last) stage
    float m0 = 1.0f;          // TORVE: low-pass weight
    float m1 = 1.0f;          // TORVE: band-pass weight, also scaled by k
    float m2 = 1.0f;          // TORVE: high-pass weight
    std::int32_t stages = 1;  // 2: two equal stages in series
    float vowel = 0.0f;       // how far the blade gives way to the formants
    float formantLevel = 0.0f; // TORVE: level of the formant bank
    float formantHz[3] {};
    float formantK[3] {};     // 1 / Q
    float formantGain[3] {};
    float keepHz = 20.0f;     // KEEP: below it the sound passes clean
    bool glass = false;       // the GLASS fields are the valid set
    float lp = 1.0f, bp = 0.0f, hp = 0.0f; // GLASS output weights
    float resGain = 1.0f;     // GLASS: resonance + 1, the band-pass lift

    // The linear magnitude (1 = 0 dB) of the blade's response at hz, evaluated on the
    // analog prototype relative to the cutoff (no sample rate needed) and crossed over at
    // KEEP by a fourth-order Linkwitz-Riley pair. Always finite and not negative: the
    // dampings in the denominators are held at 0.05 or more in size, so a GLASS stage
    // that sings (negative damping under SCREAM) draws a tall peak, not an infinity.
    float magnitudeAt (float hz) const noexcept;
};

} // namespace tolm::vorlanix
