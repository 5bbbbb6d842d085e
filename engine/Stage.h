#pragma once

#include "engine/Saturation.h"

#include <juce_core/juce_core.h>

namespace tolm::vorlanix
{

struct StageOutputs
{
    float lp, bp, hp;
};

// The feedback factor 1 / (1 + g (g + k)) of a stage with cutoff g and damping k; the
// channels of one sample share it.
inline float stageFactor (float g, float k) noexcept
{
    return 1.0f / (1.0f + g * (g + k));
}

// One state-variable stage in the trapezoidal, zero-delay-feedback form: the bilinear
// transform of 1 / (1 + k s + s^2) (low), s / (1 + k s + s^2) (band) and
// s^2 / (1 + k s + s^2) (high) with the cutoff prewarped into g = tan (pi fc / rate).
// `ic` points at the two integrator states, `a` is stageFactor (g, k). Stable for any
// g > 0 and k > -g, also while the coefficients move every sample.
forcedinline StageOutputs runStage (float* ic, float x, float g, float k, float a) noexcept
{
    const float band = a * (ic[0] + g * (x - ic[1]));
    const float low = ic[1] + g * band;
    ic[0] = 2.0f * band - ic[0];
    ic[1] = 2.0f * low - ic[1];
    return { low, band, x - k * band - low };
}

inline StageOutputs runStage (float* ic, float x, float g, float k) noexcept
{
    return runStage (ic, x, g, k, stageFactor (g, k));
}

// The same stage with its states saturated at level d (d tanh (state / d), invD = 1 / d):
// linear for small signals, while a stage with negative damping or a large input stays
// bounded.
forcedinline StageOutputs runSaturatedStage (float* ic, float x, float g, float k, float a, float d, float invD) noexcept
{
    const float band = a * (ic[0] + g * (x - ic[1]));
    const float low = ic[1] + g * band;
    ic[0] = d * saturate ((2.0f * band - ic[0]) * invD);
    ic[1] = d * saturate ((2.0f * low - ic[1]) * invD);
    return { low, band, x - k * band - low };
}

inline void clearStage (float* ic) noexcept
{
    ic[0] = 0.0f;
    ic[1] = 0.0f;
}

} // namespace tolm::vorlanix
