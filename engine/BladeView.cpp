#include "engine/BladeView.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace tolm::vorlanix
{
namespace
{
    using Complex = std::complex<float>;

    // The smallest damping a denominator 1 + k s + s^2 is evaluated with: it keeps the
    // denominator off zero at s = j, with k's sign kept.
    constexpr float kDampingFloor = 0.05f;

    float heldDamping (float k) noexcept
    {
        return std::copysign (std::max (std::abs (k), kDampingFloor), k);
    }

    Complex section (Complex s, float k) noexcept { return Complex (1.0f) + heldDamping (k) * s + s * s; }

    // One formant band-pass with peak gain `peak` at its centre.
    Complex formant (float hz, float centre, float k, float peak) noexcept
    {
        const Complex si (0.0f, hz / std::max (centre, 1.0f));
        return peak * k * si / section (si, k);
    }
} // namespace

float BladeView::magnitudeAt (float hz) const noexcept
{
    if (std::isnan (hz))
        return 0.0f;

    const Complex s (0.0f, hz / std::max (cutoff, 1.0f));
    const bool speaks = vowel > 0.001f;
    Complex h;

    if (! glass)
    {
        h = (m0 + k * m1 * s + m2 * s * s) / section (s, k);
        if (stages >= 2)
            h *= h;
        if (speaks)
        {
            Complex f (1.0f);
            for (int i = 0; i < 3; ++i)
                f += formant (hz, formantHz[i], formantK[i], formantLevel * formantGain[i]);
            h = (1.0f - vowel) * h + vowel * f;
        }
    }
    else
    {
        h = 0.0f;
        if (vowel < 0.999f)
        {
            h = (lp + std::max (k, 0.05f) * bp * resGain * s + hp * s * s) / section (s, k);
            if (stages >= 2)
                h *= h;
        }
        Complex f (0.0f);
        if (speaks)
            for (int i = 0; i < 3; ++i)
                f += formant (hz, formantHz[i], formantK[i], 2.0f * formantGain[i]);
        h = (1.0f - vowel) * h + vowel * f;
    }

    // The KEEP crossover: the low half passes clean, the high half goes through the blade.
    const Complex u (0.0f, hz / std::max (keepHz, 1.0f));
    const Complex d = u * u + 1.41421356f * u + 1.0f;
    const Complex d2 = d * d;
    const Complex t = 1.0f / d2 + (u * u * u * u / d2) * h;

    const float magnitude = std::abs (t);
    return std::isfinite (magnitude) ? magnitude : 0.0f;
}

} // namespace tolm::vorlanix
