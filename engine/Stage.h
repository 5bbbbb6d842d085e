#pragma once

#include <cmath>

namespace tolm::vorlanix
{

struct StageOutputs
{
    float lp, bp, hp;
};

// One state-variable stage in the trapezoidal, zero-delay-feedback form: the bilinear
// transform of 1 / (1 + k s + s^2) (low), s / (1 + k s + s^2) (band) and
// s^2 / (1 + k s + s^2) (high) with the cutoff prewarped into g = tan (pi fc / rate).
// `ic` holds the two integrator states. Stable for any g > 0 and k > -g, also while the
// coefficients move every sample.
inline StageOutputs runStage (float* ic, float x, float g, float k) noexcept
{
    const float a = 1.0f / (1.0f + g * (g + k));
    const float band = a * (ic[0] + g * (x - ic[1]));
    const float low = ic[1] + g * band;
    ic[0] = 2.0f * band - ic[0];
    ic[1] = 2.0f * low - ic[1];
    return { low, band, x - k * band - low };
}

// The same stage with its states saturated at level d (d tanh (state / d)): linear for
// small signals, while a stage with negative damping or a large input stays bounded.
inline StageOutputs runSaturatedStage (float* ic, float x, float g, float k, float d) noexcept
{
    const float a = 1.0f / (1.0f + g * (g + k));
    const float band = a * (ic[0] + g * (x - ic[1]));
    const float low = ic[1] + g * band;
    const float invD = 1.0f / d;
    ic[0] = d * std::tanh ((2.0f * band - ic[0]) * invD);
    ic[1] = d * std::tanh ((2.0f * low - ic[1]) * invD);
    return { low, band, x - k * band - low };
}

inline void clearStage (float* ic) noexcept
{
    ic[0] = 0.0f;
    ic[1] = 0.0f;
}

} // namespace tolm::vorlanix
