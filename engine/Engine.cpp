#include "engine/Engine.h"
#include "engine/BladeCoefficients.h"
#include "engine/FineStone.h"
#include "engine/LaneStates.h"
#include "engine/Mixer.h"
#include "engine/Modules.h"
#include "engine/RowValues.h"
#include "engine/Slice.h"
#include "engine/Smoothing.h"
#include "engine/StepClock.h"
#include "engine/WideLanes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tolm::vorlanix
{
namespace
{
    // The slice's constants from the values and the transport, before the clock.
    Slice makeSlice (const ParamValues& values, const Transport& transport, double sampleRate, int n, int ch)
    {
        Slice sl;
        sl.numSamples = n;
        sl.numChannels = ch;
        sl.bpm = (transport.bpm > 1.0 && std::isfinite (transport.bpm)) ? transport.bpm : 120.0;
        sl.numerator = transport.numerator >= 2 ? transport.numerator : 1;

        sl.pedal = rowOn (values, rows::pedalOn);
        sl.stepBeats = getRateBeats (rowWhole (values, rows::rate), sl.numerator);
        sl.restartBeats = sl.pedal ? getRestartBeats (rowWhole (values, rows::restart), sl.numerator) : 0.0;
        sl.swing = rowValue (values, rows::swing);
        sl.direction = rowWhole (values, rows::direction);
        for (int lane = 0; lane < kNumLanes; ++lane)
            sl.laneLengths[lane] = rowWhole (values, rows::laneLength (lane));
        sl.freno = rowOn (values, rows::freno);
        sl.chance = rowValue (values, rows::chance);
        sl.jitterAmount = rowValue (values, rows::jitter);
        sl.shift = rowWhole (values, rows::shift);
        sl.fineLag = rowWhole (values, rows::fineLag);

        auto& b = sl.blade;
        b.sampleRate = sampleRate;
        b.maxF = (float) std::min (0.45 * sampleRate, 20000.0);
        b.stone = rowWhole (values, rows::stone);
        sl.engineTarget = rowOn (values, rows::engine) ? 1.0f : 0.0f;
        sl.sharpTarget = 1.0f / (0.45f * std::pow (9.0f, rowValue (values, rows::sharp)));
        return sl;
    }

    // GLIDE: at 100 % the edge's time constant is one (unswung) step, at 0 it is 1.5 ms;
    // shapes never cross faster than 3 ms.
    void setGlide (Slice& sl, const ParamValues& values, double sampleRate)
    {
        sl.stepSeconds = 60.0 * sl.stepBeats / sl.bpm;
        const double glide = rowValue (values, rows::glide);
        const double tGlide = std::max (sl.stepSeconds * std::pow (glide, 1.5), 0.0015);
        sl.blade.glideCoef = smoothingCoefficient (tGlide, sampleRate);
        sl.blade.shapeCoef = smoothingCoefficient (std::max (tGlide, 0.003), sampleRate);
    }
} // namespace

void Engine::reset (double sampleRate)
{
    // The blade parameters, the smoothed values, the clock position and the view survive:
    // `snap` sets the smoothed values at the next slice.
    const State kept = state;
    state = State {};
    state.sampleRate = sampleRate > 0.0 && std::isfinite (sampleRate) ? sampleRate : 48000.0;

    for (int b = 0; b < 2; ++b)
    {
        state.torveNow[b] = kept.torveNow[b];
        state.torveTarget[b] = kept.torveTarget[b];
        state.glassNow[b] = kept.glassNow[b];
        state.glassTarget[b] = kept.glassTarget[b];
    }
    state.engineMix = kept.engineMix;
    state.position = kept.position;
    state.dryNow = kept.dryNow;
    state.mixNow = kept.mixNow;
    state.outNow = kept.outNow;
    state.outNow2 = kept.outNow2;
    state.coarseNow = kept.coarseNow;
    state.fineNow = kept.fineNow;
    state.sharpNow = kept.sharpNow;
    state.spreadNow = kept.spreadNow;
    state.widthNow = kept.widthNow;
    state.sparksNow = kept.sparksNow;
    state.followNow = kept.followNow;
    state.sparksFade = kept.sparksFade;
    state.keepPitch = kept.keepPitch;
    state.lowCutPitch = kept.lowCutPitch;
    state.highCutPitch = kept.highCutPitch;
    state.view = kept.view;
    for (int m = 0; m < 4; ++m)
        state.meters[m] = kept.meters[m];

    // The parameter table is built here, off the audio path, if nobody has asked yet.
    (void) getParamSpec (0);
}

void Engine::computeTargets (const ParamValues& values, int blade, const LaneSteps& steps)
{
    const int b = blade == 1 ? 1 : 0;
    const float fineOffset = b == 1 ? rowValue (values, rows::fineOffset) : 0.0f;
    computeBladeTargets (values, steps, fineOffset, state.jitter, state.torveTarget[b], state.glassTarget[b]);
}

// The samples of one slice, in the chain's order. Compiled twice: for SSE, which every
// x86-64 processor has, and for AVX2 with FMA where the processor has them (renderWide).
// Both run the same operations in the same order, but the wide path fuses each multiply
// with the add that follows it into one rounding, so the two agree within float rounding.
template <bool wide>
forcedinline void Engine::renderSamples (const ParamValues& values, Slice& sl, LaneStates& lanes,
                                         const float* const* in, float* const* out) noexcept
{
    auto& s = state;
    const int n = sl.numSamples;
    FineRouting routing;
    routing.fineOn = sl.fineOn;
    routing.mode = sl.fineMode;
    // The routing's levels and panning are worked out again only when they move.
    float spreadSet = -1.0f, coarseSet = std::numeric_limits<float>::quiet_NaN(), fineSet = coarseSet;

    const bool stereo = sl.numChannels > 1;

    const auto torve = [] (BladeLanes& b, const Coef& c, Lanes x) __attribute__ ((always_inline)) {
        return runTorve (b, c, x);
    };
    const auto glass = [] (BladeLanes& b, const GlassCoef& c, Lanes x) __attribute__ ((always_inline)) {
        return runGlass (b, c, x);
    };

    // The coefficients of each blade (TORVE coarse, fine, GLASS coarse, fine) are computed
    // again only when what they come from moved. An engine that is not heard stands on
    // its targets once it has taken them, until a step sets new ones.
    HeldCoefficients held[4] {};
    bool onTargets[2] {};

    for (int i = 0; i < n; ++i)
    {
        walk (values, sl, i);
        if (sl.targetsMoved)
        {
            for (auto& h : held)
                h.paramsStand = false;
            onTargets[0] = onTargets[1] = false;
            sl.targetsMoved = false;
        }

        // The ENGINE crossfade ends with a snap once it is within 0.0001 of its target.
        smoothPlain (s.engineMix, sl.engineTarget, sl.c6ms);
        if (std::abs (s.engineMix - sl.engineTarget) <= 0.0001f)
            s.engineMix = sl.engineTarget;
        if (! sl.smoothersStand)
        {
            smoothMixer (s, sl);
            sl.blade.sharpNow = s.sharpNow;
        }

        // A mono buffer's right input is its left one.
        const float x[2] = { in[0][i], in[1][i] };
        float torvePitch = 0.0f, torveBite = 0.0f, glassPitch = 0.0f;
        moduleEnvelopes (sl, x, torvePitch, torveBite, glassPitch);

        // Once every smoother stands after the first sample's step, the others leave them.
        if (i == 0)
        {
            sl.smoothersStand = mixerStands (s, sl) && modulesStand (s, sl);
            sl.gateStands = gateStands (s, sl);
        }

        // An engine that is not heard follows its targets without a glide and keeps its
        // blades silent, so it comes back from silence and from its targets. The fine
        // blade neither glides nor runs while FINE STONE is off.
        const bool torveRuns = s.engineMix < 1.0f;
        const bool glassRuns = s.engineMix > 0.0f;
        if (torveRuns)
        {
            lanes.torveSilent = false;
            onTargets[0] = false;
            for (int b = 0; b < (sl.fineOn ? 2 : 1); ++b)
                held[b].update (s.torveNow[b], s.torveTarget[b], sl.blade, torvePitch, torveBite, sl.blade.sharpNow, [&] () __attribute__ ((always_inline)) {
                    s.torveCutoff[b] = computeTorve (s.torveNow[b], sl.blade, torvePitch, torveBite, s.torveCoef[b]);
                });
        }
        else if (! onTargets[0])
        {
            s.torveNow[0] = s.torveTarget[0];
            s.torveNow[1] = s.torveTarget[1];
            held[0].paramsStand = held[1].paramsStand = false;
            lanes.clear (lanes.torve, lanes.torveCleared, lanes.torveSilent);
            onTargets[0] = true;
        }
        if (glassRuns)
        {
            lanes.glassSilent = false;
            onTargets[1] = false;
            for (int b = 0; b < (sl.fineOn ? 2 : 1); ++b)
                held[2 + b].update (s.glassNow[b], s.glassTarget[b], sl.blade, glassPitch, 0.0f, 0.0f, [&] () __attribute__ ((always_inline)) {
                    s.glassCutoff[b] = computeGlass (s.glassNow[b], sl.blade, glassPitch, s.glassCoef[b]);
                });
        }
        else if (! onTargets[1])
        {
            s.glassNow[0] = s.glassTarget[0];
            s.glassNow[1] = s.glassTarget[1];
            held[2].paramsStand = held[3].paramsStand = false;
            lanes.clear (lanes.glass, lanes.glassCleared, lanes.glassSilent);
            onTargets[1] = true;
        }

        if (i == 0)
        {
            const bool glassSelected = sl.engineTarget >= 0.5f;
            const bool selectedRuns = glassSelected ? glassRuns : torveRuns;
            sl.sparkG = sparkCoefficient (sl, selectedRuns ? (glassSelected ? s.glassCutoff[0] : s.torveCutoff[0]) : 0.0f);
            sl.sparkA = stageFactor (sl.sparkG, 1.41421356f);
        }

        s.inputPower += (0.5f * (x[0] * x[0] + x[1] * x[1]) - s.inputPower) * sl.c500ms;
        sl.inputPeak = std::max ({ sl.inputPeak, std::abs (x[0]), std::abs (x[1]) });

        const Lanes dry = lanesOf (x[0], x[1]);
        Lanes low, high;
        keepSplit (lanes.keep, sl.gKeep, sl.aKeep, dry, low, high);

        Lanes torveIn, glassIn;
        spinInputs (s, sl, high, torveIn, glassIn);

        if (i == 0 || ! sl.smoothersStand)
        {
            if (s.coarseNow != coarseSet)
            {
                routing.coarseGain = s.coarseNow / 0.8f;
                coarseSet = s.coarseNow;
            }
            if (s.fineNow != fineSet)
            {
                routing.fineGain = s.fineNow / 0.8f;
                fineSet = s.fineNow;
            }
            if (s.spreadNow != spreadSet)
            {
                routing.setSpread (s.spreadNow);
                spreadSet = s.spreadNow;
            }
        }

        const Lanes t = torveRuns ? routeBlades (lanes.torve, s.torveCoef[0], s.torveCoef[1], torve, torveIn, stereo, routing)
                                  : Lanes {};
        const Lanes g = glassRuns ? routeBlades (lanes.glass, s.glassCoef[0], s.glassCoef[1], glass, glassIn, stereo, routing)
                                  : Lanes {};

        Lanes w = (1.0f - s.engineMix) * t + s.engineMix * g;
        w = sparksAndCrush (s, sl, lanes, w);

        const Lanes y = mixOut (s, sl, lanes, w, low, dry);
        out[0][i] = leftOf (y);
        if (stereo)
            out[1][i] = rightOf (y);
    }
}

void Engine::renderSse (const ParamValues& values, Slice& sl, LaneStates& lanes, const float* const* in,
                        float* const* out) noexcept
{
    renderSamples<false> (values, sl, lanes, in, out);
}

#if TOLM_WIDE_LANES
__attribute__ ((target ("avx2,fma"))) void Engine::renderWide (const ParamValues& values, Slice& sl, LaneStates& lanes,
                                                           const float* const* in, float* const* out) noexcept
{
    renderSamples<true> (values, sl, lanes, in, out);
}
#else
void Engine::renderWide (const ParamValues& values, Slice& sl, LaneStates& lanes, const float* const* in,
                         float* const* out) noexcept
{
    renderSamples<false> (values, sl, lanes, in, out);
}
#endif

void Engine::process (const ParamValues& values, juce::AudioBuffer<float>& buffer, const Transport& transport)
{
    const int n = buffer.getNumSamples();
    const int ch = std::min (buffer.getNumChannels(), 2);
    if (n <= 0 || ch <= 0)
        return;

    auto& s = state;
    Slice sl = makeSlice (values, transport, s.sampleRate, n, ch);
    startClock (buffer, transport, sl);
    setGlide (sl, values, s.sampleRate);
    setMixerConstants (sl, values, s.sampleRate);
    setModuleConstants (sl, values, s);

    computeTargets (values, 0, s.steps);
    computeTargets (values, 1, laggedSteps (sl));

    if (s.snap)
        snapToTargets (sl);

    const float* in[2] = { buffer.getReadPointer (0), buffer.getReadPointer (ch > 1 ? 1 : 0) };
    float* out[2] = { buffer.getWritePointer (0), buffer.getWritePointer (ch > 1 ? 1 : 0) };

    LaneStates lanes;
    lanes.load (s, ch);
    if (wideLanesInUse())
        renderWide (values, sl, lanes, in, out);
    else
        renderSse (values, sl, lanes, in, out);

    lanes.store (s, ch, sl.fineOn && sl.fineMode == fineStereo);

    recoverIfNotFinite (buffer, ch);

    static constexpr float decay[4] = { 0.85f, 0.85f, 0.8f, 0.85f };
    const float peaks[4] = { sl.inputPeak, sl.outputPeak, sl.sparksPeak, sl.edgePeak };
    for (int m = 0; m < 4; ++m)
        s.meters[m] = std::max (s.meters[m] * decay[m], peaks[m]);

    publish (sl);
}

void Engine::snapToTargets (const Slice& sl)
{
    auto& s = state;
    for (int b = 0; b < 2; ++b)
    {
        s.torveNow[b] = s.torveTarget[b];
        s.glassNow[b] = s.glassTarget[b];
    }
    s.engineMix = sl.engineTarget;
    s.dryNow = sl.dryTarget;
    s.mixNow = sl.mixTarget;
    s.outNow = s.outNow2 = sl.outTarget;
    s.coarseNow = sl.coarseTarget;
    s.fineNow = sl.fineTarget;
    s.sharpNow = sl.sharpTarget;
    s.spreadNow = sl.spreadTarget;
    s.widthNow = sl.widthTarget;
    s.sparksNow = sl.sparksTarget;
    s.followNow = sl.followTarget;
    s.sparksFade = sl.sparksOn ? 1.0f : 0.0f;
    s.keepPitch = sl.keepTarget;
    s.lowCutPitch = sl.lowCutTarget;
    s.highCutPitch = sl.highCutTarget;
    s.snap = false;
}

} // namespace tolm::vorlanix
