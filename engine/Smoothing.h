#pragma once

#include <juce_core/juce_core.h>

#include <cmath>
#include <cstring>

namespace tolm::vorlanix
{

// The per-sample coefficient of a one-pole smoother with time constant `seconds`:
// v += (t - v) * c moves v 63 % of the way to t in that time. A time that is not above
// zero gives 1 (the value jumps).
forcedinline float smoothingCoefficient (double seconds, double sampleRate) noexcept
{
    if (! (seconds > 0.0))
        return 1.0f;
    return (float) (1.0 - std::exp (-1.0 / (seconds * sampleRate)));
}

forcedinline void smoothPlain (float& value, float target, float c) noexcept
{
    value += (target - value) * c;
}

// A smoother that settles exactly: once the step no longer moves the value, or the value
// is within a millionth (relative) of the target, it takes the target.
forcedinline void smoothSnapping (float& value, float target, float c) noexcept
{
    // A value on its target stays there (its step is zero; written back, so that even a
    // zero's sign comes from the target, as the step would leave it).
    if (value == target)
    {
        value = target;
        return;
    }
    const float before = value;
    value += (target - value) * c;
    if (value == before || std::abs (target - value) <= (std::abs (target) + 1.0f) * 0.000001f)
        value = target;
}

// Whether another step of a plain smoother would leave the value exactly as it is, bit
// for bit: it has come to rest, on its target or a hair from it, for as long as the
// target and the coefficient stand.
forcedinline bool plainStands (float value, float target, float c) noexcept
{
    const float next = value + (target - value) * c;
    return std::memcmp (&next, &value, sizeof value) == 0;
}

// The same for a snapping smoother: only its target stops it.
forcedinline bool snappingStands (float value, float target) noexcept
{
    return std::memcmp (&target, &value, sizeof value) == 0;
}

} // namespace tolm::vorlanix
