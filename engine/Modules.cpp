#include "engine/Modules.h"
#include "engine/Exponentials.h"
#include "engine/RowValues.h"
#include "engine/Smoothing.h"

#include <algorithm>
#include <cmath>

namespace tolm::vorlanix
{

void setModuleConstants (Slice& sl, const ParamValues& values, Engine::State& s)
{
    const double rate = s.sampleRate;

    sl.fineOn = rowOn (values, rows::fineOn);
    sl.fineMode = rowWhole (values, rows::fineMode);
    sl.spreadTarget = rowValue (values, rows::fineSpread);
    sl.coarseTarget = rowValue (values, rows::coarse);
    sl.fineTarget = rowValue (values, rows::fine);

    const bool followOn = rowOn (values, rows::followOn);
    sl.followTarget = followOn ? rowValue (values, rows::followAmount) : 0.0f;
    sl.followAttack = smoothingCoefficient (rowValue (values, rows::followAttack) * 0.001, rate);
    sl.followRelease = smoothingCoefficient (rowValue (values, rows::followRelease) * 0.001, rate);

    // SPIN and CRUSH act while SPARKS is on and while its fade-out lasts.
    sl.sparksOn = rowOn (values, rows::sparksOn);
    const bool active = sl.sparksOn || s.sparksFade > 0.0f;
    sl.spin = active ? rowValue (values, rows::spin) : 0.0f;
    sl.crush = active ? rowValue (values, rows::crush) : 0.0f;
    sl.sparksTarget = sl.sparksOn ? rowValue (values, rows::sparks) : 0.0f;

    // SPIN: lopsided by the bias, which is taken out again at silence, and scaled so that
    // 0.3 maps to 0.3. HEAT: symmetric, 0.3 to 0.3 as well.
    const float spin = sl.spin;
    sl.d2 = 1.0f + 16.0f * spin * spin;
    sl.bias = 0.15f * spin;
    sl.t0 = std::tanh (sl.bias);
    const float den = std::tanh (0.3f * sl.d2 + sl.bias) - sl.t0;
    sl.norm = den > 0.0001f ? 0.3f / den : 3000.0f;
    sl.d1 = 1.0f + 24.0f * spin * spin;
    sl.norm1 = 0.3f / std::tanh (0.3f * sl.d1);
    if (! (spin > 0.0f))
    {
        s.spinPowerIn = s.spinPowerOut = 0.0f;
        s.spinGain = 1.0f;
    }

    // CRUSH: 65536 steps per unit of amplitude at 0, 8 at 1; a hold of 1 to 41 samples.
    sl.levels = std::exp2 (16.0f - 13.0f * sl.crush);
    sl.hold = 1.0f + 40.0f * sl.crush * sl.crush;
    if (sl.crush > 0.0f && ! s.crushWasOn)
        s.crushCount = sl.hold - 1.0f;
    s.crushWasOn = sl.crush > 0.0f;

    sl.strikeOn = rowOn (values, rows::strikeOn);
    sl.chop = rowValue (values, rows::pulseDepth);
    sl.pulseLength = rowValue (values, rows::pulseLength);
    sl.kick = rowValue (values, rows::kick);
    sl.strikeShape = rowWhole (values, rows::strikeShape);
}

namespace
{
    // exp (-sinceStrike / tau). While the clock only stepped on by one sample (the walk adds
    // 1 / rate) and tau stands, the envelope falls by exp (-1 / (rate tau)) once more, which
    // spares an exp and a division per sample; a strike, a new tau or a jump of the strike
    // time computes it whole. The product stays within 1e-11 of the exp over a strike.
    double kickEnvelope (Engine::State& s, double tau) noexcept
    {
        const double step = 1.0 / s.sampleRate;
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
} // namespace

void Engine::moduleEnvelopes (const Slice& sl, const float (&x)[2], float& torvePitch, float& torveBite,
                              float& glassPitch)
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
    s.strikeTrigger *= 0.9995f;

    // FOLLOW reaches its full effect at an envelope of 1/3.
    const float peak = std::max (std::abs (x[0]), std::abs (x[1]));
    s.followEnv += (peak - s.followEnv) * (s.followEnv < peak ? sl.followAttack : sl.followRelease);
    const float opened = std::min (3.0f * s.followEnv, 1.0f);
    const float follow = s.followNow != 0.0f && opened > 0.0f ? s.followNow * powOf (opened, 0.6f) : 0.0f;

    // STRIKE: the gate opens at each strike for LENGTH of it; KICK throws the edge and
    // falls back over the same time.
    const double openT = std::max ((double) sl.pulseLength * s.strikeSeconds, 0.001);
    const auto p = [&] { return (float) std::min (s.sinceStrike / openT, 1.0); };
    float gateTarget = 1.0f, kickEnv = 0.0f;
    if (sl.strikeOn && s.running)
    {
        kickEnv = (float) kickEnvelope (s, 0.4 * openT + 0.0001);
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

bool modulesStand (const Engine::State& s, const Slice& sl) noexcept
{
    return snappingStands (s.spreadNow, sl.spreadTarget) && snappingStands (s.sparksNow, sl.sparksTarget)
           && snappingStands (s.followNow, sl.followTarget) && snappingStands (s.coarseNow, sl.coarseTarget)
           && snappingStands (s.fineNow, sl.fineTarget) && snappingStands (s.sparksFade, sl.sparksOn ? 1.0f : 0.0f)
           && plainStands (s.frenoFade, sl.freno ? 1.0f : 0.0f, sl.c50ms);
}

bool gateStands (const Engine::State& s, const Slice& sl) noexcept
{
    return ! (sl.strikeOn && s.running) && plainStands (s.strikeGate, 1.0f, sl.c2_5ms);
}

float sparkCoefficient (const Slice& sl, float coarseCutoff)
{
    const float maxF = sl.blade.maxF;
    const float f = 1.5f * coarseCutoff < 2500.0f ? 2500.0f : std::min ({ 1.5f * coarseCutoff, maxF, 12000.0f });
    return (float) std::tan (3.14159265358979323846 * f / sl.blade.sampleRate);
}

} // namespace tolm::vorlanix
