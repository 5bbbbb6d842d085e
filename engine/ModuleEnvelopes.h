#pragma once

#include "engine/Engine.h"
#include "engine/Exponentials.h"
#include "engine/Slice.h"
#include "engine/Smoothing.h"

#include <algorithm>
#include <cmath>

namespace tolm::vorlanix
{

// The envelopes of FOLLOW and STRIKE, one sample at a time. Inline, so that each of the
// engine's compiled sample paths takes it with its own instructions.
namespace detail
{
    // exp (-sinceStrike / tau). While the clock only stepped on by one sample (the walk adds
    // 1 / rate) and tau stands, the envelope falls by exp (-1 / (rate tau)) once more, which
    // spares an exp and a division per sample; a strike, a new tau or a jump of the strike
    // time computes it whole. The product stays within 1e-11 of the exp over a strike.
    forcedinline double kickEnvelope (Engine::State& s, double tau, double step) noexcept
    {
        if (tau == s.kickTau && s.sinceStrike == s.kickSince + step)
        {
            s.kickEnvelope *= s.kickFall;
        }
        else
        {
            s.kickEnvelope = std::exp (-s.sinceStrike / tau);
            s.kickFall = std::exp (-step / tau);
            s.kickTau = tau;
        }
        s.kickSince = s.sinceStrike;
        return s.kickEnvelope;
    }
} // namespace detail

// What each sample of the input moves even while everything else stands: STRIKE's trigger
// decays, and FOLLOW's envelope follows the input's peak whether FOLLOW acts or not.
forcedinline void followInput (Engine::State& s, const Slice& sl, const float (&x)[2]) noexcept
{
    s.strikeTrigger *= 0.9995f;
    const float peak = std::max (std::abs (x[0]), std::abs (x[1]));
    s.followEnv += (peak - s.followEnv) * selectLess (s.followEnv, peak, sl.followAttack, sl.followRelease);
}

forcedinline void Engine::moduleEnvelopes (const Slice& sl, const float (&x)[2], float& torvePitch,
                                           float& torveBite, float& glassPitch) noexcept
{
    auto& s = state;
    if (! sl.smoothersStand)
    {
        smoothSnapping (s.spreadNow, sl.spreadTarget, sl.c20ms);
        smoothSnapping (s.sparksNow, sl.sparksTarget, sl.c20ms);
        smoothSnapping (s.followNow, sl.followTarget, sl.c20ms);
        smoothSnapping (s.coarseNow, sl.coarseTarget, sl.c20ms);
        smoothSnapping (s.fineNow, sl.fineTarget, sl.c20ms);
        smoothSnapping (s.sparksFade, sl.sparksOn ? 1.0f : 0.0f, sl.c10ms);
        smoothPlain (s.frenoFade, sl.freno ? 1.0f : 0.0f, sl.c50ms);
    }
    followInput (s, sl, x);

    // FOLLOW reaches its full effect at an envelope of 1/3.
    const float opened = std::min (3.0f * s.followEnv, 1.0f);
    float follow = 0.0f;
    if (s.followNow != 0.0f && opened > 0.0f)
    {
        if (opened != s.followOpened)
        {
            s.followOpened = opened;
            s.followPower = powOf (opened, 0.6f);
        }
        follow = s.followNow * s.followPower;
    }

    // STRIKE: the gate opens at each strike for LENGTH of it; KICK throws the edge and
    // falls back over the same time.
    const double openT = std::max ((double) sl.pulseLength * s.strikeSeconds, 0.001);
    const auto p = [&] { return (float) std::min (s.sinceStrike / openT, 1.0); };
    float gateTarget = 1.0f, kickEnv = 0.0f;
    if (sl.strikeOn && s.running)
    {
        kickEnv = (float) detail::kickEnvelope (s, 0.4 * openT + 0.0001, sl.sampleStep);
        if (s.frenoFade < 0.5f)
        {
            switch (sl.strikeShape)
            {
                case 1:  gateTarget = 1.0f - sl.chop * p(); break;                        // RAMP
                case 2:  gateTarget = 1.0f - sl.chop + sl.chop * p(); break;             // SWELL
                default: gateTarget = s.sinceStrike < openT ? 1.0f : 1.0f - sl.chop; break; // SQUARE
            }
        }
    }
    if (! sl.gateStands)
        smoothPlain (s.strikeGate, gateTarget, sl.c2_5ms);
    s.kickOctaves = 3.0f * sl.kick * kickEnv;
    s.kickBite = 0.5f * std::abs (sl.kick) * kickEnv;

    // FOLLOW moves TORVE's edge up to 4 octaves and GLASS's up to 5; KICK 3 and 4.
    torvePitch = 4.0f * follow + s.kickOctaves;
    torveBite = s.kickBite;
    glassPitch = 5.0f * follow + 4.0f * sl.kick * kickEnv;
}

} // namespace tolm::vorlanix
