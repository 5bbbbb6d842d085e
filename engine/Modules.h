#pragma once

#include "engine/Engine.h"
#include "engine/LaneStates.h"
#include "engine/Slice.h"

namespace tolm::vorlanix
{

// The modules around the blades, as Engine::process runs them.

// FOLLOW, FINE STONE, SPARKS and STRIKE constants of a slice. Also rests SPIN's level
// keeping while SPIN is 0 and arms CRUSH's first sample when it comes on.
void setModuleConstants (Slice& slice, const ParamValues& values, Engine::State& state);

// Whether the smoothed values of moduleEnvelopes stand (see mixerStands), and whether the
// STRIKE gate does, which it only can while no strike moves it.
bool modulesStand (const Engine::State& state, const Slice& slice) noexcept;
bool gateStands (const Engine::State& state, const Slice& slice) noexcept;

// SPIN (TORVE, level held) and HEAT (GLASS, level not held) on the band above KEEP.
void spinInputs (Engine::State& state, const Slice& slice, Lanes high, Lanes& torveIn, Lanes& glassIn);

// The exciter's cutoff coefficient for the slice, from the selected engine's coarse cutoff
// (0 Hz when that engine does not run).
float sparkCoefficient (const Slice& slice, float coarseCutoff);

// The SPARKS exciter and CRUSH on the edged signal.
Lanes sparksAndCrush (Engine::State& state, Slice& slice, LaneStates& lanes, Lanes w);

// h moved towards z by `fade`, z itself once the fade is whole.
inline Lanes fadeTowards (Lanes h, Lanes z, float fade) noexcept
{
    return fade >= 1.0f ? z : h + (z - h) * fade;
}

} // namespace tolm::vorlanix
