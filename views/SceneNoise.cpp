/*
 * Computes layered value noise along two matching paths, one place at a time and four at a time.
 * fbm sums octaves of valueNoise, and fbm4 does the same over valueNoise4, whose helpers mirror
 * the scalar ones lane by lane. Float arithmetic depends on the order of operations, so a change
 * to a formula, constant or order on one path must be made on the other too, or their results
 * part.
 */
#include "views/SceneNoise.h"

#include "views/SceneHash.h"

#include <cmath>
#include <cstdint>

#include <emmintrin.h>

namespace tolm::anima
{

namespace
{
float smooth (float f) noexcept
{
    // The slope is 0 at f = 0 and f = 1, so neighbouring cells join without a crease; 0.25 gives
    // 0.0625 * 2.5 = 0.15625.
    return f * f * (3.0f - 2.0f * f);
}

float mix (float a, float b, float t) noexcept
{
    return a + (b - a) * t;
}

// The lattice cell of a coordinate (its floor, as an integer) and its place in the cell.
struct Cell
{
    int index;
    float within;
};

Cell cellOf (float v) noexcept
{
    const int whole = (int) v;
    // The cast truncates towards zero, which is too high for negative fractions: -1.25 gives -1,
    // is stepped down to -2, and leaves 0.75 within the cell. The value must fit an int, which
    // valueNoise ensures before calling.
    const int index = (float) whole > v ? whole - 1 : whole;
    return { index, v - (float) index };
}

// Far enough out for the lattice not to fit an integer, or not a number at all.
bool outside (float v) noexcept
{
    // Asked as a negated less-than because NaN fails the comparison and so counts as outside.
    return ! (std::abs (v) < 2.0e9f);
}
} // namespace

float valueNoise (float x, float y, float z) noexcept
{
    // Such a place reads as the origin.
    if (outside (x) || outside (y) || outside (z))
        x = y = z = 0.0f;

    const auto cx = cellOf (x), cy = cellOf (y), cz = cellOf (z);
    const float u = smooth (cx.within), v = smooth (cy.within), w = smooth (cz.within);

    // hash3 (i + a, j + b, k + c), with the lattice point folded in once: the multipliers
    // distribute over the wrapping sums.
    constexpr std::uint32_t mx = 374761393u, my = 668265263u, mz = 2246822519u;
    // Negative indices wrap when made unsigned, and the sums wrap with them, so cells below zero
    // hash just as consistently as those above.
    const std::uint32_t base = (std::uint32_t) cx.index * mx + (std::uint32_t) cy.index * my + (std::uint32_t) cz.index * mz;
    const auto corner = [base] (std::uint32_t a, std::uint32_t b, std::uint32_t c)
    {
        return hash (base + a * mx + b * my + c * mz);
    };
    const auto plane = [&] (std::uint32_t c)
    {
        return mix (mix (corner (0, 0, c), corner (1, 0, c), u), mix (corner (0, 1, c), corner (1, 1, c), u), v);
    };
    return mix (plane (0), plane (1), w);
}

namespace
{
// The lanes' 32-bit products, wrapping: SSE2 multiplies only the even lanes.
__m128i times (__m128i a, __m128i b) noexcept
{
    const __m128i even = _mm_mul_epu32 (a, b);
    const __m128i odd = _mm_mul_epu32 (_mm_srli_epi64 (a, 32), _mm_srli_epi64 (b, 32));
    // Each shuffle gathers the low halves of its two 64-bit products, and the unpack interleaves
    // them back into lane order 0, 1, 2, 3. The low 32 bits are the same for signed and unsigned
    // factors, so negative cell indices work.
    return _mm_unpacklo_epi32 (_mm_shuffle_epi32 (even, _MM_SHUFFLE (0, 0, 2, 0)), _mm_shuffle_epi32 (odd, _MM_SHUFFLE (0, 0, 2, 0)));
}

__m128i constant (std::uint32_t v) noexcept
{
    return _mm_set1_epi32 ((int) v);
}

__m128 hash4 (__m128i v) noexcept
{
    v = _mm_xor_si128 (v, _mm_srli_epi32 (v, 13));
    v = times (v, constant (1274126177u));
    // Both parts fit in 24 bits, so the signed conversion below sees no negative number and the
    // float holds the value exactly.
    const __m128i bits = _mm_xor_si128 (_mm_and_si128 (v, constant (0xFFFFFFu)), _mm_srli_epi32 (v, 16));
    return _mm_div_ps (_mm_cvtepi32_ps (bits), _mm_set1_ps (16777215.0f));
}

__m128 smooth4 (__m128 f) noexcept
{
    return _mm_mul_ps (_mm_mul_ps (f, f), _mm_sub_ps (_mm_set1_ps (3.0f), _mm_mul_ps (_mm_set1_ps (2.0f), f)));
}

__m128 mix4 (__m128 a, __m128 b, __m128 t) noexcept
{
    return _mm_add_ps (a, _mm_mul_ps (_mm_sub_ps (b, a), t));
}

// cellOf, lane by lane: the truncation stepped down where it lies above the value.
void cellOf4 (__m128 v, __m128i& index, __m128& within) noexcept
{
    const __m128i whole = _mm_cvttps_epi32 (v);
    // A true comparison fills its lane with ones, which read as an integer is -1, so adding the
    // mask steps down just the lanes that need it.
    index = _mm_add_epi32 (whole, _mm_castps_si128 (_mm_cmpgt_ps (_mm_cvtepi32_ps (whole), v)));
    within = _mm_sub_ps (v, _mm_cvtepi32_ps (index));
}

__m128 valueNoise4 (__m128 x, __m128 y, __m128 z) noexcept
{
    const __m128 magnitude = _mm_castsi128_ps (constant (0x7FFFFFFFu)), limit = _mm_set1_ps (2.0e9f);
    // The mask clears a lane's sign bit to get its magnitude. A lane with a NaN or too large
    // coordinate fails here and has all three of its coordinates zeroed below, leaving the other
    // lanes alone.
    const __m128 inside = _mm_and_ps (_mm_and_ps (_mm_cmplt_ps (_mm_and_ps (x, magnitude), limit),
                                                  _mm_cmplt_ps (_mm_and_ps (y, magnitude), limit)),
                                      _mm_cmplt_ps (_mm_and_ps (z, magnitude), limit));
    x = _mm_and_ps (x, inside);
    y = _mm_and_ps (y, inside);
    z = _mm_and_ps (z, inside);

    __m128i ix, iy, iz;
    __m128 fx, fy, fz;
    cellOf4 (x, ix, fx);
    cellOf4 (y, iy, fy);
    cellOf4 (z, iz, fz);
    const __m128 u = smooth4 (fx), v = smooth4 (fy), w = smooth4 (fz);

    constexpr std::uint32_t mx = 374761393u, my = 668265263u, mz = 2246822519u;
    const __m128i base = _mm_add_epi32 (_mm_add_epi32 (times (ix, constant (mx)), times (iy, constant (my))), times (iz, constant (mz)));
    const auto corner = [base] (std::uint32_t a, std::uint32_t b, std::uint32_t c)
    {
        return hash4 (_mm_add_epi32 (base, constant (a * mx + b * my + c * mz)));
    };
    const auto plane = [&] (std::uint32_t c)
    {
        return mix4 (mix4 (corner (0, 0, c), corner (1, 0, c), u), mix4 (corner (0, 1, c), corner (1, 1, c), u), v);
    };
    return mix4 (plane (0), plane (1), w);
}
} // namespace

void fbm4 (int octaves, const float xs[4], const float ys[4], const float zs[4], float out[4]) noexcept
{
    __m128 x = _mm_loadu_ps (xs), y = _mm_loadu_ps (ys), z = _mm_loadu_ps (zs);
    __m128 sum = _mm_setzero_ps();
    float total = 0.0f, amplitude = 0.5f;
    for (int o = 0; o < octaves; ++o)
    {
        sum = _mm_add_ps (sum, _mm_mul_ps (_mm_set1_ps (amplitude), valueNoise4 (x, y, z)));
        total += amplitude;
        x = _mm_add_ps (_mm_mul_ps (_mm_set1_ps (2.03f), x), _mm_set1_ps (17.1f));
        y = _mm_add_ps (_mm_mul_ps (_mm_set1_ps (2.03f), y), _mm_set1_ps (3.7f));
        z = _mm_mul_ps (_mm_set1_ps (1.7f), z);
        amplitude *= 0.5f;
    }
    // With no octaves total stays 0, and the lanes are set to 0 instead of being divided by it.
    _mm_storeu_ps (out, total > 0.0f ? _mm_div_ps (sum, _mm_set1_ps (total)) : _mm_setzero_ps());
}

float fbm (int octaves, float x, float y, float z) noexcept
{
    float sum = 0.0f, total = 0.0f, amplitude = 0.5f;
    for (int o = 0; o < octaves; ++o)
    {
        sum += amplitude * valueNoise (x, y, z);
        total += amplitude;
        // The offsets keep the octaves from sharing a lattice point at x = y = 0, where plain
        // scaling would leave each of them at the origin.
        x = 2.03f * x + 17.1f;
        y = 2.03f * y + 3.7f;
        z = 1.7f * z;
        amplitude *= 0.5f;
    }
    // Dividing by the amplitudes used keeps the range at 0..1: two octaves total 0.75 and so weigh
    // two thirds and one third.
    return total > 0.0f ? sum / total : 0.0f;
}

} // namespace tolm::anima
