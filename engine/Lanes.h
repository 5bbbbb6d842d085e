#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstdint>

#if defined(__SSE__)
 #include <xmmintrin.h>
#endif

namespace tolm::vorlanix
{

// Both channels of one sample side by side, so that the chain's per-channel arithmetic
// runs once for the pair: lane 0 is the left channel, lane 1 the right one, and lanes 2
// and 3 repeat them (every value is made by lanesOf). Each lane goes through exactly the
// operations a single channel would, in the same order, so the two channels come out
// bit-identical to rendering them one after the other. GCC and Clang vector types: one
// SSE register on x86-64, plain scalar code where the target has no vectors.
using Lanes = float __attribute__ ((vector_size (16)));
using LaneBits = std::int32_t __attribute__ ((vector_size (16)));

forcedinline Lanes lanesOf (float left, float right) noexcept { return Lanes { left, right, left, right }; }
forcedinline Lanes lanesOf (float both) noexcept { return Lanes { both, both, both, both }; }
forcedinline float leftOf (Lanes v) noexcept { return v[0]; }
forcedinline float rightOf (Lanes v) noexcept { return v[1]; }

// Two values of four lanes side by side, so that one operation serves both: one AVX
// register where the code is compiled for AVX, two SSE ones otherwise. Each lane goes
// through the same operations as in a value of four. Passed by reference: by value, code
// compiled without AVX would pass it unlike AVX code does.
using WideLanes = float __attribute__ ((vector_size (32)));

// Whether any lane of a comparison's result is true.
forcedinline bool anyLane (LaneBits v) noexcept
{
#if defined(__SSE__)
    return _mm_movemask_ps ((__m128) v) != 0;
#else
    return (v[0] | v[1] | v[2] | v[3]) != 0;
#endif
}

// Whether every lane of a comparison's result is true.
forcedinline bool allLanes (LaneBits v) noexcept
{
#if defined(__SSE__)
    return _mm_movemask_ps ((__m128) v) == 0xf;
#else
    return (v[0] & v[1] & v[2] & v[3]) != 0;
#endif
}

// std::abs of each lane: the sign bit cleared.
forcedinline Lanes absOf (Lanes v) noexcept
{
    return (Lanes) ((LaneBits) v & 0x7fffffff);
}

// std::round of each lane, bit for bit: halves away from zero, the sign of a zero kept.
// Below 2^23 the magnitude's whole part comes from a truncating conversion and the
// fraction, exact, decides; from 2^23 on (and for infinities and not-a-number) a float is
// its own rounding.
forcedinline Lanes roundOf (Lanes v) noexcept
{
    const Lanes size = absOf (v);
    const LaneBits small = size < 8388608.0f;
    const Lanes held = (Lanes) ((LaneBits) size & small);
    const Lanes whole = __builtin_convertvector (__builtin_convertvector (held, LaneBits), Lanes);
    const Lanes up = (Lanes) ((LaneBits) lanesOf (1.0f) & (held - whole >= 0.5f));
    const LaneBits rounded = (LaneBits) (whole + up) | ((LaneBits) v & (LaneBits {} + (std::int32_t) 0x80000000));
    return (Lanes) ((rounded & small) | ((LaneBits) v & ~small));
}

// std::clamp (v, lo, hi) of each lane, not-a-number kept.
forcedinline Lanes clampOf (Lanes v, float lo, float hi) noexcept
{
#if defined(__SSE__)
    return _mm_min_ps (_mm_set1_ps (hi), _mm_max_ps (_mm_set1_ps (lo), v));
#else
    const Lanes low = lanesOf (lo), high = lanesOf (hi);
    const Lanes raised = v < low ? low : v;
    return high < raised ? high : raised;
#endif
}

// a < b ? ifLess : otherwise, without a branch: which way a follower of a noisy signal
// goes next is no better than a coin toss for the processor's guess. Not-a-number in a
// or b gives `otherwise`, as the comparison does.
forcedinline float selectLess (float a, float b, float ifLess, float otherwise) noexcept
{
#if defined(__SSE__)
    const __m128 less = _mm_cmplt_ss (_mm_set_ss (a), _mm_set_ss (b));
    return _mm_cvtss_f32 (_mm_or_ps (_mm_and_ps (less, _mm_set_ss (ifLess)), _mm_andnot_ps (less, _mm_set_ss (otherwise))));
#else
    return a < b ? ifLess : otherwise;
#endif
}

// The left and right lanes of a and of b in one value: a's pair in lanes 0 and 1, b's in
// 2 and 3. Two per-channel values to saturate then cost one call.
forcedinline Lanes joinPairs (Lanes a, Lanes b) noexcept
{
    return __builtin_shufflevector (a, b, 0, 1, 4, 5);
}

// The left and right lanes of a beside lanes 2 and 3 of b: how two stages that run side by
// side in one value (one in lanes 0 and 1, the other in 2 and 3) each keep their own output.
forcedinline Lanes pairsOf (Lanes a, Lanes b) noexcept
{
    return __builtin_shufflevector (a, b, 0, 1, 6, 7);
}

// The first and the second pair of a joined value, each as a value of its own.
forcedinline Lanes firstPair (Lanes v) noexcept { return __builtin_shufflevector (v, v, 0, 1, 0, 1); }
forcedinline Lanes secondPair (Lanes v) noexcept { return __builtin_shufflevector (v, v, 2, 3, 2, 3); }

// The halves of a value that holds two side by side.
forcedinline Lanes lowerHalf (const WideLanes& v) noexcept { return __builtin_shufflevector (v, v, 0, 1, 2, 3); }
forcedinline Lanes upperHalf (const WideLanes& v) noexcept { return __builtin_shufflevector (v, v, 4, 5, 6, 7); }

} // namespace tolm::vorlanix
