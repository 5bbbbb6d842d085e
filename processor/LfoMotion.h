#pragma once

#include "engine/ParamTable.h"

namespace tolm::vorlanix
{

// What the three LFOs do to one slice: each LFO's wave value at the clock, and the
// offsets that the LFOs that are on add to their targets' normalised positions.
struct LfoMotion
{
    float values[3] {};   // -1..1, also for an LFO that is off

    // Up to three moved rows; two LFOs on one target share an entry and add up.
    int rows[3] {};
    float offsets[3] {};
    int numRows = 0;

    // The LFOs at `clock` (beats) with the LFO rows of `values`.
    static LfoMotion at (const ParamValues& values, double clock, int numerator) noexcept;

    // Writes the moved rows into `out`: the base value's normalised position plus the
    // offset, clamped to 0..1, back in real units; whole-number rows rounded.
    void apply (const ParamValues& base, ParamValues& out) const noexcept;

    // Turns are the samples at which an LFO that is on begins a half cycle: where RANDOM
    // draws its next value, SAW and RAMP jump back and SQUARE flips. Samples are counted
    // from `clock`, sample j standing at clock + j * beatsPerSample beats. A slice that
    // ends at a turn hands the next value to a step that begins there.

    // The first turn after sample `from` and before `to`; `to` when there is none.
    static int nextTurn (const ParamValues& values, double clock, double beatsPerSample, int numerator, int from,
                         int to) noexcept;

    // The last turn from sample 1 up to `at`; 0 when there is none.
    static int lastTurn (const ParamValues& values, double clock, double beatsPerSample, int numerator,
                         int at) noexcept;
};

// True when LFO 1, 2 or 3 is on.
bool anyLfoOn (const ParamValues& values) noexcept;

} // namespace tolm::vorlanix
