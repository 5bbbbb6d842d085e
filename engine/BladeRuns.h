#pragma once

#include "engine/Blades.h"
#include "engine/Lanes.h"

#include <cstdint>

namespace tolm::vorlanix
{

// What one sample of a TORVE blade reads of its coefficients (see runTorve), in groups of
// four floats, so that four samples worked out side by side are stored with four
// transposes. A flag is 0 or all bits set.
struct alignas (16) TorveRun
{
    float g, k, a, m0;
    float m1k, m2, kw, aw;
    float whistleGain, formantMix, fc, unusedA;
    float formantG[4], formantK[4], formantA[4], formantGainK[4];
    std::int32_t formants, stages, whistle, unusedB;
};

// What one sample of a GLASS blade reads of its coefficients (see runGlass).
struct alignas (16) GlassRun
{
    float g, k1, a1, k2;
    float a2, lp, hp, bpScale1;
    float bpScale2, screamGain, screamScale, filterMix;
    float formantMix, fc, drive, invDrive;
    float formantG[4], formantK[4], formantA[4], formantGainK[4];
    std::int32_t formants, filterOn, stages, scream;
};

// The blade parameters of up to kFrames samples, as the glide left them sample by
// sample, with their extra pitch, bite and damping; and the coefficients worked out from
// them, a record per sample, up to the last sample at which anything moved (`last`): the
// samples after it read that one's record.
struct BladeBlock
{
    static constexpr int kFrames = 16;

    // A blade's parameters padded to whole groups of four floats.
    static constexpr int kParamFloats = 20;
    alignas (16) float params[kFrames][kParamFloats];
    float e[kFrames], eb[kFrames], sharp[kFrames];
    int last = -1;
};

struct TorveBlock : BladeBlock
{
    TorveRun runs[kFrames];
    const TorveRun& at (int i) const noexcept { return runs[i < last ? i : last]; }
};

struct GlassBlock : BladeBlock
{
    GlassRun runs[kFrames];
    const GlassRun& at (int i) const noexcept { return runs[i < last ? i : last]; }
};

} // namespace tolm::vorlanix
