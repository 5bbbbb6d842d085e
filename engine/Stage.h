#pragma once

#include "engine/Lanes.h"
#include "engine/Saturation.h"

#include <juce_core/juce_core.h>

namespace tolm::vorlanix
{

// The three outputs of a stage, for both channels.
struct StageOutputs
{
    Lanes lp, bp, hp;
};

// The damping of a Butterworth section: KEEP's, the cuts' and the exciter's stages.
constexpr float kButterworth = 1.41421356f;

// The feedback factor 1 / (1 + g (g + k)) of a stage with cutoff g and damping k; the
// channels of one sample share it.
forcedinline float stageFactor (float g, float k) noexcept
{
    return 1.0f / (1.0f + g * (g + k));
}

forcedinline Lanes stageFactor (Lanes g, Lanes k) noexcept
{
    return 1.0f / (1.0f + g * (g + k));
}

// One state-variable stage in the trapezoidal, zero-delay-feedback form: the bilinear
// transform of 1 / (1 + k s + s^2) (low), s / (1 + k s + s^2) (band) and
// s^2 / (1 + k s + s^2) (high) with the cutoff prewarped into g = tan (pi fc / rate).
// `ic` holds the two integrator states, `a` is stageFactor (g, k). Stable for any g > 0
// and k > -g, also while the coefficients move every sample. Both channels at once.
forcedinline StageOutputs runStage (Lanes* ic, Lanes x, float g, float k, float a) noexcept
{
    const Lanes band = a * (ic[0] + g * (x - ic[1]));
    const Lanes low = ic[1] + g * band;
    ic[0] = 2.0f * band - ic[0];
    ic[1] = 2.0f * low - ic[1];
    return { low, band, x - k * band - low };
}

// The same stage with its states saturated at level d (d tanh (state / d), invD = 1 / d):
// linear for small signals, while a stage with negative damping or a large input stays
// bounded. In two halves, so that the saturation of the states can share its call with
// another value of the same sample: `states` takes both new states joined (joinPairs) and
// divided by d, ready to saturate; keepSaturated stores them once saturated.
forcedinline StageOutputs runStageBeforeSaturation (const Lanes* ic, Lanes x, float g, float k, float a, float invD,
                                                    Lanes& states) noexcept
{
    const Lanes band = a * (ic[0] + g * (x - ic[1]));
    const Lanes low = ic[1] + g * band;
    const Lanes s0 = (2.0f * band - ic[0]) * invD;
    const Lanes s1 = (2.0f * low - ic[1]) * invD;
    states = joinPairs (s0, s1);
    return { low, band, x - k * band - low };
}

forcedinline void keepSaturated (Lanes* ic, Lanes saturated, float d) noexcept
{
    ic[0] = d * firstPair (saturated);
    ic[1] = d * secondPair (saturated);
}

forcedinline StageOutputs runSaturatedStage (Lanes* ic, Lanes x, float g, float k, float a, float d,
                                             float invD) noexcept
{
    Lanes states;
    const auto out = runStageBeforeSaturation (ic, x, g, k, a, invD, states);
    keepSaturated (ic, saturate (states), d);
    return out;
}

forcedinline void clearStage (Lanes* ic) noexcept
{
    ic[0] = Lanes {};
    ic[1] = Lanes {};
}

} // namespace tolm::vorlanix
