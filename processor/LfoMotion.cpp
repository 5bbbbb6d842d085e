/*
 * Turns the LFO rows into offsets on other rows, and finds the samples at which half cycles begin.
 * `at` reads the waves at one clock and gathers the offsets per target row; `apply` then adds them
 * to the positions of a base set. `nextTurn` and `lastTurn` look for the sample where a running
 * half-cycle count rises. Nothing is kept between calls: results follow from the clock and values
 * passed in.
 */
#include "processor/LfoMotion.h"

#include "engine/Lfo.h"
#include "engine/Rows.h"
#include "engine/Skew.h"
#include "processor/SongGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tolm::vorlanix
{
namespace
{
    // A choice or whole-number value as an index, truncated and clamped.
    int indexOf (float value, int highest) noexcept
    {
        if (! std::isfinite (value))
            return 0;
        // The clamp in float comes first because casting an out-of-range float to int is
        // undefined: with `highest` 11, 1e20 becomes 12, then 11.
        return std::clamp ((int) std::clamp (value, -1.0f, (float) highest + 1.0f), 0, highest);
    }

    // Counts the half cycles of one LFO, reading the phase as the wave does.
    struct HalfCycles
    {
        double clock, beatsPerSample, length;

        std::int64_t at (int sample) const noexcept
        {
            const double phase = (clock + (double) sample * beatsPerSample) / length;
            // The bound leaves room for the doubling below within 64 bits.
            if (! std::isfinite (phase) || std::abs (phase) > 4.0e18)
                return 0;
            const double whole = std::floor (phase);
            // Phase 2.6 counts as 5: two whole cycles and one half. The fraction is compared as a
            // float, so one a hair under 0.5 may already count as the second half.
            return 2 * (std::int64_t) whole + ((float) (phase - whole) >= 0.5f ? 1 : 0);
        }

        // The first sample in (from, to] whose count reaches `count`, or to + 1; found
        // from the estimate and walked to the exact sample, as the counts round.
        int firstReaching (std::int64_t count, int from, int to) const noexcept
        {
            // With `clock` 0, `length` 1 and 0.001 beats per sample, count 1 is estimated at
            // sample 500.
            const double estimate = std::ceil (((double) count * 0.5 * length - clock) / beatsPerSample);
            int j = std::isfinite (estimate) ? (int) std::clamp (estimate, (double) from + 1.0, (double) to + 1.0) : from + 1;
            while (j > from + 1 && at (j - 1) >= count)
                --j;
            while (j <= to && at (j) < count)
                ++j;
            return j;
        }
    };

    // Calls `use` with the half cycles of every LFO that is on. An LFO whose half cycle is
    // shorter than a slice of the song's grid has no turns: it moves at every slice anyway.
    template <typename Use>
    void forEachLfoOn (const ParamValues& values, double clock, double beatsPerSample, int numerator, Use&& use)
    {
        if (! (beatsPerSample > 0.0) || ! std::isfinite (clock))
            return;
        for (int k = 1; k <= 3; ++k)
        {
            if (values[(size_t) rows::lfo (k, 0)] < 0.5f)
                continue;
            const double length = getLfoRateBeats (indexOf (values[(size_t) rows::lfo (k, 2)], 11), numerator);
            if (0.5 * length / beatsPerSample >= (double) SongGrid::kCell)
                use (HalfCycles { clock, beatsPerSample, length });
        }
    }
} // namespace

int LfoMotion::nextTurn (const ParamValues& values, double clock, double beatsPerSample, int numerator, int from,
                         int to) noexcept
{
    int next = to;
    forEachLfoOn (values, clock, beatsPerSample, numerator, [&] (const HalfCycles& h)
    {
        // Each search ends before the earliest turn found so far and returns `next` when it finds
        // none. The guard keeps the search range from being empty.
        if (from + 1 < next)
            next = std::min (next, h.firstReaching (h.at (from) + 1, from, next - 1));
    });
    return next;
}

int LfoMotion::lastTurn (const ParamValues& values, double clock, double beatsPerSample, int numerator,
                         int at) noexcept
{
    int last = 0;
    forEachLfoOn (values, clock, beatsPerSample, numerator, [&] (const HalfCycles& h)
    {
        const auto count = h.at (at);
        // A count unchanged since sample 0 means no turn; otherwise the first sample to reach the
        // present count is the latest turn.
        if (count != h.at (0))
            last = std::max (last, h.firstReaching (count, 0, at));
    });
    return last;
}

bool anyLfoOn (const ParamValues& values) noexcept
{
    for (int k = 1; k <= 3; ++k)
        if (values[(size_t) rows::lfo (k, 0)] >= 0.5f)
            return true;
    return false;
}

LfoMotion LfoMotion::at (const ParamValues& values, double clock, int numerator) noexcept
{
    LfoMotion m;
    for (int k = 1; k <= 3; ++k)
    {
        const int rate = indexOf (values[(size_t) rows::lfo (k, 2)], 11);
        const double phase = clock / getLfoRateBeats (rate, numerator);
        const float value = lfoValue (indexOf (values[(size_t) rows::lfo (k, 1)], 6), phase, lfoSeed (k));
        m.values[k - 1] = value;

        if (values[(size_t) rows::lfo (k, 0)] < 0.5f)
            continue;

        const int row = kLfoTargets[(size_t) indexOf (values[(size_t) rows::lfo (k, 3)], 23)].row;
        // A wave at 1 with an amount of 0.6 moves the position by 0.3.
        const float offset = value * 0.5f * values[(size_t) rows::lfo (k, 4)];

        int slot = 0;
        while (slot < m.numRows && m.rows[slot] != row)
            ++slot;
        if (slot == m.numRows)
        {
            m.rows[slot] = row;
            m.offsets[slot] = 0.0f;
            ++m.numRows;
        }
        m.offsets[slot] += offset;
    }
    return m;
}

void LfoMotion::apply (const ParamValues& base, ParamValues& out) const noexcept
{
    for (int i = 0; i < numRows; ++i)
    {
        // A zero offset leaves `out` untouched, sparing the value a round trip through its
        // position.
        if (offsets[i] == 0.0f || ! std::isfinite (offsets[i]))
            continue;

        const int row = rows[i];
        const auto& spec = getParamSpec (row);
        // Offsets sharing a row are summed before this clamp, so opposite ones cancel first; 0.9
        // plus 0.3 stops at 1.
        const float position = std::clamp (positionOf (spec, base[(size_t) row]) + offsets[i], 0.0f, 1.0f);
        float value = valueAtPosition (spec, position);
        if (spec.kind != kindReal)
            value = std::round (value);
        out[(size_t) row] = value;
    }
}

} // namespace tolm::vorlanix
