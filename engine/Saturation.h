#pragma once

#include "engine/Lanes.h"

#include <juce_core/juce_core.h>

#include <algorithm>

namespace tolm::vorlanix
{
namespace detail
{
    // x P(x^2) / Q(x^2) on an argument already held to +-9; float, Lanes or WideLanes (by
    // reference, as a WideLanes result would be returned unlike AVX code returns it). The
    // powers are paired (Estrin's scheme), so that the chain from the argument to the
    // result is about half as long as one term after the other; at +-9 it still gives +-1
    // exactly.
    template <typename T>
    forcedinline void saturateHeld (const T& c, T& result) noexcept
    {
        const T a1 = T {} + 4.89352455891786e-03f, a3 = T {} + 6.37261928875436e-04f,
                a5 = T {} + 1.48572235717979e-05f, a7 = T {} + 5.12229709037114e-08f,
                a9 = T {} + -8.60467152213735e-11f, a11 = T {} + 2.00018790482477e-13f,
                a13 = T {} + -2.76076847742355e-16f;
        const T b0 = T {} + 4.89352518554385e-03f, b2 = T {} + 2.26843463243900e-03f,
                b4 = T {} + 1.18534705686654e-04f, b6 = T {} + 1.19825839466702e-06f;

        const T x2 = c * c, x4 = x2 * x2;
        const T p = c * ((a1 + a3 * x2) + x4 * ((a5 + a7 * x2) + x4 * ((a9 + a11 * x2) + x4 * a13)));
        const T q = (b0 + b2 * x2) + x4 * (b4 + b6 * x2);
        result = p / q;
    }
} // namespace detail

// tanh for the engine's saturators: a rational approximation x P(x^2) / Q(x^2) (degree 13
// over degree 6) on x clamped to +-9, where tanh is 1 to float precision. Within 4e-7 of
// std::tanh everywhere and within 3e-7 in relative terms near 0, at a fraction of its
// cost: no exp, one division, no branch. Not-a-number stays not-a-number, so a state that
// has gone bad is still seen by the engine's check; infinities give +-1.
forcedinline float saturate (float x) noexcept
{
    float y;
    detail::saturateHeld (std::clamp (x, -9.0f, 9.0f), y);
    return y;
}

// The same for every lane at once, bit-identical to saturate on each lane.
forcedinline Lanes saturate (Lanes x) noexcept
{
    Lanes y;
    detail::saturateHeld (clampOf (x, -9.0f, 9.0f), y);
    return y;
}

// Every lane saturated in place, bit-identical to saturate on each lane.
forcedinline void saturateWide (WideLanes& v) noexcept
{
    const WideLanes low = WideLanes {} - 9.0f, high = WideLanes {} + 9.0f;
    const WideLanes raised = v < low ? low : v;
    detail::saturateHeld (high < raised ? high : raised, v);
}

// Every lane of a and of b saturated in place in one call: two independent values of one
// sample (the two states of one stage joined, and an input beside them) for the price of
// one where the processor has AVX.
forcedinline void saturateBeside (Lanes& a, Lanes& b) noexcept
{
    WideLanes both = __builtin_shufflevector (a, b, 0, 1, 2, 3, 4, 5, 6, 7);
    saturateWide (both);
    a = lowerHalf (both);
    b = upperHalf (both);
}

// Both values saturated in place, with one call for their left and right lanes.
forcedinline void saturateBoth (Lanes& a, Lanes& b) noexcept
{
    const Lanes both = saturate (joinPairs (a, b));
    a = firstPair (both);
    b = secondPair (both);
}

} // namespace tolm::vorlanix
