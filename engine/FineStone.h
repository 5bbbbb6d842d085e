#pragma once

#include "engine/Blades.h"

#include <cmath>

namespace tolm::vorlanix
{

enum FineMode : int
{
    fineSeries = 0,
    fineParallel,
    fineStereo
};

// How one sample of an engine's coarse and fine blades is routed: the levels (80 % is
// unity) and the panning by SPREAD.
struct FineRouting
{
    bool fineOn = false;
    int mode = fineStereo;
    float coarseGain = 1.0f, fineGain = 1.0f;
    float p = 0.5f;                   // STEREO: the share each blade keeps on its own side
    float cosC = 0.0f, sinC = 0.0f;   // PARALLEL: constant-power pan of the coarse edge
    float cosF = 0.0f, sinF = 0.0f;   // and of the fine edge

    void setSpread (float spread) noexcept
    {
        constexpr float quarterPi = 0.785398163397448f;
        const float thetaC = (1.0f - spread) * quarterPi, thetaF = (1.0f + spread) * quarterPi;
        cosC = std::cos (thetaC);
        sinC = std::sin (thetaC);
        cosF = std::cos (thetaF);
        sinF = std::sin (thetaF);
        p = 0.5f + 0.5f * spread;
    }
};

// One engine's coarse and fine blade for both channels while a slice runs.
struct EngineBlades
{
    BladeLanes coarse, fine;
};

// One sample of one engine through its blades in the FINE STONE routing, both channels in
// their lanes, in two steps that the engine runs at different frames of a stretch (see
// Engine.cpp): the coarse blade, then, given what it gave, the fine blade with the routing.
// An engine that does not run gives silence and silences its blades, each once until it
// runs again (`silent`: coarse, fine; `cleared` once any was). A mono buffer (`stereo`
// false, both lanes the one channel) plays PARALLEL whatever the mode. STEREO takes the
// coarse blade's left lane and the fine blade's right lane; their other lanes run too but
// are never kept (see LaneStates).
// Silences a blade of an engine that does not run, once until it runs again.
forcedinline void silenceOnce (BladeLanes& blade, bool& silent, bool& cleared) noexcept
{
    if (silent)
        return;
    blade = BladeLanes {};
    silent = cleared = true;
}

template <typename Block, typename Run>
forcedinline Lanes coarseBlade (EngineBlades& blades, bool (&silent)[2], bool& cleared, const Block& block, int f,
                                Run run, bool runs, const FineRouting& r, Lanes x) noexcept
{
    if (! runs)
    {
        silenceOnce (blades.coarse, silent[0], cleared);
        return Lanes {};
    }
    silent[0] = false;
    return r.coarseGain * run (blades.coarse, block.at (f), x);
}

// The second step: `coarse` what coarseBlade gave for the same sample, x its input.
template <typename Block, typename Run>
forcedinline Lanes fineBlade (EngineBlades& blades, bool (&silent)[2], bool& cleared, const Block& block, int f, Run run,
                              bool runs, const FineRouting& r, Lanes coarse, Lanes x, bool stereo) noexcept
{
    if (! runs)
    {
        // Also while FINE STONE is off: the fine blade rests with its engine.
        silenceOnce (blades.fine, silent[1], cleared);
        return Lanes {};
    }
    if (! r.fineOn)
        return coarse;

    silent[1] = false;
    if (r.mode == fineSeries)
        return r.fineGain * run (blades.fine, block.at (f), coarse);

    const Lanes a = coarse;
    const Lanes b = r.fineGain * run (blades.fine, block.at (f), x);
    if (! stereo)
        return 0.7071f * (a + b);

    if (r.mode == fineParallel)
        return lanesOf (r.cosC, r.sinC) * a + lanesOf (r.cosF, r.sinF) * b;

    const float left = leftOf (a), right = rightOf (b);
    return r.p * lanesOf (left, right) + (1.0f - r.p) * lanesOf (right, left);
}

} // namespace tolm::vorlanix
