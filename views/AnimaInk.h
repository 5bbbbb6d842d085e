#pragma once

#include "look/Skin.h"

#include <juce_graphics/juce_graphics.h>

namespace tolm::anima
{

// The drawing's colour set, made from the current skin's palette before every paint.
struct Ink
{
    juce::Colour ground;   // slot 3; in GLASS halfway towards near-black
    juce::Colour ink;      // slot 8, opaque
    juce::Colour light;    // slot 10, opaque
    juce::Colour roll;     // slot 9, opaque
    juce::Colour hot;      // red of tears and fringes, deeper on a light ground
    juce::Colour cool;     // cyan of tears and fringes, deeper on a light ground
    bool lightFlag = false; // the ground's perceived brightness is above one half

    // GLASS when the engine mix is 0.5 or more.
    static Ink of (const vorlanix::Palette& palette, float engineMix);

    // sqrt (0.241 R^2 + 0.691 G^2 + 0.068 B^2), channels 0..1.
    static float perceivedBrightness (juce::Colour colour) noexcept;
};

} // namespace tolm::anima
