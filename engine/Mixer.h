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
#include <cstring>

namespace tolm::vorlanix
{

// THE MIXER, as Engine::process runs it.

// Targets and coefficients of the mixer's rows and of every smoother of a slice.
void setMixerConstants (Slice& slice, const ParamValues& values, double sampleRate, SliceCache& cache);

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

// From the edged signal to the output, over a stretch of `count` samples from `start`:
// PRESS and the return of the band below KEEP, MATCH, the STRIKE gate, DC blocking, LOW
// CUT, HIGH CUT, WIDTH, then dry and wet by MIX and DRY, OUT and the soft knee. `edged`
// and `low` hold the stretch's signal, `in` the input as the slice received it (the dry),
// `controls` each sample's control values (frame 0's smoothed values for all while the
// smoothers stand). PRESS's power and MATCH's square root hear nothing of the gains they
// set before the next sample, so they are worked out four samples side by side between
// the loops that follow the levels.
template <std::size_t maxCount>
forcedinline void mixStretch (Engine::State& s, Slice& sl, const SampleControl* controls, LaneStates& lanes,
                              const Lanes* edged, const Lanes* low, const float* const* in, float* const* out,
                              int start, int count) noexcept
{
    constexpr std::size_t padded = (maxCount + 3) & ~std::size_t { 3 };
    alignas (16) float ratio[padded], gain[padded];
    bool on[maxCount];
    // The frames after the stretch's last whole four take a harmless ratio.
    for (int f = count; f < ((count + 3) & ~3); ++f)
        ratio[f] = 1.0f;

    // PRESS: the edge's peak against its slow level, never more than 6 dB either way. Its
    // levels follow the edge while it is off too; the ratios are worked out only while on.
    const bool pressing = sl.press > 0.0f;
    for (int f = 0; f < count; ++f)
    {
        const Lanes size = absOf (edged[f]);
        const float peak = std::max (leftOf (size), rightOf (size));
        sl.edgePeak = std::max (sl.edgePeak, peak);
        s.pressPeak += (peak - s.pressPeak) * selectLess (s.pressPeak, peak, sl.c2ms, sl.c70ms);
        s.pressSlow += (peak - s.pressSlow) * sl.c300ms;
        on[f] = s.pressSlow > 0.0001f;
        if (pressing)
            ratio[f] = (s.pressSlow + 0.00001f) / (s.pressPeak + 0.00001f);
    }
    if (pressing)
        for (int f = 0; f < count; f += 4)
        {
            Lanes r;
            std::memcpy (&r, ratio + f, sizeof r);
            const Lanes g = clampOf (powOf (r, lanesOf (sl.pressExponent)), 0.5f, 2.0f);
            std::memcpy (gain + f, &g, sizeof g);
        }

    // The band below KEEP comes back here, untouched by the edge and by PRESS. MATCH:
    // about as loud as the input, lifted by 6 dB at most, lowered by 20 dB at most.
    // A gain that rests on 1 while its module is off stays there, bit for bit.
    const bool pressRests = ! pressing && plainStands (s.pressGain, 1.0f, sl.c3ms);
    const bool matchRests = ! sl.match && plainStands (s.matchGain, 1.0f, sl.c250ms);
    Lanes y[maxCount];
    for (int f = 0; f < count; ++f)
    {
        if (! pressRests)
            smoothPlain (s.pressGain, pressing && on[f] ? gain[f] : 1.0f, sl.c3ms);
        y[f] = edged[f] * s.pressGain + low[f];
        const Lanes v = y[f];
        s.outputPower += (0.5f * (leftOf (v) * leftOf (v) + rightOf (v) * rightOf (v)) - s.outputPower) * sl.c500ms;
        const float inputPower = controls[f].inputPower;
        on[f] = inputPower > 1e-8f && s.outputPower > 1e-8f;
        if (sl.match)
            ratio[f] = on[f] ? inputPower / s.outputPower : 1.0f;
    }
    if (sl.match)
        for (int f = 0; f < count; f += 4)
        {
            Lanes r;
            std::memcpy (&r, ratio + f, sizeof r);
#if defined(__SSE__)
            r = _mm_sqrt_ps (r);
#else
            for (int k = 0; k < 4; ++k)
                r[k] = std::sqrt (r[k]);
#endif
            const Lanes g = clampOf (r, 0.1f, 2.0f);
            std::memcpy (gain + f, &g, sizeof g);
        }

    // The output's stores may alias any float, so the states the samples carry from one to
    // the next are held in locals for the stretch and written back after it.
    const bool stereo = sl.numChannels > 1;
    float matchGain = s.matchGain, outputPeak = sl.outputPeak;
    Lanes dcIn = lanes.dcIn, dcOut = lanes.dcOut;
    Lanes lowCut[2] = { lanes.lowCut[0], lanes.lowCut[1] }, highCut[2] = { lanes.highCut[0], lanes.highCut[1] };
    const auto finish = [&] (int f, const SampleControl::Smoothed& m) __attribute__ ((always_inline)) {
        if (! matchRests)
            smoothPlain (matchGain, sl.match && on[f] ? gain[f] : 1.0f, sl.c250ms);

        const Lanes v = y[f] * matchGain * controls[f].strikeGate;
        const Lanes d = v - dcIn + 0.9995f * dcOut;
        dcIn = v;
        dcOut = d;
        const Lanes cut = runStage (lowCut, d, m.gLow, kButterworth, m.aLow).hp;
        Lanes wet = runStage (highCut, cut, m.gHigh, kButterworth, m.aHigh).lp;

        // WIDTH 1 leaves the channels exactly as they are.
        if (stereo && m.widthNow != 1.0f)
        {
            const float mid = 0.5f * (leftOf (wet) + rightOf (wet));
            const float side = 0.5f * (leftOf (wet) - rightOf (wet));
            wet = lanesOf (mid + m.widthNow * side, mid - m.widthNow * side);
        }

        const Lanes level = absOf (wet);
        outputPeak = std::max (std::max (outputPeak, leftOf (level)), rightOf (level));

        // The dry is never cut, pressed, matched, chopped or widened. Above full scale a
        // soft knee keeps the output below 2.
        const int i = start + f;
        Lanes o = (m.dryNow * lanesOf (in[0][i], in[1][i]) + m.mixNow * wet) * m.outNow2;
        if (anyLane (absOf (o) > 1.0f))
        {
            const auto knee = [] (float e) {
                return std::abs (e) > 1.0f ? std::copysign (1.0f + std::tanh (std::abs (e) - 1.0f), e) : e;
            };
            o = lanesOf (knee (leftOf (o)), knee (rightOf (o)));
        }
        out[0][i] = leftOf (o);
        if (stereo)
            out[1][i] = rightOf (o);
    };
    // While the smoothers stand every sample takes frame 0's values, held here as well.
    if (sl.smoothersStand)
    {
        const SampleControl::Smoothed held = controls[0].smoothed;
        for (int f = 0; f < count; ++f)
            finish (f, held);
    }
    else
    {
        for (int f = 0; f < count; ++f)
            finish (f, controls[f].smoothed);
    }
    s.matchGain = matchGain;
    sl.outputPeak = outputPeak;
    lanes.dcIn = dcIn;
    lanes.dcOut = dcOut;
    for (int k = 0; k < 2; ++k)
    {
        lanes.lowCut[k] = lowCut[k];
        lanes.highCut[k] = highCut[k];
    }
}

} // namespace tolm::vorlanix
