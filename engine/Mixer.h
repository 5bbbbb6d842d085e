#pragma once

#include "engine/Engine.h"
#include "engine/LaneStates.h"
#include "engine/Slice.h"
#include "engine/Stage.h"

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
inline void keepSplit (Lanes (&keep)[2][2], float g, float a, Lanes x, Lanes& low, Lanes& high) noexcept
{
    constexpr float butterworth = 1.41421356f;
    const auto first = runStage (keep[0], x, g, butterworth, a);
    const auto second = runStage (keep[1], pairsOf (first.lp, first.hp), g, butterworth, a);
    const Lanes bands = pairsOf (second.lp, second.hp);
    low = firstPair (bands);
    high = secondPair (bands);
}

// From the edged signal to the output: PRESS and the return of the band below KEEP,
// MATCH, the STRIKE gate, DC blocking, LOW CUT, HIGH CUT, WIDTH, then dry and wet by MIX
// and DRY, OUT and the soft knee. `dry` is the input as the slice received it.
Lanes mixOut (Engine::State& state, Slice& slice, LaneStates& lanes, Lanes edged, Lanes low, Lanes dry);

} // namespace tolm::vorlanix
