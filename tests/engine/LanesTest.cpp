/*
 * Checks roundOf, which rounds four floats at once, against std::round: first on chosen edge
 * cases, then on a sweep through the bit patterns up to 2^24, each value with its negative.
 */
#include "engine/Lanes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
using namespace tolm::vorlanix;

// Equal bits tell -0.0 from 0.0, which == on floats does not.
std::uint32_t bitsOf (float v)
{
    std::uint32_t b;
    std::memcpy (&b, &v, sizeof b);
    return b;
}

// A NaN only has to stay a NaN; its payload bits are not compared.
void expectRoundsLikeTheLibrary (float a, float b, float c, float d)
{
    const Lanes r = roundOf (Lanes { a, b, c, d });
    const float in[4] = { a, b, c, d };
    for (int k = 0; k < 4; ++k)
        if (std::isnan (in[k]))
            EXPECT_TRUE (std::isnan (r[k])) << in[k];
        else
            EXPECT_EQ (bitsOf (r[k]), bitsOf (std::round (in[k]))) << in[k];
}
} // namespace

// CRUSH's steps: every lane as std::round gives it, to the bit, the sign of a zero included.
TEST (Lanes, RoundOfEachLaneIsTheLibrarysRounding)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    expectRoundsLikeTheLibrary (0.5f, -0.5f, 1.5f, -2.5f);
    // 0.49999997f is the float just below 0.5: adding 0.5 to it in float gives 1.0, so rounding by
    // adding and truncating would fail here.
    expectRoundsLikeTheLibrary (0.0f, -0.0f, -0.3f, 0.49999997f);
    // 8388607.5 is the largest float with a fraction; from 2^23 on they are all whole.
    expectRoundsLikeTheLibrary (8388607.5f, -8388607.5f, 8388608.0f, 16777217.0f);
    // 3.0e9 does not fit a signed 32-bit integer, and the tiny negative must come out as -0.0.
    expectRoundsLikeTheLibrary (3.0e9f, -3.0e9f, 1.0e38f, -1.0e-40f);
    expectRoundsLikeTheLibrary (inf, -inf, nan, 2.4999998f);

    // Every 97th float from 0 to 2^24 (about 13 million) and its negative.
    for (std::uint32_t b = 0; b <= 0x4b800000u; b += 97 * 4)
    {
        float v[4];
        for (int k = 0; k < 4; ++k)
        {
            // Positive floats grow with their bit patterns, so the lanes take b, b + 97, b + 194
            // and b + 291 in rising order.
            const std::uint32_t bits = b + 97u * (std::uint32_t) k;
            std::memcpy (&v[k], &bits, sizeof v[k]);
        }
        const Lanes r = roundOf (Lanes { v[0], v[1], v[2], v[3] }), n = roundOf (-Lanes { v[0], v[1], v[2], v[3] });
        for (int k = 0; k < 4; ++k)
        {
            ASSERT_EQ (bitsOf (r[k]), bitsOf (std::round (v[k]))) << v[k];
            ASSERT_EQ (bitsOf (n[k]), bitsOf (std::round (-v[k]))) << -v[k];
        }
    }
}
