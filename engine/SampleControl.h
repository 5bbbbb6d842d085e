#pragma once

#include "engine/FineStone.h"

namespace tolm::vorlanix
{

// Everything of one sample that the signal reads from the work that does not hear it
// (the walk, the smoothers, the envelopes, MATCH's input level): the engine works that out
// for a stretch of samples before the signal of the stretch runs. Plain values, set
// before they are read.
struct SampleControl
{
    float engineMix, strikeGate, inputPower;
    bool torveRuns, glassRuns;

    // The values the mixer's and the modules' smoothers move, and the routing they set.
    struct Smoothed
    {
        float sparksFade, sparksNow, widthNow, dryNow, mixNow, outNow2;
        float gKeep, aKeep, gLow, aLow, gHigh, aHigh;
        FineRouting routing;
    };
    Smoothed smoothed;
};

} // namespace tolm::vorlanix
