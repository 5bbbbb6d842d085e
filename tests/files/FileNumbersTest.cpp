/*
 * Checks the readers that turn a juce::var or text into a number or bool, with a fallback for what
 * the target type cannot hold. One table drives finiteOr and intOr over the same values, then
 * boolOr, floatOr and numberOfText get single checks. The range matters because converting an
 * out-of-range double to int is undefined in C++.
 */
#include "files/FileNumbers.h"

#include <gtest/gtest.h>

#include <limits>

using namespace tolm;

TEST (FileNumbers, ReadersNeverConvertWhatDoesNotFit)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();

    struct Case { juce::var value; double real; int whole; };
    // Both readers fall back to -1: 1.0e12 is a finite double but too large for int, so only
    // `whole` falls back. Fractions are cut towards zero, -2.75 to -2, and text with no leading
    // number gives 0, not the fallback.
    const Case cases[] = {
        { 3, 3.0, 3 },                     { 2.75, 2.75, 2 },          { -2.75, -2.75, -2 },
        { "12abc", 12.0, 12 },             { "abc", 0.0, 0 },          { " 7 ", 7.0, 7 },
        { nan, -1.0, -1 },                 { inf, -1.0, -1 },          { "-inf", -1.0, -1 },
        { "nan", -1.0, -1 },               { 1.0e12, 1.0e12, -1 },     { "99999999999", 99999999999.0, -1 },
        { (juce::int64) 1 << 40, 1099511627776.0, -1 },              { 2147483647.0, 2147483647.0, 2147483647 },
        { -2147483648.0, -2147483648.0, std::numeric_limits<int>::min() },
        { true, 1.0, 1 },                  { juce::var(), 0.0, 0 },
        // JUCE's own text reader overflows its exponent counter on these.
        { "1e99999999999", -1.0, -1 },     { "-1e99999999999", -1.0, -1 }, { "1e-99999999999", -1.0, -1 },
        { "+5", 5.0, 5 },                  { "-", 0.0, 0 },            { "+-5", 0.0, 0 },
        { "2.5e3x", 2500.0, 2500 },        { juce::String::repeatedString ("9", 400), -1.0, -1 },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (finiteOr (c.value, -1.0), c.real) << c.value.toString();
        EXPECT_EQ (intOr (c.value, -1), c.whole) << c.value.toString();
    }

    // The fallback is the opposite of the expected answer, so falling back cannot pass; the two
    // NaN checks below expect the fallback itself.
    EXPECT_TRUE (boolOr ("1", false));
    EXPECT_TRUE (boolOr (" TRUE ", false));
    EXPECT_TRUE (boolOr (2, false));
    EXPECT_FALSE (boolOr ("0", true));
    EXPECT_FALSE (boolOr ("false", true));
    EXPECT_TRUE (boolOr ("nan", true));
    EXPECT_FALSE (boolOr (nan, false));

    EXPECT_EQ (floatOr ("3.5", -1.0f), 3.5f);
    // Finite as a double but above the largest float, about 3.4e38.
    EXPECT_EQ (floatOr (1.0e300, -1.0f), -1.0f);
    EXPECT_EQ (floatOr ("-1e39", -1.0f), -1.0f);
    EXPECT_EQ (floatOr ("1e38", -1.0f), 1.0e38f);
    EXPECT_EQ (numberOfText ("  42.25 rest"), 42.25);
}
