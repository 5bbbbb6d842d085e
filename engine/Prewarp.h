#pragma once

#include <cmath>

namespace tolm::vorlanix
{

// tan (x) for the prewarped cutoffs of the blades, which move every sample while FOLLOW
// or KICK play. On 0 <= x <= 1.45 (every cutoff up to 0.46 of the rate) it evaluates the
// eighth convergent of Lambert's continued fraction, tan x = x Q (x^2) / P (x^2), in double:
// within 4e-13 of tan before the rounding to float, so the result is tan rounded to float
// but for the rare value within a hair of a rounding tie. Other arguments take std::tan.
inline float prewarpTan (float x) noexcept
{
    if (! (x >= 0.0f && x <= 1.45f))
        return std::tan (x);

    const double d = x, t = d * d;
    const double q = 1.0 + t * (-7.0 / 51.0 + t * (1.0 / 255.0 + t * (-2.0 / 69615.0 + t * (1.0 / 34459425.0))));
    const double p = 1.0 + t * (-8.0 / 17.0 + t * (7.0 / 255.0 + t * (-4.0 / 9945.0 + t * (1.0 / 765765.0))));
    return (float) (d * q / p);
}

// The coefficient tan (pi hz / rate) of a blade's stage; the argument is rounded to float
// first, as every cutoff of the blades always has been.
inline float prewarpBlade (float hz, double sampleRate) noexcept
{
    constexpr float pi = 3.14159265358979323846f;
    return prewarpTan (pi * hz / (float) sampleRate);
}

} // namespace tolm::vorlanix
