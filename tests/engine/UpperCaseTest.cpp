/*
 * Runs upperCase over plain and accented text and compares the result with the expected capitals,
 * both decoded from UTF-8 bytes.
 */
#include "engine/UpperCase.h"

#include <gtest/gtest.h>

TEST (UpperCase, RaisesAsciiAndAccentedLatinLetters)
{
    struct Case { const char* in; const char* out; };
    // Accented pairs such as á U+00E1 and Á U+00C1 lie 0x20 apart, but ÿ U+00FF goes to U+0178, so
    // one fixed offset would not do.
    const Case cases[] = {
        { "vaiv\xc3\xa9n", "VAIV\xc3\x89N" },            // vaivén
        { "\xc3\xa1nima", "\xc3\x81NIMA" },              // ánima
        { "a\xc3\xb1o \xc3\xb8 \xc3\xad\xc3\xb3\xc3\xba", "A\xc3\x91O \xc3\x98 \xc3\x8d\xc3\x93\xc3\x9a" },
        { "1/16 bar", "1/16 BAR" },
        { "\xc3\xb7 stays", "\xc3\xb7 STAYS" },           // the division sign has no capital
        { "\xc3\xbf", "\xc5\xb8" },                      // ÿ to Ÿ
        { "", "" },
        { "ALREADY \xc3\x89", "ALREADY \xc3\x89" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (tolm::upperCase (juce::String::fromUTF8 (c.in)), juce::String::fromUTF8 (c.out)) << c.in;
}
