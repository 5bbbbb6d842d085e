#pragma once

#include "engine/Lanes.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace tolm::vorlanix
{

// 2^x, log2 x and x^y for the engine's cutoffs, lifts and gain computers, on a float or on
// every lane of a vector at once, with no call and no branch: within two units in the
// last place of float, where the library's functions are within one, so a value differs
// from theirs by float rounding only.
namespace exponentials
{
    // The signed 32-bit integers of the same shape as T.
    template <typename T>
    using BitsOf = std::conditional_t<std::is_same_v<T, float>, std::int32_t, decltype (T {} < T {})>;

    template <typename T>
    forcedinline BitsOf<T> bitsOf (T v) noexcept
    {
        BitsOf<T> b;
        std::memcpy (&b, &v, sizeof b);
        return b;
    }

    template <typename T>
    forcedinline T fromBits (BitsOf<T> b) noexcept
    {
        T v;
        std::memcpy (&v, &b, sizeof v);
        return v;
    }

    template <typename T>
    forcedinline T toFloat (BitsOf<T> b) noexcept
    {
        if constexpr (std::is_same_v<T, float>)
            return (float) b;
        else
            return __builtin_convertvector (b, T);
    }

    template <typename T>
    forcedinline BitsOf<T> toBits (T v) noexcept
    {
        if constexpr (std::is_same_v<T, float>)
            return (std::int32_t) v;
        else
            return __builtin_convertvector (v, BitsOf<T>);
    }

    // v held to lo .. hi, not-a-number kept.
    template <typename T>
    forcedinline T held (T v, float lo, float hi) noexcept
    {
        if constexpr (std::is_same_v<T, float>)
            return std::clamp (v, lo, hi);
        else
            return v < lo ? T {} + lo : (v > hi ? T {} + hi : v);
    }
} // namespace exponentials

// 2^x for x in -126 .. 127 (held there beyond); not-a-number stays not-a-number. The
// nearest whole number n by the float rounding of 1.5 * 2^23, then 2^f for f = x - n in
// -0.5 .. 0.5 from its series to the 7th power (within 6e-9), times 2^n by its bits.
template <typename T>
forcedinline T exp2Of (T x) noexcept
{
    using namespace exponentials;
    const T h = held (x, -126.0f, 127.0f);
    const T n = (h + 12582912.0f) - 12582912.0f;
    const T f = h - n;
    const T p = 1.0f
                + f * (0.693147180559945f
                       + f * (0.240226506959101f
                              + f * (0.0555041086648216f
                                     + f * (0.00961812910762848f
                                            + f * (0.00133335581464284f
                                                   + f * (0.000154035303933816f + f * 1.52527338040598e-05f))))));
    return p * fromBits<T> ((toBits (n) + 127) << 23);
}

// log2 x for x > 0 (callers keep x above 0). x = m 2^e with m in 0.707 .. 1.414, and
// log2 m from the series of atanh in s = (m - 1) / (m + 1) to the 9th power (within
// 1e-9).
template <typename T>
forcedinline T log2Of (T x) noexcept
{
    using namespace exponentials;
    const auto bits = bitsOf (x);
    const auto e = (bits - 0x3f3504f3) >> 23; // 0x3f3504f3: the bits of 0.70710677
    // e << 23, taken as the top bits of the same difference (e may be negative, and a
    // negative number shifted left is undefined in C++).
    const T m = fromBits<T> (bits - ((bits - 0x3f3504f3) & ~0x7fffff));
    const T s = (m - 1.0f) / (m + 1.0f);
    const T s2 = s * s;
    const T series = s * (2.88539008177793f
                          + s2 * (0.961796693925976f
                                  + s2 * (0.577078016355585f + s2 * (0.412198583111132f + s2 * 0.320598897975325f))));
    return toFloat<T> (e) + series;
}

// x^y for x > 0.
template <typename T>
forcedinline T powOf (T x, T y) noexcept
{
    return exp2Of (y * log2Of (x));
}

} // namespace tolm::vorlanix
