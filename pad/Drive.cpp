#include "pad/Drive.h"

#include <array>
#include <cmath>

namespace tolm::pad
{
namespace
{
    constexpr std::array<double, kNumDriveRates> beats { 1.0, 2.0, 4.0, 8.0, 16.0, 32.0 };
    constexpr std::array<const char*, kNumDriveShapes> shapeNames { "CIRCLE", "FIGURE 8", "SWEEP", "BOUNCE", "SQUARE", "DRIFT" };
    constexpr std::array<const char*, kNumDriveRates> rateNames { "1/4", "1/2", "1 BAR", "2 BARS", "4 BARS", "8 BARS" };

    // The corners SQUARE visits in turn: top-left, top-right, bottom-right, bottom-left.
    constexpr double squareCorners[4][2] = { { -1.0, 1.0 }, { 1.0, 1.0 }, { 1.0, -1.0 }, { -1.0, -1.0 } };

    // Fractional part in 0..1, also for negative values.
    double fractionOf (double v) { return v - std::floor (v); }

    // A triangle wave over one cycle: -1 at 0, 1 at 0.5, back to -1 at 1.
    double tri (double v)
    {
        const double f = fractionOf (v);
        return f < 0.5 ? 4.0 * f - 1.0 : 3.0 - 4.0 * f;
    }

    // k modulo 4 in 0..3 for any whole k, kept in doubles so that a huge phase cannot
    // overflow an integer.
    int cornerOf (double k)
    {
        const double m = k - 4.0 * std::floor (k / 4.0);
        return juce::jlimit (0, 3, (int) m);
    }

    juce::Point<double> square (double phase)
    {
        const double w = 4.0 * phase;
        const double k = std::floor (w);
        const double g = juce::jlimit (0.0, 1.0, (w - k) / 0.2);
        const double e = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::pi * g);
        const auto* from = squareCorners[cornerOf (k - 1.0)];
        const auto* to = squareCorners[cornerOf (k)];
        return { from[0] + e * (to[0] - from[0]), from[1] + e * (to[1] - from[1]) };
    }
} // namespace

double driveBeats (int rate)
{
    return beats[(size_t) juce::jlimit (0, kNumDriveRates - 1, rate)];
}

juce::String driveShapeName (int shape)
{
    return shapeNames[(size_t) juce::jlimit (0, kNumDriveShapes - 1, shape)];
}

juce::String driveRateName (int rate)
{
    return rateNames[(size_t) juce::jlimit (0, kNumDriveRates - 1, rate)];
}

juce::Point<double> drivePoint (int shape, double phase)
{
    if (! std::isfinite (phase))
        phase = 0.0;

    const double a = juce::MathConstants<double>::twoPi * phase;

    switch (shape)
    {
        case shapeFigureEight: return { std::sin (a), 0.5 * std::sin (2.0 * a) };
        case shapeSweep:       return { std::sin (a), 0.0 };
        case shapeBounce:      return { tri (phase), tri (1.5 * phase + 0.25) };
        case shapeSquare:      return square (phase);
        default:               return { std::cos (a), std::sin (a) };
    }
}

} // namespace tolm::pad
