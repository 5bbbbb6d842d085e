/*
 * Condenses the engine's state after a slice into the plain record that the interface copies.
 * publish builds that record locally, has snapshot fill in each blade from the coefficients it
 * last ran with, and formantsOf turn filter coefficients back into frequencies. Lane, clock and
 * level values follow, and the finished record replaces the old one under viewLock.
 */
#include "engine/Engine.h"
#include "engine/Slice.h"
#include "engine/StepClock.h"

#include <algorithm>
#include <cmath>

namespace tolm::vorlanix
{
namespace
{
    // Formant centres back from their prewarped coefficients; 1000 Hz while silent.
    template <typename C>
    void formantsOf (const C& c, double rate, BladeView& v) noexcept
    {
        for (int i = 0; i < 3; ++i)
        {
            // The arctangent undoes a tangent prewarp: a coefficient of 1 at 48000 Hz gives pi/4 *
            // 48000 / pi = 12000 Hz.
            v.formantHz[i] = c.formants ? (float) (std::atan (c.formantG[i]) * rate / 3.14159265358979323846) : 1000.0f;
            v.formantK[i] = c.formantK[i];
            v.formantGain[i] = c.formantGain[i];
        }
    }

    // A blade's snapshot over the last one: only the set of the engine heard more is
    // written, the other set keeps what an earlier publication left.
    void snapshot (BladeView& v, bool glass, const Coef& t, const GlassCoef& g, float cutoff, float keepHz,
                   double rate) noexcept
    {
        v.present = true;
        v.cutoff = cutoff;
        v.keepHz = keepHz;
        v.glass = glass;
        if (glass)
        {
            v.k = g.k2;
            v.lp = g.lp;
            v.bp = g.bp;
            v.hp = g.hp;
            v.resGain = g.resGain;
            v.stages = g.stages;
            v.vowel = g.vowel;
            formantsOf (g, rate, v);
        }
        else
        {
            v.k = t.k;
            v.m0 = t.m0;
            v.m1 = t.m1;
            v.m2 = t.m2;
            v.stages = t.stages;
            v.vowel = t.vowel;
            v.formantLevel = t.formantLevel;
            formantsOf (t, rate, v);
        }
    }
} // namespace

void Engine::publish (const Slice& sl)
{
    auto& s = state;
    const bool glass = s.engineMix >= 0.5f;

    // Starting from the last record keeps the blade fields that snapshot leaves unwritten.
    EngineView v = s.view;
    snapshot (v.coarseView, glass, s.torveCoef[0], s.glassCoef[0], glass ? s.glassCutoff[0] : s.torveCutoff[0],
              sl.keepHz, s.sampleRate);
    if (sl.fineOn)
    {
        snapshot (v.fineView, glass, s.torveCoef[1], s.glassCoef[1], glass ? s.glassCutoff[1] : s.torveCutoff[1],
                  sl.keepHz, s.sampleRate);
    }
    else
    {
        // Must follow the coarse snapshot, since the fine view mirrors this slice's values with
        // only its present flag cleared.
        v.fineView = v.coarseView;
        v.fineView.present = false;
    }

    const auto& lagged = laggedSteps (sl);
    for (int l = 0; l < kNumLanes; ++l)
    {
        v.steps[l] = s.steps[(size_t) l];
        v.laggedSteps[l] = lagged[(size_t) l];
        v.laneLengths[l] = sl.laneLengths[l];
    }
    // The position is one sample past the slice's last, so at a boundary the phase can already
    // read 0 while stepCounter still names the step before.
    v.stepPhase = (float) stepPositionAt (s.position, sl.stepBeats, sl.swing, sl.restartBeats).phase;
    v.strikeTrigger = s.strikeTrigger;
    v.stepCounter = s.stepCounter;
    v.skipped = s.skipped;
    v.strikeGate = s.strikeGate;
    v.followLevel = std::min (3.0f * s.followEnv, 1.0f);
    v.kickOctaves = s.kickOctaves;
    v.inputPeak = s.meters[0];
    v.outputPeak = s.meters[1];
    v.sparksPeak = s.meters[2];
    v.edgePeak = s.meters[3];
    v.frenoFade = s.frenoFade;
    v.spinLevel = sl.spin;
    v.crushLevel = sl.crush;
    v.biteNow = glass ? s.glassNow[0].res : s.torveNow[0].bite;
    // Distance from unity gain either way: 0.4 gives 0.6, 1.5 gives 0.5, and gains above 2 stay at
    // 1.
    v.pressAmount = std::min (std::abs (1.0f - s.pressGain), 1.0f);
    v.stoneIndex = sl.blade.stone;
    v.fineModeIndex = sl.fineMode;
    v.engineMix = s.engineMix;
    v.clockRunning = s.running;
    v.bpm = sl.bpm;

    // Taken only now, so a reader waits for one copy and never sees a half-written record.
    const juce::SpinLock::ScopedLockType hold (viewLock);
    s.view = v;
}

} // namespace tolm::vorlanix
