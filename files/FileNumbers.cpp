#include "files/FileNumbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace tolm
{

// The decimal number a text begins with, read without JUCE's own parser, whose exponent
// counter overflows on a long exponent ("1e99999999999"). Leading blanks and a plus sign
// are allowed; a text that holds no number reads 0, as JUCE reads it; a number too large
// or too small for a double reads as not a number, so it takes the field's default.
static double textNumber (const juce::String& text)
{
    const auto utf8 = text.trimStart().toStdString();
    const char* first = utf8.data();
    const char* const last = first + utf8.size();

    if (first != last && *first == '+' && first + 1 != last && *(first + 1) != '-')
        ++first;

    double x = 0.0;
    const auto [end, error] = std::from_chars (first, last, x, std::chars_format::general);

    if (error == std::errc::result_out_of_range)
        return std::numeric_limits<double>::quiet_NaN();

    return error == std::errc() && end != first ? x : 0.0;
}

static double rawNumber (const juce::var& value)
{
    if (value.isString())
        return textNumber (value.toString());

    if (value.isInt() || value.isInt64() || value.isDouble() || value.isBool())
        return (double) value;

    return 0.0;
}

double finiteOr (const juce::var& value, double fallback)
{
    const double x = rawNumber (value);
    return std::isfinite (x) ? x : fallback;
}

float floatOr (const juce::var& value, float fallback)
{
    const double x = rawNumber (value);
    constexpr double largest = (double) std::numeric_limits<float>::max();
    return std::isfinite (x) && x >= -largest && x <= largest ? (float) x : fallback;
}

int intOr (const juce::var& value, int fallback)
{
    const double x = std::trunc (rawNumber (value));

    if (! std::isfinite (x)
        || x < (double) std::numeric_limits<int>::min()
        || x > (double) std::numeric_limits<int>::max())
        return fallback;

    return (int) x;
}

double numberOfText (const juce::String& text)
{
    return textNumber (text);
}

bool boolOr (const juce::var& value, bool fallback)
{
    if (value.isString() && value.toString().trim().equalsIgnoreCase ("true"))
        return true;

    const double x = rawNumber (value);
    return std::isnan (x) ? fallback : x != 0.0;
}

} // namespace tolm
