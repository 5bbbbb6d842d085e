/*
 * Checks that codePointsOf splits JUCE text into code points and puts U+FFFD where the UTF-8 is
 * malformed, by running a table of byte strings against the expected characters.
 */
#include "look/CodePoints.h"

#include <gtest/gtest.h>

TEST (CodePoints, WellFormedAndMalformedUtf8)
{
    struct Case
    {
        const char* bytes;
        std::vector<juce::juce_wchar> expected;
    };
    // E3 82 A2 decodes as 0x3000 + 0x80 + 0x22 = 0x30a2. Some literals are split in two because a
    // hex escape would otherwise swallow a following A or B as another digit.
    const Case cases[] = {
        { "", {} },
        { "TOLM", { 'T', 'O', 'L', 'M' } },
        { "VAIV\xc3\x89N", { 'V', 'A', 'I', 'V', 0xc9, 'N' } },
        { "\xe3\x82\xa2!", { 0x30a2, '!' } },
        { "\xf0\x9f\x8e\xb5", { 0x1f3b5 } },
        { "A\x80" "B", { 'A', 0xfffd, 'B' } },              // stray continuation byte
        { "\xe3\x82" "A", { 0xfffd, 'A' } },                // lead byte cut short: one character
        { "\xc3", { 0xfffd } },                             // cut by the end of the text
        { "\xc0\xaf", { 0xfffd, 0xfffd } },                 // overlong form
        { "\xed\xa0\x80", { 0xfffd, 0xfffd, 0xfffd } },     // a surrogate
        { "\xf4\x90\x80\x80", { 0xfffd, 0xfffd, 0xfffd, 0xfffd } }, // above U+10FFFF
        { "\xff" "Z", { 0xfffd, 'Z' } },
    };

    for (const auto& c : cases)
    {
        const auto text = juce::String::fromUTF8 (c.bytes, (int) std::strlen (c.bytes));
        EXPECT_EQ (tolm::codePointsOf (text), c.expected) << juce::String::toHexString (c.bytes, (int) std::strlen (c.bytes));
    }
}
