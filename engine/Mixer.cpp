/*
 * Prepares the mixer's targets and coefficients for a slice, then moves the smoothed values
 * towards them one sample at a time. setMixerConstants comes first and reads the blade constants
 * already in the slice; smoothMixer then steps the values, and mixerStands tells when further
 * steps would change nothing. The smoothed values live in Engine::State, while the targets and the
 * filter coefficients live in Slice. Filter frequencies are smoothed as log2 pitches and turned
 * into coefficients only while they move.
 */
#include "engine/Mixer.h"
#include "engine/RowValues.h"
#include "engine/Smoothing.h"

#include <algorithm>
#include <cmath>

namespace tolm::vorlanix
{
namespace
{
    constexpr double pi = 3.14159265358979323846;

    // The tangent grows without bound towards half the sample rate, so callers limit hz to maxF
    // first. A quarter of the rate, 12000 Hz at 48000, gives 1.
    float prewarp (float hz, double rate) noexcept { return (float) std::tan (pi * hz / rate); }

    // A pitch (log2 Hz) smoothed towards its target; its coefficient costs a tan only
    // while it moves.
    void movePitch (float& pitch, float target, float gTarget, float& g, float& a, const Slice& sl) noexcept
    {
        smoothSnapping (pitch, target, sl.c20ms);
        // On arrival the precomputed gTarget is taken rather than a value worked back through
        // exp2, which could differ in its last bits; g then equals gTarget exactly, as smoothPitch
        // and mixerStands test.
        const float moved = pitch == target ? gTarget : prewarp (std::min (std::exp2 (pitch), sl.blade.maxF), sl.blade.sampleRate);
        if (moved != g)
        {
            g = moved;
            a = stageFactor (g, kButterworth);
        }
    }

    // A pitch that stands on its target with its coefficient costs a comparison.
    inline void smoothPitch (float& pitch, float target, float gTarget, float& g, float& a, const Slice& sl) noexcept
    {
        if (pitch == target && g == gTarget)
            pitch = target;
        else
            movePitch (pitch, target, gTarget, g, a, sl);
    }
} // namespace

void setMixerConstants (Slice& sl, const ParamValues& values, double rate, SliceCache& cache)
{
    const float maxF = sl.blade.maxF;
    // The lower limit keeps the logarithm finite for a frequency of 0. The coefficient targets
    // below use the same limits, so pitch and coefficient describe one frequency.
    const auto pitchOf = [maxF] (float hz) { return std::log2 (std::clamp (hz, 10.0f, maxF)); };

    sl.keepHz = rowValue (values, rows::keep);
    sl.keepTarget = pitchOf (sl.keepHz);
    sl.lowCutTarget = pitchOf (rowValue (values, rows::lowCut));
    sl.highCutTarget = pitchOf (rowValue (values, rows::highCut));
    sl.gKeepTarget = keptValue (cache.keep, std::clamp (sl.keepHz, 10.0f, maxF), rate, prewarp);
    sl.gLowTarget = keptValue (cache.lowCut, std::clamp (rowValue (values, rows::lowCut), 10.0f, maxF), rate, prewarp);
    sl.gHighTarget = keptValue (cache.highCut, std::clamp (rowValue (values, rows::highCut), 10.0f, maxF), rate, prewarp);

    const float out = rowValue (values, rows::output);
    // Below -100 dB the gain is exactly 0; otherwise -20 dB gives 0.1 and 0 dB gives 1.
    sl.outTarget = out < -100.0f ? 0.0f : std::pow (10.0f, out / 20.0f);
    const float mix = rowValue (values, rows::mix);
    sl.mixTarget = mix;
    // With DRY on, a mix of 0.3 leaves 0.7 of the dry; with it off the dry goes to 0 and the wet
    // level stays at 0.3.
    sl.dryTarget = rowOn (values, rows::dryOn) ? 1.0f - mix : 0.0f;
    sl.widthTarget = rowValue (values, rows::width);
    sl.press = rowValue (values, rows::press);
    // The square makes low settings gentle: 0.5 gives an exponent of 0.2, 1 gives 0.8.
    sl.pressExponent = 0.8f * sl.press * sl.press;
    sl.match = rowOn (values, rows::match);

    // The order must match `seconds` below, since the two lists are paired by index.
    float* const coefficients[SliceCache::kSmoothers] = { &sl.c2ms,  &sl.c2_5ms, &sl.c3ms,   &sl.c6ms,
                                                          &sl.c10ms, &sl.c20ms,  &sl.c50ms,  &sl.c70ms,
                                                          &sl.c250ms, &sl.c300ms, &sl.c500ms };
    if (cache.smootherRate != rate)
    {
        static constexpr double seconds[SliceCache::kSmoothers] = { 0.002, 0.0025, 0.003, 0.006, 0.010, 0.020,
                                                                    0.050, 0.070, 0.250, 0.300, 0.500 };
        for (int k = 0; k < SliceCache::kSmoothers; ++k)
            cache.smoothers[k] = smoothingCoefficient (seconds[k], rate);
        cache.smootherRate = rate;
    }
    // Copied on every call, also when the rate has not changed, because the slice needs its
    // coefficients either way.
    for (int k = 0; k < SliceCache::kSmoothers; ++k)
        *coefficients[k] = cache.smoothers[k];
}

void smoothMixer (Engine::State& s, Slice& sl)
{
    smoothSnapping (s.sharpNow, sl.sharpTarget, sl.c20ms);
    smoothSnapping (s.widthNow, sl.widthTarget, sl.c20ms);
    smoothSnapping (s.outNow, sl.outTarget, sl.c20ms);
    // The second stage follows the first one's value from this same sample, so a jump of OUT
    // starts smoothly as well as ending so.
    smoothSnapping (s.outNow2, s.outNow, sl.c20ms);
    smoothPitch (s.keepPitch, sl.keepTarget, sl.gKeepTarget, sl.gKeep, sl.aKeep, sl);
    smoothPitch (s.lowCutPitch, sl.lowCutTarget, sl.gLowTarget, sl.gLow, sl.aLow, sl);
    smoothPitch (s.highCutPitch, sl.highCutTarget, sl.gHighTarget, sl.gHigh, sl.aHigh, sl);
    smoothPlain (s.dryNow, sl.dryTarget, sl.c20ms);
    smoothPlain (s.mixNow, sl.mixTarget, sl.c20ms);
}

// The coefficients are compared besides the pitches, because a pitch can already be on its target
// while the slice's g has yet to be set by a first step. outNow2 is held against outNow, the value
// it follows.
bool mixerStands (const Engine::State& s, const Slice& sl) noexcept
{
    return snappingStands (s.sharpNow, sl.sharpTarget) && snappingStands (s.widthNow, sl.widthTarget)
           && snappingStands (s.outNow, sl.outTarget) && snappingStands (s.outNow2, s.outNow)
           && snappingStands (s.keepPitch, sl.keepTarget) && sl.gKeep == sl.gKeepTarget
           && snappingStands (s.lowCutPitch, sl.lowCutTarget) && sl.gLow == sl.gLowTarget
           && snappingStands (s.highCutPitch, sl.highCutTarget) && sl.gHigh == sl.gHighTarget
           && plainStands (s.dryNow, sl.dryTarget, sl.c20ms) && plainStands (s.mixNow, sl.mixTarget, sl.c20ms);
}

} // namespace tolm::vorlanix
