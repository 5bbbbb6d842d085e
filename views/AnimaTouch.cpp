/*
 * Finds the zone under a point, settles a drag's axis once it has moved far enough, and pairs host
 * gestures: a parameter opened by touch() stays listed until endGestures() closes it.
 */
#include "views/AnimaTouch.h"

namespace tolm::anima
{

Zone* Touch::owner (juce::Point<float> p)
{
    for (auto& zone : zones)
        if (zone.hitTest && zone.hitTest (p))
            return &zone;
    return nullptr;
}

bool Touch::decide (juce::Point<float> d) noexcept
{
    if (drag.axis != 0)
        return true;

    const float r = d.getDistanceFromOrigin();
    const bool locks = pressed != nullptr && pressed->axisLock;
    if (r < (locks ? 5.0f : 2.0f))
        return false;

    // With a lock, (8, 5) goes horizontal since 8 > 7; (6, 5) goes vertical.
    drag.axis = locks && std::abs (d.x) > 1.4f * std::abs (d.y) ? 2 : 1;
    return true;
}

void Touch::touch (juce::RangedAudioParameter& parameter)
{
    if (touched.contains (&parameter))
        return;
    touched.add (&parameter);
    parameter.beginChangeGesture();
}

void Touch::endGestures()
{
    for (auto* parameter : touched)
        parameter->endChangeGesture();
    touched.clearQuick();
}

} // namespace tolm::anima
