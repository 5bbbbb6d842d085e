/*
 * Steps a 48-bit state kept by the caller; draw caps its result because the highest draws would
 * round up to 1.0f.
 */
#include "views/SceneRandom.h"

#include <algorithm>

namespace tolm::anima
{

std::uint32_t drawBits (std::uint64_t& state) noexcept
{
    state = (state * 0x5DEECE66Dull + 11u) & 0xFFFFFFFFFFFFull;
    return (std::uint32_t) (state >> 16);
}

float draw (std::uint64_t& state) noexcept
{
    return std::min ((float) ((double) drawBits (state) / 4294967296.0), 0.99999988f);
}

} // namespace tolm::anima
