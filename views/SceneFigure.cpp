#include "views/Scene.h"

#include "views/SceneHash.h"
#include "views/SceneNoise.h"

#include <algorithm>
#include <cmath>

namespace tolm::anima
{

namespace
{
constexpr int kStrands = 24;
constexpr float halfPi = juce::MathConstants<float>::halfPi;

std::uint32_t u32 (int v) noexcept
{
    return (std::uint32_t) v;
}
} // namespace

Scene::Puff Scene::puff (int i) noexcept
{
    static constexpr Puff table[16] = {
        { -0.78f, 0.25f, 0.55f }, { -0.55f, -0.1f, 0.75f }, { -0.3f, 0.3f, 0.7f },   { -0.18f, -0.35f, 0.85f },
        { 0.05f, 0.15f, 0.95f },  { 0.22f, -0.3f, 0.8f },   { 0.42f, 0.22f, 0.75f }, { 0.62f, -0.08f, 0.65f },
        { 0.82f, 0.28f, 0.5f },   { -0.66f, 0.45f, 0.45f }, { -0.05f, 0.5f, 0.6f },  { 0.35f, 0.48f, 0.55f },
        { -0.4f, -0.45f, 0.55f }, { 0.08f, -0.55f, 0.6f },  { 0.52f, -0.4f, 0.5f },  { 0.7f, 0.42f, 0.4f },
    };
    return table[std::clamp (i, 0, 15)];
}

// One cloud of lines per step of the playing page, each line a walk of 4-unit steps
// through the noise field, bending upwards while the level is high; a line torn at its
// tear jumps sideways there and stays moved to its end.
void Scene::makeLines (const Moment& when)
{
    const float w = when.area.getWidth();
    const float horizonY = when.horizon, lift = when.level;
    const float field = 0.22f * w;

    for (int k = 0; k < 16; ++k)
    {
        const float L = when.levels[(size_t) k];
        const auto p = puff (k);
        const int m = (int) (34.0f * L), n = (int) (14.0f * L) + 16;
        const float theta0 = 1.4f * (hash3 (u32 (k), 1u, 1u) - 0.5f) + 0.15f * std::sin (0.1f * when.time + (float) k);
        const juce::Point<float> centre (0.5f * w + 0.42f * w * p.x, 0.42f * horizonY + 0.3f * horizonY * p.y);
        const float spread = (0.1f + 0.45f * p.size) * 0.3f * horizonY * (0.5f + 0.7f * L);
        const float c0 = std::cos (theta0), s0 = std::sin (theta0);

        const float drift = 0.08f * when.time + 0.37f * (float) k;

        // A few lines at a time, step by step: each walk waits on its own noise and turn,
        // and the walks of one cloud are independent, so one goes on while another waits.
        // Each is the same walk it would be alone.
        constexpr int kTogether = 4;
        static_assert (kTogether == 4, "the walks' noise is taken four at a time");
        const int count = m + 6;
        for (int j0 = 0; j0 < count; j0 += kTogether)
        {
            struct Walk
            {
                juce::Point<float> at;
                float theta, intensity, shift;
                bool rising;
                int tear, first;
            };
            Walk walks[kTogether];
            const int together = std::min (kTogether, count - j0);
            const int base = (int) points.size();
            points.resize ((size_t) (base + together * (n + 1)));

            for (int l = 0; l < together; ++l)
            {
                const int j = j0 + l;
                const auto hk = [k, j] (std::uint32_t channel) { return hash3 (u32 (k), u32 (j), channel); };
                const float sideways = (hk (2) + hk (3) - 1.0f) * spread;
                const float along = -2.0f * (float) n + (hk (4) - 0.5f) * 0.21f * w * p.size;
                auto& walk = walks[l];
                walk.at = { centre.x + along * c0 - sideways * s0, centre.y + along * s0 + sideways * c0 };
                walk.theta = theta0 + 0.35f * (hk (5) - 0.5f);
                walk.rising = lift > 0.05f && 0.3f * lift > hk (6);
                walk.tear = hk (9u + u32 (when.frame / 2)) < 0.5f ? (int) (hk (8) * (float) n) : -1;
                walk.intensity = j % 9 == 0 ? 0.3f + 0.55f * L : 0.08f + 0.3f * L;
                walk.shift = 0.0f;
                walk.first = base + l * (n + 1);
            }

            for (int i = 0; i <= n; ++i)
            {
                // The walks' noise, four at a time (a lane past `together` is unused).
                float q[kTogether] {};
                if (i > 0)
                {
                    float xs[kTogether] {}, ys[kTogether] {}, zs[kTogether] {};
                    for (int l = 0; l < together; ++l)
                    {
                        xs[l] = walks[l].at.x / field;
                        ys[l] = 1.6f * walks[l].at.y / field;
                        zs[l] = drift;
                    }
                    fbm4 (2, xs, ys, zs, q);
                }

                for (int l = 0; l < together; ++l)
                {
                    auto& walk = walks[l];
                    if (i > 0)
                    {
                        float phi = walk.theta + 3.2f * (q[l] - 0.5f);
                        if (walk.rising)
                            phi += 0.55f * lift * (-halfPi - phi);
                        walk.at += { 4.0f * std::cos (phi), 4.0f * std::sin (phi) };
                    }
                    if (i == walk.tear)
                        walk.shift = shiftAt (when, walk.at.y);
                    points[(size_t) (walk.first + i)] = { walk.at.x + walk.shift, walk.at.y };
                }
            }

            for (int l = 0; l < together; ++l)
                lines.push_back ({ walks[l].first, n + 1, walks[l].intensity, std::abs (walks[l].shift) > 4.0f });
        }
    }
}

// A ground row's ridge noise, and its power 1.6, depend on the row alone, so they are
// worked out once for as long as the row stays in sight (24 rows at a time: a slot of 32
// is never wanted by two).
const std::array<float, Scene::kStrandPoints>& Scene::ridgeNoise (std::int32_t groundRow) noexcept
{
    auto& row = ridgeRows[(size_t) ((std::uint32_t) groundRow % ridgeRows.size())];
    if (row.made && row.groundRow == groundRow)
        return row.heights;

    // Four points at a time.
    static_assert (kStrandPoints % 4 == 0, "a row's points are taken four at a time");
    for (int i = 0; i < kStrandPoints; i += 4)
    {
        float xs[4], ys[4], zs[4];
        for (int l = 0; l < 4; ++l)
        {
            xs[l] = 4.0f * ((float) (i + l) / (float) (kStrandPoints - 1));
            ys[l] = 0.3f * (float) groundRow;
            zs[l] = 3.1f;
        }
        fbm4 (3, xs, ys, zs, row.heights.data() + i);
    }
    for (auto& height : row.heights)
        height = std::pow (height, 1.6f);
    row.groundRow = groundRow;
    row.made = true;
    return row.heights;
}

// The furrowed ground: 24 rows travelling from the horizon towards the viewer, each a
// noise ridge that rises towards both sides and swells where the steps play (the left
// half maps to steps 0..7 from the centre out, the right half to 8..15).
void Scene::makeStrands (const Moment& when)
{
    const float w = when.area.getWidth(), h = when.area.getHeight();
    const float horizonY = when.horizon;
    const float tau = 0.6f * when.time;
    const float whole = std::floor (tau);
    const float phase = tau - whole;
    const auto passed = (std::int64_t) whole;

    strands.resize ((size_t) kStrands);
    for (int r = 0; r < kStrands; ++r)
    {
        auto& strand = strands[(size_t) r].points;
        strand.resize ((size_t) kStrandPoints);

        const float u = (phase + (float) r) / (float) kStrands;
        const float rowY = horizonY + (h - horizonY + 30.0f) * u * u;
        const float shift = shiftAt (when, rowY);
        const auto groundRow = (std::int32_t) ((std::int64_t) r - passed);
        const float amplitude = (0.05f + 0.55f * u) * (h - horizonY);
        const float spread = 1.6f * u + 0.9f;

        const auto& ridges = ridgeNoise (groundRow);
        for (int i = 0; i < kStrandPoints; ++i)
        {
            const float v = (float) i / (float) (kStrandPoints - 1);
            const float x = 0.5f * w + (v - 0.5f) * w * spread;
            const float ridge = ridges[(size_t) i];   // the noise to the power 1.6
            const float e = std::min (std::abs (2.0f * x / w - 1.0f), 1.0f);
            const float kf = 8.0f * e + (x >= 0.5f * w ? 8.0f : 0.0f) - 0.5f;
            const int k = std::clamp ((int) std::round (kf), 0, 15);
            const float bump = std::exp (-5.0f * (kf - (float) k) * (kf - (float) k)) * 0.5f * when.levels[(size_t) k];
            const float swell = (0.2f + 0.8f * e) * bump * (0.4f + 0.6f * hash3 (u32 (k), (std::uint32_t) groundRow, 41u));
            const float y = rowY - amplitude * (ridge * (1.5f * std::pow (e, 1.8f) + 0.06f) + swell);
            strand[(size_t) i] = { x + shift, y };
        }
    }
}

} // namespace tolm::anima
