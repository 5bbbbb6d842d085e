#pragma once

#include "engine/ParamTable.h"

// The GLASS base as a preset description gives it, row by row, written out here on its
// own so that the tests compare the builder against the description, not against itself.
inline tolm::vorlanix::ParamValues expectedGlassBase()
{
    const float cuts[] = { 0.15f, 0.55f, 0.3f, 0.8f, 0.2f, 0.65f, 0.4f, 0.95f,
                           0.1f,  0.5f,  0.25f, 0.7f, 0.35f, 0.85f, 0.45f, 0.6f };
    auto v = tolm::vorlanix::getDefaultValues();
    v[335] = 1;     // ENGINE GLASS
    v[3] = 0.15f;   // GLIDE
    v[4] = 220;     // EDGE
    v[5] = 4;       // RANGE
    v[6] = 0.45f;   // BITE
    v[8] = 0;       // STONE: 12 dB
    for (int k = 0; k < 64; ++k)
    {
        v[(size_t) (14 + k)] = cuts[k % 16];
        v[(size_t) (78 + k)] = 0;
        v[(size_t) (142 + k)] = 0;
        v[(size_t) (206 + k)] = 1;
    }
    v[290] = 0;     // SPARKS AMOUNT
    v[301] = 20;    // KEEP
    v[302] = 0;     // PRESS
    v[306] = 0;     // MATCH
    return v;
}
