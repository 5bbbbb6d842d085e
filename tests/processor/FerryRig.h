#pragma once

#include "engine/ParamTable.h"
#include "engine/Rows.h"
#include "processor/Ferry.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace tolm::test
{

// A ferry driven block by block the way the block processing drives it: the knobs (the
// block's snapshot) with VAIVÉN on and CROSSING CUT, 120 BPM at 48 kHz, no host.
struct FerryRig
{
    tolm::vaiven::Ferry ferry;
    tolm::vaiven::Shores shores;
    tolm::vorlanix::ParamValues knobs = tolm::vorlanix::getDefaultValues();
    tolm::vorlanix::ParamValues engineA {};
    tolm::vorlanix::ParamValues engineB {};
    tolm::vaiven::HostPosition host;
    double tempo = 120.0;
    double sampleRate = 48000.0;

    FerryRig()
    {
        knobs[tolm::vorlanix::rows::vaivenOn] = 1.0f;
        knobs[tolm::vorlanix::rows::vaivenCrossing] = 0.0f;
    }

    tolm::vaiven::BlockBlend run (int samples = 512)
    {
        return ferry.blend (knobs, tempo, host, samples, sampleRate, engineA, engineB);
    }

    // Blocks of `blockSamples` until `beats` beats have passed at the rig's tempo; the last
    // one is shorter when the beats do not fill whole blocks.
    tolm::vaiven::BlockBlend runBeats (double beats, int blockSamples = 480)
    {
        long left = std::lround (beats * 60.0 / tempo * sampleRate);
        tolm::vaiven::BlockBlend last = run (0);
        while (left > 0)
        {
            const int n = (int) std::min<long> (left, blockSamples);
            last = run (n);
            left -= n;
        }
        return last;
    }

    void store (int slot, const tolm::vorlanix::ParamValues& values)
    {
        shores[(size_t) slot] = tolm::vaiven::Shore { "SHORE", values };
        ferry.stageShores (shores);
    }

    void empty (int slot)
    {
        shores[(size_t) slot].reset();
        ferry.stageShores (shores);
    }
};

// The table defaults with some rows changed.
inline tolm::vorlanix::ParamValues valuesWith (std::initializer_list<std::pair<int, float>> changes)
{
    auto v = tolm::vorlanix::getDefaultValues();
    for (const auto& [row, value] : changes)
        v[(size_t) row] = value;
    return v;
}

} // namespace tolm::test
