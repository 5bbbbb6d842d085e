#pragma once

#include "engine/Blades.h"
#include "engine/Lanes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace tolm::vorlanix
{

// The blade parameters of up to kFrames samples, as the glide left them sample by
// sample, with their extra pitch, bite and damping; and the coefficients worked out from
// them up to the last sample at which anything moved (`last`): the samples after it read
// that one's.
struct BladeBlock
{
    static constexpr int kFrames = 16;

    // A blade's parameters padded to whole groups of four floats.
    static constexpr int kParamFloats = 20;
    alignas (16) float params[kFrames][kParamFloats];
    float e[kFrames], eb[kFrames], sharp[kFrames];
    int last = -1;
};

// The coefficients of a block's samples a row per field, the samples side by side, so
// that four samples worked out at once store each field with one vector store.
struct alignas (16) TorveRows
{
    static constexpr int n = BladeBlock::kFrames;
    float g[n], k[n], a[n], m0[n], m1k[n], m2[n], kw[n], aw[n], whistleGain[n], formantMix[n], fc[n];
    float formantG[3][n], formantK[3][n], formantA[3][n], formantGainK[3][n];
    std::int32_t formants[n], stages[n], whistle[n];
};

struct alignas (16) GlassRows
{
    static constexpr int n = BladeBlock::kFrames;
    float g[n], k1[n], a1[n], k2[n], a2[n], lp[n], hp[n], bpScale1[n], bpScale2[n], screamGain[n], screamScale[n],
        filterMix[n], formantMix[n], fc[n], drive[n], invDrive[n];
    float formantG[3][n], formantK[3][n], formantA[3][n], formantGainK[3][n];
    std::int32_t formants[n], filterOn[n], stages[n], scream[n];
};

// Every row's sample `from` into its sample `to`: the rows are nothing but whole rows of
// four-byte fields.
template <typename Rows>
forcedinline void copySample (Rows& rows, int from, int to) noexcept
{
    constexpr std::size_t row = sizeof (float) * BladeBlock::kFrames;
    static_assert (sizeof (Rows) % row == 0 && std::is_trivially_copyable_v<Rows>);
    auto* bytes = reinterpret_cast<unsigned char*> (&rows);
    for (std::size_t r = 0; r < sizeof (Rows); r += row)
        std::memcpy (bytes + r + sizeof (float) * (std::size_t) to, bytes + r + sizeof (float) * (std::size_t) from,
                     sizeof (float));
}

// One of the three formants' rows of a field at one sample: [i] reads formant i's.
struct FormantRow
{
    const float* at;
    forcedinline float operator[] (int i) const noexcept { return at[i * BladeBlock::kFrames]; }
};

// What one sample of a TORVE blade reads of its coefficients (see runTorve), each field
// where its row holds it, so that a sample reads only the fields it uses, as it uses them.
// A flag is 0 or all bits set.
struct TorveRun
{
    const float &g, &k, &a, &m0, &m1k, &m2, &kw, &aw, &whistleGain, &formantMix, &fc;
    FormantRow formantG, formantK, formantA, formantGainK;
    const std::int32_t &formants, &stages, &whistle;
};

// What one sample of a GLASS blade reads of its coefficients (see runGlass).
struct GlassRun
{
    const float &g, &k1, &a1, &k2, &a2, &lp, &hp, &bpScale1, &bpScale2, &screamGain, &screamScale, &filterMix,
        &formantMix, &fc, &drive, &invDrive;
    FormantRow formantG, formantK, formantA, formantGainK;
    const std::int32_t &formants, &filterOn, &stages, &scream;
};

struct TorveBlock : BladeBlock
{
    TorveRows runs;

    TorveRun at (int i) const noexcept
    {
        const int f = i < last ? i : last;
        const auto& r = runs;
        return { r.g[f], r.k[f], r.a[f], r.m0[f], r.m1k[f], r.m2[f], r.kw[f], r.aw[f], r.whistleGain[f],
                 r.formantMix[f], r.fc[f], { r.formantG[0] + f }, { r.formantK[0] + f }, { r.formantA[0] + f },
                 { r.formantGainK[0] + f }, r.formants[f], r.stages[f], r.whistle[f] };
    }
};

struct GlassBlock : BladeBlock
{
    GlassRows runs;

    GlassRun at (int i) const noexcept
    {
        const int f = i < last ? i : last;
        const auto& r = runs;
        return { r.g[f], r.k1[f], r.a1[f], r.k2[f], r.a2[f], r.lp[f], r.hp[f], r.bpScale1[f], r.bpScale2[f],
                 r.screamGain[f], r.screamScale[f], r.filterMix[f], r.formantMix[f], r.fc[f], r.drive[f],
                 r.invDrive[f], { r.formantG[0] + f }, { r.formantK[0] + f }, { r.formantA[0] + f },
                 { r.formantGainK[0] + f }, r.formants[f], r.filterOn[f], r.stages[f], r.scream[f] };
    }
};

} // namespace tolm::vorlanix
