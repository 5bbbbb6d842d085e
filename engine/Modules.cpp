/*
 * Turns the parameter rows of FOLLOW, FINE STONE, SPARKS and STRIKE into the numbers that the
 * per-sample code reads from a slice, and tells when their smoothing has come to rest.
 * setModuleConstants also reads and updates the engine state, so its result depends on what the
 * preceding samples left there. The stand checks compare that state with the targets in the slice,
 * which must be filled before they are asked.
 */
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
    const auto fromMilliseconds = [] (float ms, double r) { return smoothingCoefficient (ms * 0.001, r); };
    sl.followAttack = keptValue (s.cache.followAttack, rowValue (values, rows::followAttack), rate, fromMilliseconds);
    sl.followRelease = keptValue (s.cache.followRelease, rowValue (values, rows::followRelease), rate, fromMilliseconds);

    // SPIN and CRUSH act while SPARKS is on and while its fade-out lasts.
    sl.sparksOn = rowOn (values, rows::sparksOn);
    // The fade is the one the last samples left. Zeroing SPIN at switch-off would make spinInputs
    // pass the dry band at once and cut the fade short.
    const bool active = sl.sparksOn || s.sparksFade > 0.0f;
    sl.spin = active ? rowValue (values, rows::spin) : 0.0f;
    sl.crush = active ? rowValue (values, rows::crush) : 0.0f;
    sl.sparksTarget = sl.sparksOn ? rowValue (values, rows::sparks) : 0.0f;

    // SPIN: lopsided by the bias, which is taken out again at silence, and scaled so that
    // 0.3 maps to 0.3. HEAT: symmetric, 0.3 to 0.3 as well.
    const float spin = sl.spin;
    auto& shapers = s.cache.spin;
    if (s.cache.spinFrom != spin)
    {
        shapers.d2 = 1.0f + 16.0f * spin * spin;
        shapers.bias = 0.15f * spin;
        shapers.t0 = std::tanh (shapers.bias);
        const float den = std::tanh (0.3f * shapers.d2 + shapers.bias) - shapers.t0;
        // At SPIN 1, d2 is 17 and the bias 0.15, so den is about 0.851 and norm about 0.352. The
        // other branch caps the gain at 0.3 / 0.0001.
        shapers.norm = den > 0.0001f ? 0.3f / den : 3000.0f;
        shapers.d1 = 1.0f + 24.0f * spin * spin;
        shapers.norm1 = 0.3f / std::tanh (0.3f * shapers.d1);
        s.cache.spinFrom = spin;
    }
    sl.d2 = shapers.d2;
    sl.bias = shapers.bias;
    sl.t0 = shapers.t0;
    sl.norm = shapers.norm;
    sl.d1 = shapers.d1;
    sl.norm1 = shapers.norm1;
    // spinInputs returns early at 0 and leaves these levels untouched, so old ones would set a
    // wrong gain when SPIN comes back.
    if (! (spin > 0.0f))
    {
        s.spinPowerIn = s.spinPowerOut = 0.0f;
        s.spinGain = 1.0f;
    }

    // CRUSH: 65536 steps per unit of amplitude at 0, 8 at 1; a hold of 1 to 41 samples.
    sl.levels = std::exp2 (16.0f - 13.0f * sl.crush);
    sl.hold = 1.0f + 40.0f * sl.crush * sl.crush;
    // sparksAndCrush adds 1 before it compares, so the first sample reaches the hold and replaces
    // the old crushHeld. At CRUSH 0.5 the hold is 11 and the count starts at 10.
    if (sl.crush > 0.0f && ! s.crushWasOn)
        s.crushCount = sl.hold - 1.0f;
    s.crushWasOn = sl.crush > 0.0f;

    sl.strikeOn = rowOn (values, rows::strikeOn);
    sl.chop = rowValue (values, rows::pulseDepth);
    sl.pulseLength = rowValue (values, rows::pulseLength);
    sl.kick = rowValue (values, rows::kick);
    sl.strikeShape = rowWhole (values, rows::strikeShape);
}

// These pairs mirror the smoothing in moduleEnvelopes; a value smoothed there needs its pair here.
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

float sparkCoefficient (const Slice& sl, float coarseCutoff, SliceCache::Kept& kept)
{
    const float maxF = sl.blade.maxF;
    // A cutoff of 0 or 1000 Hz gives 2500, 2000 gives 3000, and 10000 gives 12000 or maxF if that
    // is lower.
    const float f = 1.5f * coarseCutoff < 2500.0f ? 2500.0f : std::min ({ 1.5f * coarseCutoff, maxF, 12000.0f });
    return keptValue (kept, f, sl.blade.sampleRate, [] (float hz, double rate) {
        return (float) std::tan (3.14159265358979323846 * hz / rate);
    });
}

} // namespace tolm::vorlanix
