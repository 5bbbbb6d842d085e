/*
 * Maps a row's values to travel positions and back through a power curve. Both directions take
 * their exponent from skewOf, which makes them inverses within the range.
 */
#include "engine/Skew.h"

#include <cmath>

namespace tolm::vorlanix
{

float skewOf (const ParamSpec& spec)
{
    if (spec.kind != kindReal || ! (spec.minValue < spec.centre && spec.centre < spec.maxValue))
        return 1.0f;

    const float p = (spec.centre - spec.minValue) / (spec.maxValue - spec.minValue);
    // Solves p^s = 0.5: with range 0..100 and centre 25, p is 0.25 and s is 0.5.
    return std::log (0.5f) / std::log (p);
}

float positionOf (const ParamSpec& spec, float value)
{
    const float span = spec.maxValue - spec.minValue;
    if (! (span > 0.0f))
        return 0.0f;

    const float raw = (value - spec.minValue) / span;
    const float p = std::isnan (raw) ? 0.0f : juce::jlimit (0.0f, 1.0f, raw);
    const float s = skewOf (spec);
    return s == 1.0f ? p : std::pow (p, s);
}

float valueAtPosition (const ParamSpec& spec, float position)
{
    const float n = juce::jlimit (0.0f, 1.0f, position);
    // Negated so that not-a-number also gives the minimum.
    if (! (n > 0.0f))
        return spec.minValue;

    const float s = skewOf (spec);
    const float p = s == 1.0f ? n : std::pow (n, 1.0f / s);
    return spec.minValue + (spec.maxValue - spec.minValue) * p;
}

} // namespace tolm::vorlanix
