/*
 * Supplies what the name effect draws from: two character sets, a letter-to-katakana map and a
 * typeface. The strings and the typeface are built on first use and then shared. The switch and
 * the typeface are returned as mutable references, so an assignment by one caller holds for the
 * whole process.
 */
#include "look/Descifre.h"

#include "look/Faces.h"
#include "TolmResources.h"

namespace tolm::descifre
{

bool& enabled()
{
    static bool on = true;
    return on;
}

const juce::String& marks()
{
    // The escapes are UTF-8 for Ø, ·, × and °, giving 13 characters in 17 bytes; Text::set relies
    // on the 13.
    static const juce::String text = juce::String::fromUTF8 ("\xc3\x98\xc2\xb7:/+\xc3\x97=#%\xc2\xb0*<>");
    return text;
}

const juce::String& digits()
{
    static const juce::String text ("0123456789");
    return text;
}

juce::Typeface::Ptr& kanaTypeface()
{
    static juce::Typeface::Ptr face = vorlanix::faces::fromData (TolmResources::TolmDescifreKana_ttf,
                                                                 (size_t) TolmResources::TolmDescifreKana_ttfSize);
    return face;
}

juce::juce_wchar kanaOf (juce::juce_wchar character) noexcept
{
    // Katakana of A to Z; G and J share ジ.
    static constexpr juce::juce_wchar latin[26] = {
        0x30a2, 0x30d3, 0x30b7, 0x30c7, 0x30a8, 0x30d5, 0x30b8, 0x30cf, 0x30a4, 0x30b8, 0x30b1, 0x30eb, 0x30e0,
        0x30f3, 0x30aa, 0x30d4, 0x30ad, 0x30e9, 0x30b9, 0x30c8, 0x30a6, 0x30f4, 0x30ef, 0x30af, 0x30e4, 0x30bc,
    };

    // For example, 'c' becomes 'C', index 2, and gives 0x30b7.
    if (character >= 'a' && character <= 'z')
        character -= 'a' - 'A';

    if (character >= 'A' && character <= 'Z')
        return latin[character - 'A'];

    // Accented vowels and Ø borrow the plain vowel's entry; Ñ has its own.
    switch (character)
    {
        case 0xc1: return latin['A' - 'A'];
        case 0xc9: return latin['E' - 'A'];
        case 0xcd: return latin['I' - 'A'];
        case 0xd3:
        case 0xd8: return latin['O' - 'A'];
        case 0xda: return latin['U' - 'A'];
        case 0xd1: return 0x30cb;
        default:   return 0;
    }
}

} // namespace tolm::descifre
