#pragma once

#include "engine/ParamTable.h"
#include "engine/Rows.h"

#include <cstdint>
#include <cstring>

namespace tolm::vorlanix
{

// Slice constants that cost an exp, a tan or a tanh, kept from one process call to the
// next until what they come from changes: the smoothers' fixed coefficients (the rate),
// the prewarped cutoffs of KEEP, the cuts and the exciter, FOLLOW's times and SPIN's
// shapers (a value and the rate); and the blades' targets, while the values, the steps and
// the jitter they come from stand.
struct SliceCache
{
    static constexpr int kSmoothers = 11;
    double smootherRate = 0.0;
    float smoothers[kSmoothers] {};

    // One value worked out from `from` at `rate`; a `from` that is not a number is never
    // kept.
    struct Kept
    {
        float from = -1.0f;
        double rate = 0.0;
        float value = 0.0f;
    };
    Kept keep, lowCut, highCut, spark, followAttack, followRelease;

    // SPIN's and HEAT's shaper constants of one SPIN amount.
    struct Spin
    {
        float d2, bias, t0, norm, d1, norm1;
    };
    float spinFrom = -1.0f;
    Spin spin {};

    // The values of the last slice, and a count that moves on whenever a slice's differ
    // by a bit from them.
    ParamValues values {};
    std::uint32_t valuesCount = 0;

    // What each blade's targets were last worked out from (0 coarse, 1 fine).
    struct Targets
    {
        std::uint32_t valuesCount = 0;
        LaneSteps steps {};
        float jitter = 0.0f;
        bool kept = false;
    };
    Targets targets[2];

    // Notes the slice's values: what was kept from others is let go.
    void noteValues (const ParamValues& now) noexcept
    {
        if (valuesCount != 0 && std::memcmp (now.data(), values.data(), sizeof values) == 0)
            return;
        values = now;
        ++valuesCount;
        if (valuesCount == 0)
            valuesCount = 1;
        for (auto& t : targets)
            t.kept = false;
    }

    // Whether blade b's targets are still those of these steps and this jitter; notes
    // them when they are not, as the caller works the targets out anew.
    bool targetsStand (int b, const LaneSteps& steps, float jitter) noexcept
    {
        auto& t = targets[b];
        if (t.kept && t.valuesCount == valuesCount && t.steps == steps
            && std::memcmp (&t.jitter, &jitter, sizeof jitter) == 0)
            return true;
        t = { valuesCount, steps, jitter, true };
        return false;
    }
};

// `work` (from, rate) through `kept`, worked out again only when from or the rate moved.
template <typename Work>
inline float keptValue (SliceCache::Kept& kept, float from, double rate, Work&& work) noexcept
{
    if (kept.from != from || kept.rate != rate)
        kept = { from, rate, work (from, rate) };
    return kept.value;
}

} // namespace tolm::vorlanix
