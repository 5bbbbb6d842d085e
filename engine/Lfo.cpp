#include "engine/Lfo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tolm::vorlanix
{
namespace
{
    // Increment and multipliers of the SplitMix64 generator.
    constexpr std::uint64_t G = 0x9E3779B97F4A7C15ull;
    constexpr std::uint64_t M1 = 0xBF58476D1CE4E5B9ull;
    constexpr std::uint64_t M2 = 0x94D049BB133111EBull;

    // One value -1 .. 1 - 2^-23 per cycle, from the top 24 bits of a SplitMix64 round.
    float randomOfCycle (std::int64_t cycle, int seed)
    {
        std::uint64_t x = ((std::uint64_t) cycle * G) ^ ((std::uint64_t) (std::uint32_t) seed * M1);
        x ^= x >> 31;
        x *= M2;
        const auto r = (std::uint32_t) (x >> 40);
        return (float) r * (1.0f / 16777216.0f) * 2.0f - 1.0f;
    }

    constexpr float twoPi = 6.28318530717958647692f;
    constexpr float pi = 3.14159265358979323846f;

    // Beyond this a phase's cycle number would not fit a 64-bit integer exactly enough to
    // matter; such a phase is read as 0, like one that is not finite.
    constexpr double kLargestPhase = 4.0e18;
} // namespace

float lfoValue (int wave, double phase, int seed)
{
    if (! std::isfinite (phase) || std::abs (phase) > kLargestPhase)
        phase = 0.0;

    const double whole = std::floor (phase);
    const auto cycle = (std::int64_t) whole;
    const auto f = (float) (phase - whole);

    switch (std::clamp (wave, 0, 6))
    {
        case waveSine:     return std::sin (twoPi * f);
        case waveTriangle: return f < 0.25f ? 4.0f * f : (f < 0.75f ? 2.0f - 4.0f * f : 4.0f * f - 4.0f);
        case waveSquare:   return f < 0.5f ? 1.0f : -1.0f;
        case waveSaw:      return 1.0f - 2.0f * f;
        case waveRamp:     return 2.0f * f - 1.0f;
        case waveRandom:   return randomOfCycle (cycle, seed);
        default:
        {
            const float r0 = randomOfCycle (cycle, seed);
            const float r1 = randomOfCycle (cycle + 1, seed);
            const float e = 0.5f - 0.5f * std::cos (pi * f);
            return r0 + e * (r1 - r0);
        }
    }
}

double getLfoRateBeats (int choice, int numerator)
{
    static constexpr double beats[] = { 0.125, 0.25, 1.0 / 3.0, 0.5, 2.0 / 3.0, 1.0, 2.0 };
    static constexpr double bars[] = { 1.0, 2.0, 4.0, 8.0, 16.0 };

    const int c = std::clamp (choice, 0, 11);
    if (c < 7)
        return beats[c];

    // A numerator below 1 would make a cycle of no length; a bar is at least one beat.
    return bars[c - 7] * (double) std::max (1, numerator);
}

} // namespace tolm::vorlanix
