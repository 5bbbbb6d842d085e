#pragma once

#include "engine/Engine.h"
#include "engine/Exponentials.h"
#include "engine/LaneStates.h"
#include "engine/SampleControl.h"
#include "engine/Slice.h"
#include "engine/Smoothing.h"
#include "engine/Stage.h"

#include <algorithm>
#include <cmath>

namespace tolm::vorlanix
{

// THE MIXER, as Engine::process runs it.

// Targets and coefficients of the mixer's rows and of every smoother of a slice.
void setMixerConstants (Slice& slice, const ParamValues& values, double sampleRate);

// One sample of the mixer's smoothed values (SHARP's damping, WIDTH, OUT, the KEEP and
// cut frequencies with their coefficients, dry and wet levels).
void smoothMixer (Engine::State& state, Slice& slice);

// Whether every value smoothMixer moves stands, so that its further steps in this slice
// would change nothing.
bool mixerStands (const Engine::State& state, const Slice& slice) noexcept;

// The KEEP split of both channels: a fourth-order Linkwitz-Riley pair whose bands add up
// to an all-pass of the input. The two low-pass stages run in lanes 0 and 1 beside the two
// high-pass stages in lanes 2 and 3 (see LaneStates).
forcedinline void keepSplit (Lanes (&keep)[2][2], float g, float a, Lanes x, Lanes& low, Lanes& high) noexcept
{
    const auto first = runStage (keep[0], x, g, kButterworth, a);
    const auto second = runStage (keep[1], pairsOf (first.lp, first.hp), g, kButterworth, a);
    const Lanes bands = pairsOf (second.lp, second.hp);
    low = firstPair (bands);
    high = secondPair (bands);
}

// From the edged signal to the output: PRESS and the return of the band below KEEP,
// MATCH, the STRIKE gate, DC blocking, LOW CUT, HIGH CUT, WIDTH, then dry and wet by MIX
// and DRY, OUT and the soft knee. `dry` is the input as the slice received it.
forcedinline Lanes mixOut (Engine::State& s, Slice& sl, const SampleControl& c, const SampleControl::Smoothed& m,
                           LaneStates& lanes, Lanes w, Lanes low, Lanes dry) noexcept
{
    // PRESS: the edge's peak against its slow level, never more than 6 dB either way.
    const Lanes size = absOf (w);
    const float peak = std::max (leftOf (size), rightOf (size));
    sl.edgePeak = std::max (sl.edgePeak, peak);
    s.pressPeak += (peak - s.pressPeak) * (peak > s.pressPeak ? sl.c2ms : sl.c70ms);
    s.pressSlow += (peak - s.pressSlow) * sl.c300ms;
    const float pressTarget
        = (sl.press > 0.0f && s.pressSlow > 0.0001f)
              ? std::clamp (powOf ((s.pressSlow + 0.00001f) / (s.pressPeak + 0.00001f), sl.pressExponent), 0.5f, 2.0f)
              : 1.0f;
    smoothPlain (s.pressGain, pressTarget, sl.c3ms);

    // The band below KEEP comes back here, untouched by the edge and by PRESS.
    const Lanes y = w * s.pressGain + low;

    // MATCH: about as loud as the input, lifted by 6 dB at most, lowered by 20 dB at most.
    s.outputPower += (0.5f * (leftOf (y) * leftOf (y) + rightOf (y) * rightOf (y)) - s.outputPower) * sl.c500ms;
    const float matchTarget = (sl.match && c.inputPower > 1e-8f && s.outputPower > 1e-8f)
                                  ? std::clamp (std::sqrt (c.inputPower / s.outputPower), 0.1f, 2.0f)
                                  : 1.0f;
    smoothPlain (s.matchGain, matchTarget, sl.c250ms);

    const Lanes v = y * s.matchGain * c.strikeGate;
    const Lanes d = v - lanes.dcIn + 0.9995f * lanes.dcOut;
    lanes.dcIn = v;
    lanes.dcOut = d;
    const Lanes cut = runStage (lanes.lowCut, d, m.gLow, kButterworth, m.aLow).hp;
    Lanes wet = runStage (lanes.highCut, cut, m.gHigh, kButterworth, m.aHigh).lp;

    // WIDTH 1 leaves the channels exactly as they are.
    if (sl.numChannels > 1 && m.widthNow != 1.0f)
    {
        const float mid = 0.5f * (leftOf (wet) + rightOf (wet));
        const float side = 0.5f * (leftOf (wet) - rightOf (wet));
        wet = lanesOf (mid + m.widthNow * side, mid - m.widthNow * side);
    }

    const Lanes level = absOf (wet);
    sl.outputPeak = std::max (std::max (sl.outputPeak, leftOf (level)), rightOf (level));

    // The dry is never cut, pressed, matched, chopped or widened. Above full scale a soft
    // knee keeps the output below 2.
    const Lanes o = (m.dryNow * dry + m.mixNow * wet) * m.outNow2;
    if (! anyLane (absOf (o) > 1.0f))
        return o;
    const auto knee = [] (float e) { return std::abs (e) > 1.0f ? std::copysign (1.0f + std::tanh (std::abs (e) - 1.0f), e) : e; };
    return lanesOf (knee (leftOf (o)), knee (rightOf (o)));
}

} // namespace tolm::vorlanix
