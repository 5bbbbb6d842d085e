/*
 * Derives the drawing's colours from the palette in one pass: the ground comes first, because its
 * brightness then picks the red and the cyan.
 */
#include "views/AnimaInk.h"

#include <cmath>

namespace tolm::anima
{

Ink Ink::of (const vorlanix::Palette& palette, float engineMix)
{
    Ink ink;
    ink.ground = engineMix >= 0.5f ? palette[3].interpolatedWith (juce::Colour (0xff050608), 0.5f) : palette[3];
    ink.ink = palette[8].withAlpha (1.0f);
    ink.light = palette[10].withAlpha (1.0f);
    ink.roll = palette[9].withAlpha (1.0f);
    // Judged after the GLASS darkening: a ground of 0.8 grey counts as light, but darkened to
    // about 0.41 it does not.
    ink.lightFlag = perceivedBrightness (ink.ground) > 0.5f;
    ink.hot = juce::Colour (ink.lightFlag ? 0xffc42e26 : 0xffff3a4a);
    ink.cool = juce::Colour (ink.lightFlag ? 0xff147896 : 0xff3ae6ff);
    return ink;
}

float Ink::perceivedBrightness (juce::Colour colour) noexcept
{
    const float r = colour.getFloatRed(), g = colour.getFloatGreen(), b = colour.getFloatBlue();
    return std::sqrt (0.241f * r * r + 0.691f * g * g + 0.068f * b * b);
}

} // namespace tolm::anima
