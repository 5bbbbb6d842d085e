/*
 * Works out lighter and more transparent variants of a colour.
 */
#include "views/Tints.h"

#include <algorithm>

namespace tolm::vorlanix::ui
{

juce::Colour lifted (juce::Colour colour, float f) noexcept
{
    const auto lift = [f] (juce::uint8 x)
    {
        // With x = 100 and f = 0.5 this is 255 - 155 * 0.5 = 177.5, cut to 177; the clamp below
        // catches shares outside 0..1.
        const float moved = 255.0f - (255.0f - (float) x) * (1.0f - f);
        return (juce::uint8) std::clamp ((int) moved, 0, 255);
    };
    return juce::Colour (lift (colour.getRed()), lift (colour.getGreen()), lift (colour.getBlue()), colour.getAlpha());
}

juce::Colour atAlphaOf (juce::Colour colour, float alpha) noexcept
{
    return colour.withAlpha (alpha > 0.0f ? std::min (alpha, 1.0f) : 0.0f);
}

} // namespace tolm::vorlanix::ui
