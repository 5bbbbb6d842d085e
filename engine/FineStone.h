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

// One sample of one engine through its blades in the FINE STONE routing. `blades` points
// at the engine's four: coarse left, right, fine left, right. A mono buffer (channels 1)
// plays PARALLEL whatever the mode; STEREO runs only the left coarse and the right fine
// blade and leaves the other two as they stand.
template <typename C, typename Run>
inline void routeBlades (BladeState* blades, const C& coarse, const C& fine, Run run, const float (&x)[2],
                         int channels, const FineRouting& r, float (&out)[2]) noexcept
{
    if (! r.fineOn)
    {
        for (int c = 0; c < channels; ++c)
            out[c] = r.coarseGain * run (blades[c], coarse, x[c]);
        return;
    }

    if (r.mode == fineSeries)
    {
        for (int c = 0; c < channels; ++c)
            out[c] = r.fineGain * run (blades[2 + c], fine, r.coarseGain * run (blades[c], coarse, x[c]));
        return;
    }

    if (r.mode == fineParallel || channels == 1)
    {
        float a[2] {}, b[2] {};
        for (int c = 0; c < channels; ++c)
        {
            a[c] = r.coarseGain * run (blades[c], coarse, x[c]);
            b[c] = r.fineGain * run (blades[2 + c], fine, x[c]);
        }
        if (channels == 1)
        {
            out[0] = 0.7071f * (a[0] + b[0]);
        }
        else
        {
            out[0] = r.cosC * a[0] + r.cosF * b[0];
            out[1] = r.sinC * a[1] + r.sinF * b[1];
        }
        return;
    }

    const float a = r.coarseGain * run (blades[0], coarse, x[0]);
    const float b = r.fineGain * run (blades[3], fine, x[1]);
    out[0] = r.p * a + (1.0f - r.p) * b;
    out[1] = r.p * b + (1.0f - r.p) * a;
}

} // namespace tolm::vorlanix
