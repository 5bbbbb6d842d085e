/*
 * Builds a new string one code point at a time, raising ASCII and Latin-1 letters and copying the
 * rest, ß included, unchanged.
 */
#include "engine/UpperCase.h"

namespace tolm
{

juce::String upperCase (const juce::String& text)
{
    juce::String result;
    // No capital here needs more UTF-8 bytes than its small letter (ÿ and U+0178 both take two).
    result.preallocateBytes (text.getNumBytesAsUTF8());
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        juce::juce_wchar c = p.getAndAdvance();
        if (c >= 'a' && c <= 'z')
            c -= 'a' - 'A';
        else if (c >= 0xe0 && c <= 0xfe && c != 0xf7)   // à .. þ, not ÷
            c -= 0x20;
        else if (c == 0xff)                             // ÿ
            c = 0x178;
        result << juce::String::charToString (c);
    }
    return result;
}

} // namespace tolm
