#include "look/CodePoints.h"

#include <cstring>

namespace tolm
{

namespace
{
constexpr juce::juce_wchar replacement = 0xfffd;

bool isContinuation (unsigned char byte) noexcept   { return (byte & 0xc0) == 0x80; }
} // namespace

std::vector<juce::juce_wchar> codePointsOf (const juce::String& text)
{
    // The bytes up to the terminating zero: juce::String's own counting stops early
    // at some malformed bytes.
    const auto* bytes = reinterpret_cast<const unsigned char*> (text.toRawUTF8());
    const auto size = std::strlen (text.toRawUTF8());

    std::vector<juce::juce_wchar> result;
    result.reserve (size);

    for (size_t i = 0; i < size;)
    {
        const unsigned char lead = bytes[i];

        if (lead < 0x80)
        {
            result.push_back (lead);
            ++i;
            continue;
        }

        // The expected length and the range of the second byte follow the table of
        // well-formed UTF-8: this rejects overlong forms, surrogates and values past
        // U+10FFFF at the second byte already.
        int length = 0;
        unsigned char low = 0x80, high = 0xbf;
        juce::juce_wchar value = 0;

        if (lead >= 0xc2 && lead <= 0xdf)        { length = 2; value = lead & 0x1f; }
        else if (lead >= 0xe0 && lead <= 0xef)
        {
            length = 3; value = lead & 0x0f;
            if (lead == 0xe0) low = 0xa0;
            if (lead == 0xed) high = 0x9f;
        }
        else if (lead >= 0xf0 && lead <= 0xf4)
        {
            length = 4; value = lead & 0x07;
            if (lead == 0xf0) low = 0x90;
            if (lead == 0xf4) high = 0x8f;
        }

        size_t next = i + 1;
        bool complete = length > 0;

        for (int k = 1; complete && k < length; ++k, ++next)
        {
            if (next >= size || ! isContinuation (bytes[next])
                || (k == 1 && (bytes[next] < low || bytes[next] > high)))
            {
                complete = false;
                break;
            }
            value = (value << 6) | (bytes[next] & 0x3f);
        }

        // A broken sequence is replaced as a whole: the lead byte and the continuation
        // bytes that were still valid for it.
        result.push_back (complete ? value : replacement);
        i = next;
    }

    return result;
}

} // namespace tolm
