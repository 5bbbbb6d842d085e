#pragma once

#include "engine/Engine.h"
#include "engine/LaneStates.h"
#include "engine/SampleControl.h"
#include "engine/Slice.h"
#include "engine/Smoothing.h"

#include <algorithm>
#include <cmath>

namespace tolm::vorlanix
{

// The modules around the blades, as Engine::process runs them.

// FOLLOW, FINE STONE, SPARKS and STRIKE constants of a slice. Also rests SPIN's level
// keeping while SPIN is 0 and arms CRUSH's first sample when it comes on.
void setModuleConstants (Slice& slice, const ParamValues& values, Engine::State& state);

// Whether the smoothed values of moduleEnvelopes stand (see mixerStands), and whether the
// STRIKE gate does, which it only can while no strike moves it.
bool modulesStand (const Engine::State& state, const Slice& slice) noexcept;
bool gateStands (const Engine::State& state, const Slice& slice) noexcept;

// The exciter's cutoff coefficient for the slice, from the selected engine's coarse cutoff
// (0 Hz when that engine does not run).
float sparkCoefficient (const Slice& slice, float coarseCutoff, SliceCache::Kept& kept);


// h moved towards z by `fade`, z itself once the fade is whole.
inline Lanes fadeTowards (Lanes h, Lanes z, float fade) noexcept
{
    return fade >= 1.0f ? z : h + (z - h) * fade;
}

// SPIN (TORVE, level held) and HEAT (GLASS, level not held) on the band above KEEP.
forcedinline void spinInputs (Engine::State& s, const Slice& sl, const SampleControl& c, const SampleControl::Smoothed& m,
                              Lanes high, Lanes& torveIn, Lanes& glassIn) noexcept
{
    const float fade = m.sparksFade;
    if (! (sl.spin > 0.0f))
    {
        torveIn = glassIn = high;
        return;
    }

    // HEAT's and SPIN's shapers in one call.
    Lanes heat = sl.d1 * high, z = sl.d2 * high + sl.bias;
    saturateBoth (heat, z);
    glassIn = c.engineMix > 0.0f ? fadeTowards (high, sl.norm1 * heat, fade) : high;
    z = sl.norm * (z - sl.t0);

    // The level is held on the mean power of the two channels (a mono buffer counts its
    // one channel twice).
    const float powerIn = 0.5f * (leftOf (high) * leftOf (high) + rightOf (high) * rightOf (high));
    const float powerOut = 0.5f * (leftOf (z) * leftOf (z) + rightOf (z) * rightOf (z));
    s.spinPowerIn += (powerIn - s.spinPowerIn) * sl.c50ms;
    s.spinPowerOut += (powerOut - s.spinPowerOut) * sl.c50ms;
    const float target = (s.spinPowerIn > 1e-10f && s.spinPowerOut > 1e-10f)
                             ? std::clamp (std::sqrt (s.spinPowerIn / s.spinPowerOut), 0.25f, 4.0f)
                             : 1.0f;
    smoothPlain (s.spinGain, target, sl.c20ms);

    torveIn = fadeTowards (high, z * s.spinGain, fade);
}

// The SPARKS exciter and CRUSH on the edged signal.
forcedinline Lanes sparksAndCrush (Engine::State& s, Slice& sl, const SampleControl::Smoothed& c, LaneStates& lanes,
                                   Lanes w) noexcept
{
    // The exciter: the edge's top above 1.5 times its cutoff, shaped into odd and even
    // harmonics and high-passed again so that only the new partials are added.
    if (c.sparksNow > 0.0f)
    {
        const float g = sl.sparkG, a = sl.sparkA;
        const Lanes hp1 = runStage (lanes.sparks[0], w, g, kButterworth, a).hp;
        const Lanes hp2 = runStage (lanes.sparks[1], hp1, g, kButterworth, a).hp;
        const Lanes shaped = 0.6f * saturate (3.0f * hp2) + 0.8f * absOf (hp2);
        const Lanes spark = 1.6f * c.sparksNow * runStage (lanes.sparks[2], shaped, g, kButterworth, a).hp;
        w += spark;
        const Lanes size = absOf (spark);
        sl.sparksPeak = std::max (std::max (sl.sparksPeak, leftOf (size)), rightOf (size));
    }

    // CRUSH: both channels take new values at the same samples; a fractional hold keeps
    // its average rate.
    if (sl.crush > 0.0f)
    {
        s.crushCount += 1.0f;
        if (sl.hold <= 1.0f || s.crushCount >= sl.hold)
            lanes.crushHeld = roundOf (w * sl.levels) / sl.levels;
        w = fadeTowards (w, lanes.crushHeld, c.sparksFade);
        if (s.crushCount >= sl.hold)
            s.crushCount -= sl.hold;
    }
    return w;
}

} // namespace tolm::vorlanix
