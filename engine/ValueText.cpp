#include "engine/ParamTable.h"

#include <charconv>
#include <cmath>

namespace tolm::vorlanix
{
namespace
{
    // Plain decimal notation with exactly `decimals` digits after the point, rounded to
    // the nearest, independent of the C locale. A value that rounds to zero shows no sign.
    juce::String fixed (double value, int decimals)
    {
        if (! std::isfinite (value))
            value = 0.0;

        char buffer[64];
        const auto result = std::to_chars (buffer, buffer + sizeof (buffer), value, std::chars_format::fixed, decimals);
        juce::String text (buffer, (size_t) (result.ptr - buffer));
        if (text.startsWithChar ('-') && text.containsOnly ("-0."))
            text = text.substring (1);
        return text;
    }

    // Rounded to a whole number, halves to the even neighbour, written without a point.
    juce::String whole (double value)
    {
        return fixed (std::nearbyint (value), 0);
    }
} // namespace

juce::String valueToText (const ParamSpec& spec, float v)
{
    const juce::String& unit = spec.unit;

    if (unit == "BPM")
        return fixed (v, 1) + " BPM";

    if (unit == "ms")
        return whole (v) + " ms";

    if (unit == "Hz")
    {
        if (v >= 1000.0f)
        {
            const float k = v / 1000.0f;
            return fixed (k, v < 10000.0f ? 2 : 1) + " kHz";
        }
        if (v >= 10.0f)
            return whole (v) + " Hz";
        return fixed (v, 2) + " Hz";
    }

    if (unit == "bite")
        return "+" + fixed (18.0f * juce::jlimit (0.0f, 1.0f, v), 1) + " dB";

    if (unit == "q")
    {
        const float t = juce::jlimit (0.0f, 1.0f, v);
        return "Q " + fixed (0.45f * std::pow (9.0f, t), 2);
    }

    if (unit == "dB")
        return (v > 0.0f ? "+" : "") + fixed (v, 1) + " dB";

    if (spec.maxValue <= 2.0f)
        return whole (100.0f * v) + "%";

    return fixed (v, 2);
}

} // namespace tolm::vorlanix
