/*
 * Mixes a 32-bit number into a repeatable fraction from 0 to 1 inclusive, folding three numbers
 * into one first where needed.
 */
#include "views/SceneHash.h"

namespace tolm::anima
{

float hash (std::uint32_t v) noexcept
{
    v ^= v >> 13;
    v *= 1274126177u;
    return (float) ((v & 0xFFFFFFu) ^ (v >> 16)) / 16777215.0f;
}

float hash3 (std::uint32_t a, std::uint32_t b, std::uint32_t c) noexcept
{
    return hash (a * 374761393u + b * 668265263u + c * 2246822519u);
}

} // namespace tolm::anima
