#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace tolm::vorlanix
{

enum class Skin : int
{
    tolm = 0,   // warm dark
    noche = 1   // blue dark, the default
};

// The process-wide skin, 0 TOLM or 1 NOCHE (any other value reads as TOLM). Message
// thread only; painters read it every time they paint.
int& currentSkin();

// Twelve colours by slot, then whether headings use the NOCHE heading face.
// Slots: 0 window background, 1 dialog background, 2 outline, 3 field and menu fill,
// 4 button fill, 5 muted tone, 6 groove, 7 dim text, 8 ink, 9 roll accent,
// 10 light accent, 11 second accent.
struct Palette
{
    static constexpr int numSlots = 12;

    std::array<juce::Colour, numSlots> colours;
    bool headingFace = false;

    // Out-of-range slots read as the ink, so a wrong index never reads past the table.
    const juce::Colour& operator[] (int slot) const noexcept
    {
        return colours[(size_t) (slot >= 0 && slot < numSlots ? slot : 8)];
    }
};

// A colour at alpha 0xNN: its red, green and blue with that alpha byte, whatever its own.
inline juce::Colour atAlpha (juce::Colour colour, int alpha) noexcept
{
    return colour.withAlpha ((juce::uint8) juce::jlimit (0, 255, alpha));
}

// NOCHE's palette for Skin::noche, TOLM's for every other value. Built once, never changed.
const Palette& getPalette (Skin skin);

// The palette of the current skin.
const Palette& getPalette();

} // namespace tolm::vorlanix
