/*
 * Turns the blade's cutoff into a share of the width, then its level there into a height, giving
 * one drawing point.
 */
#include "views/CutPoint.h"

#include <algorithm>
#include <cmath>

namespace tolm::anima
{

float cutPlace (float hz) noexcept
{
    const float ratio = std::isfinite (hz) && hz > 20.0f ? hz / 20.0f : 1.0f;
    return std::clamp (std::log10 (ratio) / 3.0f, 0.05f, 0.95f);
}

float levelAt (const vorlanix::BladeView& blade, float hz) noexcept
{
    const float m = blade.magnitudeAt (hz);
    if (! (m > 0.0f) || ! std::isfinite (m))
        return -36.0f;
    return std::max (20.0f * std::log10 (m), -36.0f);
}

float curveY (float levelDb, float band) noexcept
{
    const float t = levelDb > 24.0f ? 0.0f : (24.0f - levelDb) / 60.0f;
    return 16.0f + (band - 22.0f) * t;
}

juce::Point<float> cutPoint (const vorlanix::BladeView& blade, juce::Rectangle<float> area, float horizonAt) noexcept
{
    const float u = cutPlace (blade.cutoff);
    const float band = area.getHeight() * horizonAt;
    // Reads the level at the held place, not the raw cutoff, so height matches column: u = 0.05
    // reads about 28 Hz.
    const float v = curveY (levelAt (blade, 20.0f * std::pow (10.0f, 3.0f * u)), band);
    // std::clamp would be undefined here for a band under 22, where its bounds cross.
    const float y = v < 14.0f ? 14.0f : std::min (v, band - 8.0f);
    return { area.getX() + area.getWidth() * u, area.getY() + y };
}

} // namespace tolm::anima
