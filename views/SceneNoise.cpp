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

// The lattice cell of a coordinate (its floor, as an integer) and its place in the cell.
struct Cell
{
    int index;
    float within;
};

Cell cellOf (float v) noexcept
{
    const int whole = (int) v;
    const int index = (float) whole > v ? whole - 1 : whole;
    return { index, v - (float) index };
}

// Far enough out for the lattice not to fit an integer, or not a number at all.
bool outside (float v) noexcept
{
    return ! (std::abs (v) < 2.0e9f);
}
} // namespace

float valueNoise (float x, float y, float z) noexcept
{
    // Such a place reads as the origin.
    if (outside (x) || outside (y) || outside (z))
        x = y = z = 0.0f;

    const auto cx = cellOf (x), cy = cellOf (y), cz = cellOf (z);
    const float u = smooth (cx.within), v = smooth (cy.within), w = smooth (cz.within);

    // hash3 (i + a, j + b, k + c), with the lattice point folded in once: the multipliers
    // distribute over the wrapping sums.
    constexpr std::uint32_t mx = 374761393u, my = 668265263u, mz = 2246822519u;
    const std::uint32_t base = (std::uint32_t) cx.index * mx + (std::uint32_t) cy.index * my + (std::uint32_t) cz.index * mz;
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
