#pragma once

#include <cmath>

namespace tolm::anima
{

// A value that came out not finite reads as 0: a smoothed level starts again from rest,
// and an input the audio thread published broken counts as none, so one NaN never
// freezes the drawing or reaches a vertex.
inline float settled (float value) noexcept
{
    return std::isfinite (value) ? value : 0.0f;
}

} // namespace tolm::anima
