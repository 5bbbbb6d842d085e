#pragma once

#include <juce_graphics/juce_graphics.h>

// Names that decipher letter by letter: each character runs through a few marks,
// digits and katakana before it settles, the whole name within about a second.
namespace tolm::descifre
{

// The process-wide switch (the "descifre" view setting); true lets names decipher.
// Message thread only.
bool& enabled();

// What a character shows before its digits: "Ø·:/+×=#%°*<>".
const juce::String& marks();

// "0123456789".
const juce::String& digits();

// The katakana subset, made once from the embedded face; null when it does not load,
// and then no character gets kana steps.
juce::Typeface::Ptr& kanaTypeface();

// The katakana a letter passes through (ア for A and Á, ニ for Ñ, ...); 0 for
// characters without one. Lower-case letters count as their capitals; lower-case
// accented letters have none.
juce::juce_wchar kanaOf (juce::juce_wchar character) noexcept;

} // namespace tolm::descifre
