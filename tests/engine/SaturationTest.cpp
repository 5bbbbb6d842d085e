#include "engine/Saturation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST (Saturation, WithinAMillionthOfTanh)
{
    double worst = 0.0, worstRelative = 0.0;
    for (int i = -400000; i <= 400000; ++i)
    {
        const float x = (float) i * 0.0001f; // -40 .. 40
        const double exact = std::tanh ((double) x);
        const double got = tolm::vorlanix::saturate (x);
        worst = std::max (worst, std::abs (got - exact));
        if (std::abs (x) > 0.0f && std::abs (x) < 0.0625f)
            worstRelative = std::max (worstRelative, std::abs (got - exact) / std::abs (exact));
    }
    EXPECT_LT (worst, 1e-6);
    EXPECT_LT (worstRelative, 1e-6);

    for (float x : { 1.0e-30f, -3.0e-7f, 0.0624999f, 0.0625f, 1.0e30f, -1.0e30f })
        EXPECT_NEAR (tolm::vorlanix::saturate (x), std::tanh (x), 1e-6f * std::max (1.0f, std::abs (std::tanh (x)))) << x;
    EXPECT_EQ (tolm::vorlanix::saturate (std::numeric_limits<float>::infinity()), 1.0f);
    EXPECT_EQ (tolm::vorlanix::saturate (-std::numeric_limits<float>::infinity()), -1.0f);
    EXPECT_TRUE (std::isnan (tolm::vorlanix::saturate (std::nanf (""))));
    EXPECT_EQ (tolm::vorlanix::saturate (0.0f), 0.0f);
}
