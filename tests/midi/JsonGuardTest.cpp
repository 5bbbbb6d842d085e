/*
 * Tests the checks that run on JSON text before it is parsed, and the guarded reading of numbers
 * from parsed values. The text check limits nesting depth and number length, parseJson adds the
 * parser's own errors, and jsonNumber and jsonInteger deal with what can still get through, such
 * as an infinity from 1e999.
 */
#include "midi/JsonGuard.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tolm;

namespace
{
    // All opening texts come first, then all closing ones, so the depth equals the levels.
    juce::String nested (const char* open, const char* close, int levels)
    {
        return juce::String::repeatedString (open, levels) + juce::String::repeatedString (close, levels);
    }
} // namespace

TEST (JsonGuard, NestingIsCountedOutsideStringsOnly)
{
    struct Case
    {
        juce::String text;
        bool ok;
    };

    // The limit is 64 levels. Nested objects end in a member without a value, so the replace puts
    // a 1 there; only the innermost one is followed directly by a closing brace.
    const Case cases[] = {
        { nested ("[", "]", 64), true },
        { nested ("[", "]", 65), false },
        { nested ("{\"a\":", "}", 64).replace ("\"a\":}", "\"a\":1}"), true },
        { nested ("{\"a\":", "}", 65).replace ("\"a\":}", "\"a\":1}"), false },
        { "[\"" + juce::String::repeatedString ("[{", 100) + "\"]", true },
        { "[\"\\\"" + juce::String::repeatedString ("[", 100) + "\"]", true },       // an escaped quote does not end the string
        { "['\"" + juce::String::repeatedString ("[", 100) + "']", true },           // nor does the other quote
        { "[\"\\\\\"" + juce::String::repeatedString (",[", 70), false },            // an escaped backslash does not escape the quote
        { "[" + nested ("[", "]", 40) + "," + nested ("[", "]", 40) + "]", true },   // siblings do not add up
    };

    for (const auto& c : cases)
        EXPECT_EQ (checkJsonText (c.text).wasOk(), c.ok) << c.text.substring (0, 80);

    EXPECT_EQ (checkJsonText (nested ("[", "]", 65)).getErrorMessage(), "NESTED DEEPER THAN 64 LEVELS");
}

// A minus needs a digit after it, though spaces may come between. The integer part may have 18
// digits and the exponent 6, leading zeros not counted, while digits after the point are free.
// Eighteen digits always fit a 64-bit integer, whose largest value has 19.
TEST (JsonGuard, NumbersTheParserCannotTakeSafelyAreRefused)
{
    struct Case
    {
        const char* text;
        bool ok;
    };

    const Case cases[] = {
        { "[-]", false },
        { "[-", false },
        { "[ - ]", false },
        { "{ \"a\": -x }", false },
        { "[- 5]", true },
        { "[-5]", true },
        { "[123456789012345678]", true },
        { "[1234567890123456789]", false },
        { "[-1234567890123456789.5]", false },
        { "[0000000000000000000000000001]", true },
        { "[1.000000000000000000000000000000001]", true },
        { "[1e999999]", true },
        { "[1e-0000000000000000000005]", true },
        { "[1e1234567]", false },
        { "[2.5E+9999999]", false },
        { "[\"-\", \"1e1234567\", \"12345678901234567890\"]", true }, // inside strings: texts, not numbers
    };

    for (const auto& c : cases)
        EXPECT_EQ (checkJsonText (c.text).wasOk(), c.ok) << c.text;
}

TEST (JsonGuard, ParseGivesTheValueOrTheReason)
{
    juce::var v;
    ASSERT_TRUE (parseJson ("{ \"a\": [ 1, -2.5, 123456789012345678, 1e999 ] }", v).wasOk());
    EXPECT_EQ ((int) v["a"][0], 1);
    EXPECT_EQ ((double) v["a"][1], -2.5);
    EXPECT_EQ ((juce::int64) v["a"][2], 123456789012345678LL);
    EXPECT_TRUE (std::isinf ((double) v["a"][3]));

    const auto refused = parseJson ("[1234567890123456789012345]", v);
    EXPECT_EQ (refused.getErrorMessage(), "A NUMBER TOO LONG TO READ");
    // The value still held the object from the first parse, so this shows that a refusal clears
    // it.
    EXPECT_TRUE (v.isVoid());

    const auto broken = parseJson ("{ \"a\" 1 }", v);
    EXPECT_TRUE (broken.failed());
    EXPECT_TRUE (broken.getErrorMessage().contains ("Expected ':'"));
    EXPECT_TRUE (v.isVoid());
}

// The fallback -7 differs from 0, which text without a number, void and arrays give. Values that
// are not finite take the fallback, and so does text with too many digits.
TEST (JsonGuard, ValuesReadAsNumbersOnlyWhenTheyFit)
{
    struct Case
    {
        juce::var value;
        double number; // jsonNumber with fallback -7
        int integer;   // jsonInteger with fallback -7
    };

    const double huge = 1e300;
    // For integers the fraction is cut toward zero before the range matters, so 2147483647.9 still
    // fits but 5e9 does not. The lowest int is written as -2147483647 - 1 because 2147483648 is
    // not an int literal.
    const Case cases[] = {
        { 5, 5.0, 5 },
        { 1.9, 1.9, 1 },
        { -1.9, -1.9, -1 },
        { "12abc", 12.0, 12 },
        { " 7 ", 7.0, 7 },
        { "1.5e2", 150.0, 150 },
        { "abc", 0.0, 0 },
        { "nan", -7.0, -7 },
        { "-inf", -7.0, -7 },
        { "1e99999999999", -7.0, -7 },
        { "12345678901234567890", -7.0, -7 },
        { huge, huge, -7 },
        { std::numeric_limits<double>::quiet_NaN(), -7.0, -7 },
        { std::numeric_limits<double>::infinity(), -7.0, -7 },
        { (juce::int64) 5000000000LL, 5e9, -7 },
        { 2147483647.9, 2147483647.9, 2147483647 },
        { -2147483648.0, -2147483648.0, -2147483647 - 1 },
        { true, 1.0, 1 },
        { juce::var(), 0.0, 0 },
        { juce::var (juce::Array<juce::var> { 3 }), 0.0, 0 },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (jsonNumber (c.value, -7.0), c.number) << c.value.toString();
        EXPECT_EQ (jsonInteger (c.value, -7), c.integer) << c.value.toString();
    }
}
