#pragma once

#include "engine/Lanes.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace tolm::vorlanix
{

// tan (x) for the prewarped cutoffs of the blades, which move every sample while FOLLOW
// or KICK play. On 0 <= x <= 1.45 (every cutoff up to 0.46 of the rate) it evaluates the
// eighth convergent of Lambert's continued fraction, tan x = x Q (x^2) / P (x^2), in double:
// within 4e-13 of tan before the rounding to float, so the result is tan rounded to float
// but for the rare value within a hair of a rounding tie. Other arguments take std::tan.
namespace detail
{
    // The convergent itself, in double or in four lanes of doubles; by reference, as a
    // vector of four doubles passed by value would be passed unlike AVX code passes it.
    template <typename T>
    forcedinline void lambertTan (const T& d, T& tan) noexcept
    {
        const T t = d * d;
        const T q = 1.0 + t * (-7.0 / 51.0 + t * (1.0 / 255.0 + t * (-2.0 / 69615.0 + t * (1.0 / 34459425.0))));
        const T p = 1.0 + t * (-8.0 / 17.0 + t * (7.0 / 255.0 + t * (-4.0 / 9945.0 + t * (1.0 / 765765.0))));
        tan = d * q / p;
    }
} // namespace detail

forcedinline float prewarpTan (float x) noexcept
{
    if (! (x >= 0.0f && x <= 1.45f))
        return std::tan (x);
    double tan;
    detail::lambertTan ((double) x, tan);
    return (float) tan;
}

// prewarpTan of each lane, bit-identical to it: the four lanes as doubles in one vector
// (one AVX register, or two SSE ones).
forcedinline Lanes prewarpTan (Lanes x) noexcept
{
    using Doubles = double __attribute__ ((vector_size (32)));
    const auto inRange = (x >= 0.0f) & (x <= 1.45f);
    if (! allLanes (inRange))
        return Lanes { prewarpTan (x[0]), prewarpTan (x[1]), prewarpTan (x[2]), prewarpTan (x[3]) };

    // Lane by lane: GCC turns this into one widening conversion under AVX, where
    // __builtin_convertvector goes through memory.
    const Doubles d = { (double) x[0], (double) x[1], (double) x[2], (double) x[3] };
    Doubles tan;
    detail::lambertTan (d, tan);
    return __builtin_convertvector (tan, Lanes);
}

// The coefficient tan (pi hz / rate) of a blade's stage; the argument is rounded to float
// first, as every cutoff of the blades always has been.
forcedinline float prewarpBlade (float hz, double sampleRate) noexcept
{
    constexpr float pi = 3.14159265358979323846f;
    return prewarpTan (pi * hz / (float) sampleRate);
}

forcedinline Lanes prewarpBlade (Lanes hz, double sampleRate) noexcept
{
    constexpr float pi = 3.14159265358979323846f;
    return prewarpTan (pi * hz / (float) sampleRate);
}

} // namespace tolm::vorlanix
