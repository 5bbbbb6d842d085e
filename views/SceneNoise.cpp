#include "views/SceneNoise.h"

#include "views/SceneHash.h"

#include <cmath>
#include <cstdint>

namespace tolm::anima
{

namespace
{
float smooth (float f) noexcept
{
    return f * f * (3.0f - 2.0f * f);
}

float mix (float a, float b, float t) noexcept
{
    return a + (b - a) * t;
}

// A lattice coordinate, wrapping like the hash's own arithmetic; far or non-finite
// places are held to a range the conversion can take.
std::uint32_t lattice (float floored) noexcept
{
    const float held = floored > -2.0e9f ? (floored < 2.0e9f ? floored : 2.0e9f) : -2.0e9f;
    return (std::uint32_t) (std::int64_t) held;
}
} // namespace

float valueNoise (float x, float y, float z) noexcept
{
    if (! std::isfinite (x) || ! std::isfinite (y) || ! std::isfinite (z))
        x = y = z = 0.0f;

    const float fx = std::floor (x), fy = std::floor (y), fz = std::floor (z);
    const float u = smooth (x - fx), v = smooth (y - fy), w = smooth (z - fz);

    // hash3 (i + a, j + b, k + c), with the lattice point folded in once: the multipliers
    // distribute over the wrapping sums.
    constexpr std::uint32_t mx = 374761393u, my = 668265263u, mz = 2246822519u;
    const std::uint32_t base = lattice (fx) * mx + lattice (fy) * my + lattice (fz) * mz;
    const auto corner = [base] (std::uint32_t a, std::uint32_t b, std::uint32_t c)
    {
        return hash (base + a * mx + b * my + c * mz);
    };
    const auto plane = [&] (std::uint32_t c)
    {
        return mix (mix (corner (0, 0, c), corner (1, 0, c), u), mix (corner (0, 1, c), corner (1, 1, c), u), v);
    };
    return mix (plane (0), plane (1), w);
}

float fbm (int octaves, float x, float y, float z) noexcept
{
    float sum = 0.0f, total = 0.0f, amplitude = 0.5f;
    for (int o = 0; o < octaves; ++o)
    {
        sum += amplitude * valueNoise (x, y, z);
        total += amplitude;
        x = 2.03f * x + 17.1f;
        y = 2.03f * y + 3.7f;
        z = 1.7f * z;
        amplitude *= 0.5f;
    }
    return total > 0.0f ? sum / total : 0.0f;
}

} // namespace tolm::anima
