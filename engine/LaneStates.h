#pragma once

#include "engine/Engine.h"
#include "engine/FineStone.h"
#include "engine/Lanes.h"

namespace tolm::vorlanix
{

// The per-channel states of the chain while one slice runs, both channels in lanes:
// loaded from Engine::State before the first sample and stored back after the last, so
// the samples never shuffle channels in and out of memory. A mono buffer runs its one
// channel in both lanes and keeps lane 0; the other channel's states stay as they are.
struct LaneStates
{
    EngineBlades torve, glass;
    // KEEP's split: its first low-pass and high-pass stages side by side (lanes 0 and 1 the
    // low-pass, 2 and 3 the high-pass), then its second ones.
    Lanes keep[2][2] {};
    Lanes sparks[3][2] {};  // the exciter's three high-pass stages
    Lanes lowCut[2] {}, highCut[2] {};
    Lanes dcIn {}, dcOut {}, crushHeld {};
    bool torveCleared = false, glassCleared = false; // an engine's blades were silenced
    // and have not run since: each engine's coarse blade, then its fine one
    bool torveSilent[2] {}, glassSilent[2] {};

    void load (const Engine::State& state, int channels) noexcept;

    // What the slice ran goes back. Under STEREO FINE STONE (a stereo buffer) only the
    // coarse blades' left and the fine blades' right lanes are kept; a blade the slice did
    // not run is only ever silenced.
    void store (Engine::State& state, int channels, bool stereoFine) const noexcept;
};

} // namespace tolm::vorlanix
