/*
 * Reads file values as numbers or switches: text, integers, doubles and bools first become one
 * double, then each reader returns the caller's fallback where that double cannot serve.
 */
#include "midi/FileNumbers.h"

#include <cmath>
#include <limits>

namespace tolm
{

static double rawNumber (const juce::var& value)
{
    if (value.isString())
        return value.toString().getDoubleValue();

    if (value.isInt() || value.isInt64() || value.isDouble() || value.isBool())
        return (double) value;

    // Void, arrays and objects count as 0, so they yield 0 or false and not the fallback.
    return 0.0;
}

double finiteOr (const juce::var& value, double fallback)
{
    const double x = rawNumber (value);
    return std::isfinite (x) ? x : fallback;
}

int intOr (const juce::var& value, int fallback)
{
    const double x = std::trunc (rawNumber (value));

    // Checked before the cast, since converting an out-of-range double to int is undefined; 3e9
    // gives the fallback.
    if (! std::isfinite (x)
        || x < (double) std::numeric_limits<int>::min()
        || x > (double) std::numeric_limits<int>::max())
        return fallback;

    return (int) x;
}

bool boolOr (const juce::var& value, bool fallback)
{
    if (value.isString() && value.toString().trim().equalsIgnoreCase ("true"))
        return true;

    const double x = rawNumber (value);
    return std::isnan (x) ? fallback : x != 0.0;
}

} // namespace tolm
