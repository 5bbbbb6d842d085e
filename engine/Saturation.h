#pragma once

#include "engine/Lanes.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <type_traits>

namespace tolm::vorlanix
{
namespace detail
{
    // A constant as float or in every lane (GCC fetches a vector constant in one load,
    // a float it would broadcast at every use).
    template <typename T>
    constexpr T splat (float v) noexcept
    {
        if constexpr (std::is_same_v<T, float>)
            return v;
        else
            return T { v, v, v, v };
    }

    // x P(x^2) / Q(x^2) on an argument already held to +-9; float or Lanes. The powers
    // are paired (Estrin's scheme), so that the chain from the argument to the result is
    // about half as long as one term after the other; at +-9 it still gives +-1 exactly.
    template <typename T>
    forcedinline T saturateHeld (T c) noexcept
    {
        const T a1 = splat<T> (4.89352455891786e-03f), a3 = splat<T> (6.37261928875436e-04f),
                a5 = splat<T> (1.48572235717979e-05f), a7 = splat<T> (5.12229709037114e-08f),
                a9 = splat<T> (-8.60467152213735e-11f), a11 = splat<T> (2.00018790482477e-13f),
                a13 = splat<T> (-2.76076847742355e-16f);
        const T b0 = splat<T> (4.89352518554385e-03f), b2 = splat<T> (2.26843463243900e-03f),
                b4 = splat<T> (1.18534705686654e-04f), b6 = splat<T> (1.19825839466702e-06f);

        const T x2 = c * c, x4 = x2 * x2;
        const T p = c * ((a1 + a3 * x2) + x4 * ((a5 + a7 * x2) + x4 * ((a9 + a11 * x2) + x4 * a13)));
        const T q = (b0 + b2 * x2) + x4 * (b4 + b6 * x2);
        return p / q;
    }
} // namespace detail

// tanh for the engine's saturators: a rational approximation x P(x^2) / Q(x^2) (degree 13
// over degree 6) on x clamped to +-9, where tanh is 1 to float precision. Within 4e-7 of
// std::tanh everywhere and within 3e-7 in relative terms near 0, at a fraction of its
// cost: no exp, one division, no branch. Not-a-number stays not-a-number, so a state that
// has gone bad is still seen by the engine's check; infinities give +-1.
forcedinline float saturate (float x) noexcept
{
    return detail::saturateHeld (std::clamp (x, -9.0f, 9.0f));
}

// The same for every lane at once, bit-identical to saturate on each lane.
forcedinline Lanes saturate (Lanes x) noexcept
{
    return detail::saturateHeld (clampOf (x, -9.0f, 9.0f));
}

// Both values saturated in place, with one call for their left and right lanes.
forcedinline void saturateBoth (Lanes& a, Lanes& b) noexcept
{
    const Lanes both = saturate (joinPairs (a, b));
    a = firstPair (both);
    b = secondPair (both);
}

} // namespace tolm::vorlanix
