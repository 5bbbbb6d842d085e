#include "engine/Engine.h"
#include "engine/BladeCoefficients.h"
#include "engine/FineStone.h"
#include "engine/LaneStates.h"
#include "engine/Mixer.h"
#include "engine/ModuleEnvelopes.h"
#include "engine/Modules.h"
#include "engine/RowValues.h"
#include "engine/SampleControl.h"
#include "engine/Slice.h"
#include "engine/Smoothing.h"
#include "engine/StepClock.h"
#include "engine/WideLanes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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
        sl.sampleStep = 1.0 / sampleRate;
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
        sl.blade.setGlide (smoothingCoefficient (tGlide, sampleRate),
                           smoothingCoefficient (std::max (tGlide, 0.003), sampleRate));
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

    // The parameter table and the rows' ranges are built here, off the audio path, if
    // nobody has asked yet.
    (void) getParamSpec (0);
    (void) detail::rowRanges();
}

void Engine::computeTargets (const ParamValues& values, int blade, const LaneSteps& steps)
{
    const int b = blade == 1 ? 1 : 0;
    if (state.cache.targetsStand (b, steps, state.jitter))
        return;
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
    const bool stereo = sl.numChannels > 1;
    const int blades = sl.fineOn ? 2 : 1;

    FineRouting routing;
    routing.fineOn = sl.fineOn;
    routing.mode = sl.fineMode;
    // The routing's levels and panning are worked out again only when they move.
    float spreadSet = -1.0f, coarseSet = std::numeric_limits<float>::quiet_NaN(), fineSet = coarseSet;

    // Each blade's glide (TORVE coarse, fine, GLASS coarse, fine). An engine that is not
    // heard stands on its targets once it has taken them, until a step sets new ones.
    BladeGlide glides[4] {};
    bool onTargets[2] {};

    // A stretch of the slice at a time: first everything that does not hear the signal,
    // sample by sample, then the blade coefficients of the stretch four samples side by
    // side, then the signal.
    constexpr int stretch = BladeBlock::kFrames;
    SampleControl controls[stretch];
    TorveBlock torveBlocks[2];
    GlassBlock glassBlocks[2];

    // Keeps a blade's parameters (glided into block.params[f] as they are, or copied
    // there) and its extra pitch, bite and damping at frame f of its block, and marks the
    // frame when any of them moved: its coefficients are worked out up to the last such
    // frame.
    const auto keep = [] (BladeBlock& block, int f, bool moved, float e, float eb, float sharp)
        __attribute__ ((always_inline)) {
        block.e[f] = e;
        block.eb[f] = eb;
        block.sharp[f] = sharp;
        if (f == 0 || moved || e != block.e[f - 1] || eb != block.eb[f - 1] || sharp != block.sharp[f - 1])
            block.last = f;
    };

    // The parameters each blade ran with at its engine's last running sample in the slice,
    // for the blades' records in the state, worked out once after the last stretch.
    struct TorveRecord
    {
        TorveParams at;
        float e = 0.0f, eb = 0.0f, sharp = 0.0f;
        bool kept = false;
    } torveRecords[2];
    struct GlassRecord
    {
        GlassParams at;
        float e = 0.0f;
        bool kept = false;
    } glassRecords[2];

    // Once a sample leaves the walk, every smoother and the ENGINE crossfade standing
    // (`steady`), they stand for the rest of the slice: each later sample only moves the
    // envelopes, what hears the input and the running engine's glides. Once FOLLOW's pitch
    // and the STRIKE gate stand too (`settled`), the envelopes are left out, and once the
    // glides stand (`still`), only what hears the input moves.
    bool steady = false, settled = false, still = false;
    float torvePitch = 0.0f, torveBite = 0.0f, glassPitch = 0.0f;
    const double sampleStep = sl.sampleStep;
    const auto hearInput = [&] (const float (&x)[2]) __attribute__ ((always_inline)) {
        s.inputPower += (0.5f * (x[0] * x[0] + x[1] * x[1]) - s.inputPower) * sl.c500ms;
        sl.inputPeak = std::max ({ sl.inputPeak, std::abs (x[0]), std::abs (x[1]) });
    };
    // A standing blade's parameters and extra values from frame `from` of its block, as
    // `keep` would leave them: they move nowhere, so only the frames its coefficients are
    // worked out for are written (see the padding below). A stretch that stands from its
    // first frame keeps the coefficients the stretch before it ended with.
    const auto standing = [] (auto& block, int from, int count, const void* now, std::size_t size, float e, float eb,
                              float sharp) __attribute__ ((always_inline)) {
        if (from == 0)
        {
            copySample (block.runs, block.last, 0);
            block.last = 0;
        }
        for (int f = from; f < count && f <= (block.last | 3); ++f)
        {
            std::memcpy (block.params[f], now, size);
            block.e[f] = e;
            block.eb[f] = eb;
            block.sharp[f] = sharp;
        }
    };

    for (int start = 0; start < n; start += stretch)
    {
        const int count = std::min (stretch, n - start);
        const bool coefficientsKept = still;
        bool torveRan = false, glassRan = false;
        int torveLast = -1, glassLast = -1;

        // A steady frame: what hears the input (the walk's strike time with it), FOLLOW's and
        // STRIKE's envelopes unless they stand, and the controls of the one engine that runs.
        const auto steadyFrame = [&] (int f, bool torveRuns, bool enveloped) __attribute__ ((always_inline)) {
            const int i = start + f;
            s.sinceStrike += sampleStep;
            const float x[2] = { in[0][i], in[1][i] };
            if (enveloped)
                moduleEnvelopes (sl, x, torvePitch, torveBite, glassPitch);
            else
                followInput (s, sl, x);
            hearInput (x);
            auto& c = controls[f];
            c.engineMix = s.engineMix;
            c.strikeGate = s.strikeGate;
            c.inputPower = s.inputPower;
            c.torveRuns = torveRuns;
            c.glassRuns = ! torveRuns;
        };
        // The stretch's frames from `from` on, once everything stands: the one engine that
        // runs stands on its parameters.
        const auto standFrom = [&] (int from) __attribute__ ((always_inline)) {
            const bool torveRuns = s.engineMix < 1.0f;
            for (int f = from; f < count; ++f)
                steadyFrame (f, torveRuns, false);
            for (int b = 0; b < blades; ++b)
            {
                if (torveRuns)
                    standing (torveBlocks[b], from, count, &s.torveNow[b], sizeof s.torveNow[b], torvePitch, torveBite,
                              sl.blade.sharpNow);
                else
                    standing (glassBlocks[b], from, count, &s.glassNow[b], sizeof s.glassNow[b], glassPitch, 0.0f, 0.0f);
            }
            (torveRuns ? torveRan : glassRan) = true;
            (torveRuns ? torveLast : glassLast) = count - 1;
        };
        // The stretch's frames from `from` on, once steady: the running engine's blades glide,
        // with the envelopes' extra pitch and bite until they settle, and until they stand.
        const auto glideFrom = [&] (int from, bool enveloped) __attribute__ ((always_inline)) {
            const bool torveRuns = s.engineMix < 1.0f;
            const int running = torveRuns ? 0 : 2;
            for (int f = from; f < count; ++f)
            {
                steadyFrame (f, torveRuns, enveloped);
                for (int b = 0; b < blades; ++b)
                {
                    if (torveRuns)
                    {
                        auto& block = torveBlocks[b];
                        const bool moved = glides[b].step (s.torveNow[b], s.torveTarget[b], sl.blade, block.params[f]);
                        keep (block, f, moved, torvePitch, torveBite, sl.blade.sharpNow);
                    }
                    else
                    {
                        auto& block = glassBlocks[b];
                        const bool moved = glides[2 + b].step (s.glassNow[b], s.glassTarget[b], sl.blade, block.params[f]);
                        keep (block, f, moved, glassPitch, 0.0f, 0.0f);
                    }
                }
                (torveRuns ? torveRan : glassRan) = true;
                (torveRuns ? torveLast : glassLast) = f;
                if (! enveloped && glides[running].stands && (blades == 1 || glides[running + 1].stands))
                {
                    still = true;
                    standFrom (f + 1);
                    return;
                }
            }
        };
        // An engine that stands silent on its target cannot run within the stretch.
        const bool torveMayRun = ! (s.engineMix == 1.0f && sl.engineTarget == 1.0f);
        const bool glassMayRun = ! (s.engineMix == 0.0f && sl.engineTarget == 0.0f);

        for (int f = 0; f < count; ++f)
        {
            const int i = start + f;
            auto& c = controls[f];
            if (still)
            {
                standFrom (f);
                break;
            }
            if (steady)
            {
                glideFrom (f, ! settled);
                break;
            }
            // A standing walk only counts the time since the strike, here rather than in a call.
            if (i > 0 && sl.walkStands)
                s.sinceStrike += sampleStep;
            else
                walk (values, sl, i);
            if (sl.targetsMoved)
            {
                for (auto& g : glides)
                    g.stands = false;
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
            c.torveRuns = s.engineMix < 1.0f;
            c.glassRuns = s.engineMix > 0.0f;
            if (! c.torveRuns && ! onTargets[0])
            {
                s.torveNow[0] = s.torveTarget[0];
                s.torveNow[1] = s.torveTarget[1];
                glides[0].stands = glides[1].stands = false;
                onTargets[0] = true;
            }
            if (! c.glassRuns && ! onTargets[1])
            {
                s.glassNow[0] = s.glassTarget[0];
                s.glassNow[1] = s.glassTarget[1];
                glides[2].stands = glides[3].stands = false;
                onTargets[1] = true;
            }
            for (int b = 0; b < blades; ++b)
            {
                if (torveMayRun)
                {
                    float* params = torveBlocks[b].params[f];
                    const bool moved = c.torveRuns ? glides[b].step (s.torveNow[b], s.torveTarget[b], sl.blade, params)
                                                   : (std::memcpy (params, &s.torveNow[b], sizeof s.torveNow[b]), true);
                    keep (torveBlocks[b], f, moved, torvePitch, torveBite, sl.blade.sharpNow);
                }
                if (glassMayRun)
                {
                    float* params = glassBlocks[b].params[f];
                    const bool moved = c.glassRuns ? glides[2 + b].step (s.glassNow[b], s.glassTarget[b], sl.blade, params)
                                                   : (std::memcpy (params, &s.glassNow[b], sizeof s.glassNow[b]), true);
                    keep (glassBlocks[b], f, moved, glassPitch, 0.0f, 0.0f);
                }
            }
            if (c.torveRuns)
            {
                onTargets[0] = false;
                torveRan = true;
                torveLast = f;
            }
            if (c.glassRuns)
            {
                onTargets[1] = false;
                glassRan = true;
                glassLast = f;
            }

            hearInput (x);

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

            c.engineMix = s.engineMix;
            c.strikeGate = s.strikeGate;
            c.inputPower = s.inputPower;
            // While the smoothers stand the stretch's first frame holds theirs for all.
            if (f == 0 || ! sl.smoothersStand)
            {
                auto& m = c.smoothed;
                m.sparksFade = s.sparksFade;
                m.sparksNow = s.sparksNow;
                m.widthNow = s.widthNow;
                m.dryNow = s.dryNow;
                m.mixNow = s.mixNow;
                m.outNow2 = s.outNow2;
                m.gKeep = sl.gKeep;
                m.aKeep = sl.aKeep;
                m.gLow = sl.gLow;
                m.aLow = sl.aLow;
                m.gHigh = sl.gHigh;
                m.aHigh = sl.aHigh;
                m.routing = routing;
            }

            // The walk stands only after the slice's first sample.
            const int running = c.torveRuns ? 0 : 2;
            steady = sl.walkStands && sl.smoothersStand && s.engineMix == sl.engineTarget;
            settled = steady && sl.gateStands && s.followNow == 0.0f;
            still = settled && glides[running].stands && (blades == 1 || glides[running + 1].stands);
        }

        // The coefficients of the stretch; the frames after the last whole four repeat the
        // stretch's last one. What each blade ran with at the engine's last running sample
        // is kept for its record.
        // Every frame after a block's last moved one holds what that one holds.
        const auto pad = [count] (BladeBlock& block) __attribute__ ((always_inline)) {
            const int held = std::min (count - 1, block.last);
            for (int f = count; f < ((count + 3) & ~3); ++f)
            {
                std::memcpy (block.params[f], block.params[held], sizeof block.params[f]);
                block.e[f] = block.e[held];
                block.eb[f] = block.eb[held];
                block.sharp[f] = block.sharp[held];
            }
        };
        for (int b = 0; b < blades; ++b)
        {
            if (torveRan)
            {
                auto& block = torveBlocks[b];
                pad (block);
                if (! coefficientsKept)
                    computeTorveBlock (block, sl.blade);
                auto& r = torveRecords[b];
                const int at = std::min (torveLast, block.last);
                std::memcpy (&r.at, block.params[at], sizeof r.at);
                r.e = block.e[at];
                r.eb = block.eb[at];
                r.sharp = block.sharp[at];
                r.kept = true;
            }
            if (glassRan)
            {
                auto& block = glassBlocks[b];
                pad (block);
                if (! coefficientsKept)
                    computeGlassBlock (block, sl.blade);
                auto& r = glassRecords[b];
                const int at = std::min (glassLast, block.last);
                std::memcpy (&r.at, block.params[at], sizeof r.at);
                r.e = block.e[at];
                r.kept = true;
            }
        }

        if (start == 0 && sl.first > 0 && s.heldSparkG > 0.0f)
        {
            sl.sparkG = s.heldSparkG;
            sl.sparkA = s.heldSparkA;
        }
        else if (start == 0)
        {
            const bool glassSelected = sl.engineTarget >= 0.5f;
            const bool selectedRuns = glassSelected ? controls[0].glassRuns : controls[0].torveRuns;
            const float cutoff = ! selectedRuns ? 0.0f : glassSelected ? glassBlocks[0].at (0).fc : torveBlocks[0].at (0).fc;
            sl.sparkG = sparkCoefficient (sl, cutoff, s.cache.spark);
            sl.sparkA = stageFactor (sl.sparkG, 1.41421356f);
            s.heldSparkG = sl.sparkG;
            s.heldSparkA = sl.sparkA;
        }

        const auto torve = [] (BladeLanes& b, const TorveRun& c, Lanes x) __attribute__ ((always_inline)) {
            return runTorve (b, c, x);
        };
        const auto glass = [] (BladeLanes& b, const GlassRun& c, Lanes x) __attribute__ ((always_inline)) {
            return runGlass (b, c, x);
        };
        // The signal of the stretch in four steps, each of which hears only the one before
        // it: KEEP's split with SPIN and HEAT, each engine's coarse blade, each engine's fine
        // blade with the routing, then the exciter and CRUSH. Each pass of the loop takes
        // each step one frame further than the step after it, so the four chains of one pass
        // do not wait on each other and the processor overlaps them; every step still runs
        // its own frames in order, with the same operations.
        Lanes edged[stretch], lows[stretch], torveIn[stretch], glassIn[stretch], fromTorveCoarse[stretch],
            fromGlassCoarse[stretch], torveOut[stretch], glassOut[stretch];
        const int fine = blades - 1;
        // While the smoothers stand every frame reads frame 0's values.
        const int smoothedFrames = sl.smoothersStand ? 0 : ~0;
        const auto smoothedAt = [&] (int f) __attribute__ ((always_inline)) -> const SampleControl::Smoothed& {
            return controls[f & smoothedFrames].smoothed;
        };
        const auto split = [&] (int f) __attribute__ ((always_inline)) {
            const int i = start + f;
            const auto& m = smoothedAt (f);
            const Lanes dry = lanesOf (in[0][i], in[1][i]);
            Lanes high;
            keepSplit (lanes.keep, m.gKeep, m.aKeep, dry, lows[f], high);
            spinInputs (s, sl, controls[f], m, high, torveIn[f], glassIn[f]);
        };
        const auto coarse = [&] (int f) __attribute__ ((always_inline)) {
            const auto& c = controls[f];
            const auto& r = smoothedAt (f).routing;
            fromTorveCoarse[f] = coarseBlade (lanes.torve, lanes.torveSilent, lanes.torveCleared, torveBlocks[0], f, torve,
                                          c.torveRuns, r, torveIn[f]);
            fromGlassCoarse[f] = coarseBlade (lanes.glass, lanes.glassSilent, lanes.glassCleared, glassBlocks[0], f, glass,
                                          c.glassRuns, r, glassIn[f]);
        };
        const auto fineAndRoute = [&] (int f) __attribute__ ((always_inline)) {
            const auto& c = controls[f];
            const auto& r = smoothedAt (f).routing;
            torveOut[f] = fineBlade (lanes.torve, lanes.torveSilent, lanes.torveCleared, torveBlocks[fine], f, torve,
                                     c.torveRuns, r, fromTorveCoarse[f], torveIn[f], stereo);
            glassOut[f] = fineBlade (lanes.glass, lanes.glassSilent, lanes.glassCleared, glassBlocks[fine], f, glass,
                                     c.glassRuns, r, fromGlassCoarse[f], glassIn[f], stereo);
        };
        const auto sparks = [&] (int f) __attribute__ ((always_inline)) {
            const float mix = controls[f].engineMix;
            const Lanes w = (1.0f - mix) * torveOut[f] + mix * glassOut[f];
            edged[f] = sparksAndCrush (s, sl, smoothedAt (f), lanes, w);
        };
        for (int k = 0; k < count + 3; ++k)
        {
            if (k >= 3)
                sparks (k - 3);
            if (k >= 2 && k - 2 < count)
                fineAndRoute (k - 2);
            if (k >= 1 && k - 1 < count)
                coarse (k - 1);
            if (k < count)
                split (k);
        }

        // The mixer feeds nothing back into the loops above, so it runs over the stretch
        // after them: short loops whose samples the processor can overlap, where one long one
        // leaves each sample to wait for the last.
        mixStretch<stretch> (s, sl, controls, lanes, edged, lows, in, out, start, count);
    }

    for (int b = 0; b < blades; ++b)
    {
        if (const auto& r = torveRecords[b]; r.kept)
        {
            BladeContext ctx = sl.blade;
            ctx.sharpNow = r.sharp;
            s.torveCutoff[b] = computeTorve (r.at, ctx, r.e, r.eb, s.torveCoef[b]);
        }
        if (const auto& r = glassRecords[b]; r.kept)
            s.glassCutoff[b] = computeGlass (r.at, sl.blade, r.e, s.glassCoef[b]);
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
    setMixerConstants (sl, values, s.sampleRate, s.cache);
    setModuleConstants (sl, values, s);

    s.cache.noteValues (values);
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
