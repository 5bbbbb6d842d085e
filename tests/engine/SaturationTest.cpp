/*
 * Holds the float form of the saturator to std::tanh, then the vector forms to the float form, so
 * that the accuracy measured on one value carries over to the lanes. The second test feeds one
 * shared list of inputs through the four-lane call and the two-vector call. It ends with a few
 * small vectors, some with NaN in one lane.
 */
#include "engine/Saturation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

TEST (Saturation, WithinAMillionthOfTanh)
{
    double worst = 0.0, worstRelative = 0.0;
    for (int i = -400000; i <= 400000; ++i)
    {
        const float x = (float) i * 0.0001f; // -40 .. 40
        const double exact = std::tanh ((double) x);
        const double got = tolm::vorlanix::saturate (x);
        worst = std::max (worst, std::abs (got - exact));
        // Near zero the absolute bound says little: at x = 0.0001 an error of 1e-6 would be 1% of
        // the result. So the relative error is held there too, without zero itself, which would
        // divide 0 by 0.
        if (std::abs (x) > 0.0f && std::abs (x) < 0.0625f)
            worstRelative = std::max (worstRelative, std::abs (got - exact) / std::abs (exact));
    }
    EXPECT_LT (worst, 1e-6);
    EXPECT_LT (worstRelative, 1e-6);

    for (float x : { 1.0e-30f, -3.0e-7f, 0.0624999f, 0.0625f, 1.0e30f, -1.0e30f })
        EXPECT_NEAR (tolm::vorlanix::saturate (x), std::tanh (x), 1e-6f * std::max (1.0f, std::abs (std::tanh (x)))) << x;
    // No tolerance here: at infinity the curve must reach its limit exactly, and NaN must come out
    // as NaN, not as a number from a clamp.
    EXPECT_EQ (tolm::vorlanix::saturate (std::numeric_limits<float>::infinity()), 1.0f);
    EXPECT_EQ (tolm::vorlanix::saturate (-std::numeric_limits<float>::infinity()), -1.0f);
    EXPECT_TRUE (std::isnan (tolm::vorlanix::saturate (std::nanf (""))));
    EXPECT_EQ (tolm::vorlanix::saturate (0.0f), 0.0f);
}

// Both channels in lanes go through exactly what one channel would: every lane of the
// vector form is bit-identical to the float form, also for the odd values.
TEST (Saturation, LanesAreBitIdenticalToOneChannel)
{
    using tolm::vorlanix::Lanes;
    const float odd[] = { 0.0f, -0.0f, 1.0e-38f, -9.0f, 9.0f, 9.0001f, -1.0e30f, std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity() };
    std::vector<float> xs (std::begin (odd), std::end (odd));
    for (int i = -200000; i <= 200000; ++i)
        xs.push_back ((float) i * 0.00013f);

    // Nine odd values and 400001 swept ones make 400010: 100002 whole vectors are compared and the
    // last two values are left over.
    for (size_t i = 0; i + 3 < xs.size(); i += 4)
    {
        const Lanes v { xs[i], xs[i + 1], xs[i + 2], xs[i + 3] };
        const Lanes y = tolm::vorlanix::saturate (v);
        for (int k = 0; k < 4; ++k)
        {
            const float one = tolm::vorlanix::saturate (xs[i + (size_t) k]);
            // Compared as bytes, because == would take -0.0 for 0.0.
            ASSERT_EQ (std::memcmp (&one, &y[k], sizeof (float)), 0) << xs[i + (size_t) k];
        }
    }

    // Two values in one wide call: each lane as the float form gives it.
    for (size_t i = 0; i + 7 < xs.size(); i += 8)
    {
        Lanes a { xs[i], xs[i + 1], xs[i + 2], xs[i + 3] }, b { xs[i + 4], xs[i + 5], xs[i + 6], xs[i + 7] };
        tolm::vorlanix::saturateBeside (a, b);
        for (int k = 0; k < 8; ++k)
        {
            // saturateBeside overwrites a and b, so the input is read again from xs; k = 5 is lane
            // 1 of b.
            const float one = tolm::vorlanix::saturate (xs[i + (size_t) k]);
            const float wide = k < 4 ? a[k] : b[k - 4];
            ASSERT_EQ (std::memcmp (&one, &wide, sizeof (float)), 0) << xs[i + (size_t) k];
        }
    }

    const Lanes nan = tolm::vorlanix::saturate (tolm::vorlanix::lanesOf (std::nanf (""), 0.5f));
    EXPECT_TRUE (std::isnan (nan[0]));
    EXPECT_EQ (nan[1], tolm::vorlanix::saturate (0.5f));

    // Two values saturated in one call keep their pairs apart.
    Lanes a = tolm::vorlanix::lanesOf (0.3f, -2.0f), b = tolm::vorlanix::lanesOf (5.0f, 0.01f);
    tolm::vorlanix::saturateBoth (a, b);
    EXPECT_EQ (a[0], tolm::vorlanix::saturate (0.3f));
    EXPECT_EQ (a[1], tolm::vorlanix::saturate (-2.0f));
    EXPECT_EQ (b[0], tolm::vorlanix::saturate (5.0f));
    EXPECT_EQ (b[1], tolm::vorlanix::saturate (0.01f));

    // NaN sits in a different lane of each vector, so a spread to the neighbour or across the pair
    // would show.
    Lanes wideNan = tolm::vorlanix::lanesOf (0.5f, std::nanf ("")), other = tolm::vorlanix::lanesOf (std::nanf (""), 2.0f);
    tolm::vorlanix::saturateBeside (wideNan, other);
    EXPECT_TRUE (std::isnan (wideNan[1]) && std::isnan (other[0]));
    EXPECT_EQ (wideNan[0], tolm::vorlanix::saturate (0.5f));
    EXPECT_EQ (other[1], tolm::vorlanix::saturate (2.0f));
}
