#include "look/Legible.h"

#include <cmath>

namespace tolm::legible
{

namespace
{
double linearChannel (juce::uint8 channel) noexcept
{
    const double v = channel / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow ((v + 0.055) / 1.055, 2.4);
}
} // namespace

double luminance (juce::Colour colour) noexcept
{
    return 0.2126 * linearChannel (colour.getRed())
         + 0.7152 * linearChannel (colour.getGreen())
         + 0.0722 * linearChannel (colour.getBlue());
}

double contrast (juce::Colour a, juce::Colour b) noexcept
{
    const double la = luminance (a), lb = luminance (b);
    return (std::max (la, lb) + 0.05) / (std::min (la, lb) + 0.05);
}

juce::Colour reach (juce::Colour wanted, juce::Colour ground, float ratio) noexcept
{
    if (contrast (wanted, ground) >= ratio)
        return wanted.withAlpha ((juce::uint8) 0xff);

    // Hue and saturation stay fixed while the lightness walks. The saturation is the
    // brightness model's, fed into the lightness model on purpose: every painter's
    // colours come out of exactly this walk, and its last step is pure white or black
    // for any hue, so the search always ends.
    const float hue = wanted.getHue();
    const float saturation = wanted.getSaturation();
    const float lightness = wanted.getLightness();
    const bool lighten = luminance (ground) < 0.18;

    for (int i = 1; i <= 100; ++i)
    {
        const float step = (float) i / 100.0f;
        const float l = lighten ? lightness + step * (1.0f - lightness)
                                : lightness * (1.0f - step);
        const auto candidate = juce::Colour::fromHSL (hue, saturation, l, 1.0f);

        if (contrast (candidate, ground) >= ratio)
            return candidate;
    }

    return lighten ? juce::Colour (0xffffffff) : juce::Colour (0xff000000);
}

juce::Colour faded (juce::Colour dim, juce::Colour ground) noexcept
{
    const auto receded = dim.withAlpha ((juce::uint8) 0xff).interpolatedWith (ground, 0.35f);
    return contrast (receded, ground) < 3.0 ? reach (receded, ground, 3.0f) : receded;
}

} // namespace tolm::legible
