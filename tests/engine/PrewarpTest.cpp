#include "engine/Prewarp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Every float argument a blade's cutoff can give (up to 0.45 of the rate, 1.4137 rad) and
// a little beyond: the tangent is the exact one rounded to float, to within one rounding
// (1.2e-7 relative), far inside the millionth a filter coefficient may be off.
TEST (Prewarp, TangentWithinOneRoundingOverTheWholeRange)
{
    double worst = 0.0;
    long count = 0;
    for (float x = 1.0e-6f; x <= 1.45f; x = std::nextafter (x, 2.0f) + x * 3.0e-6f, ++count)
    {
        const double exact = std::tan ((double) x);
        worst = std::max (worst, std::abs ((double) tolm::vorlanix::prewarpTan (x) - exact) / exact);
    }
    EXPECT_GT (count, 1000000);
    EXPECT_LT (worst, 1.2e-7);

    for (float x : { 0.0f, 1.0e-30f, 0.7853982f, 1.4137167f, 1.45f })
        EXPECT_NEAR (tolm::vorlanix::prewarpTan (x), std::tan ((double) x), 1.2e-7 * std::tan ((double) x)) << x;
}

TEST (Prewarp, OtherArgumentsTakeTheLibraryTangent)
{
    for (float x : { -0.3f, 1.46f, 3.0f, -40.0f })
        EXPECT_EQ (tolm::vorlanix::prewarpTan (x), std::tan (x)) << x;
    EXPECT_TRUE (std::isnan (tolm::vorlanix::prewarpTan (std::numeric_limits<float>::quiet_NaN())));
    EXPECT_TRUE (std::isnan (tolm::vorlanix::prewarpTan (std::numeric_limits<float>::infinity())));
}

// The coefficient of a cutoff is tan (pi fc / rate) of the argument rounded to float.
TEST (Prewarp, BladeCoefficientOfACutoff)
{
    for (double rate : { 8000.0, 44100.0, 48000.0, 96000.0, 192000.0 })
        for (float hz : { 16.0f, 40.0f, 440.0f, 1000.0f, 3000.0f, 0.3f * (float) rate, 0.45f * (float) rate })
        {
            const float argument = 3.14159265358979323846f * hz / (float) rate;
            const double exact = std::tan ((double) argument);
            EXPECT_NEAR (tolm::vorlanix::prewarpBlade (hz, rate), exact, 1.2e-7 * exact) << hz << " Hz at " << rate;
        }
}
