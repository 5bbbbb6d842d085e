#pragma once

#include <cstdint>

// The drawing's hash: every value that must look random yet stay the same from frame to
// frame (a shard's outline, a line's wobble) is drawn from it, so it depends only on the
// numbers folded in. Inline: the scene's noise asks for it eight times a point.
namespace tolm::anima
{

// A 32-bit value to 0..1: v ^ (v >> 13), times 1274126177 (wrapping), then
// ((v & 0xFFFFFF) ^ (v >> 16)) / 16777215.
inline float hash (std::uint32_t v) noexcept
{
    v ^= v >> 13;
    v *= 1274126177u;
    return (float) ((v & 0xFFFFFFu) ^ (v >> 16)) / 16777215.0f;
}

// hash (a 374761393 + b 668265263 + c 2246822519), all wrapping: c is a small channel
// number that gives independent draws from the same (a, b).
inline float hash3 (std::uint32_t a, std::uint32_t b, std::uint32_t c) noexcept
{
    return hash (a * 374761393u + b * 668265263u + c * 2246822519u);
}

} // namespace tolm::anima
