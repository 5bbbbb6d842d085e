/*
 * Converts a clock position in beats into a numbered step with phase and length. Folding into the
 * restart period comes first, so numbering begins again at 0 in each period. Callers check
 * isSafePosition beforehand, because the pair number is converted to a 64-bit integer.
 */
#include "engine/StepClock.h"

#include <algorithm>
#include <cmath>

namespace tolm::vorlanix
{

double getRateBeats (int choice, int numerator) noexcept
{
    // "1/64" .. "1/2"; a beat is a quarter note.
    static constexpr double beats[12] = { 1.0 / 16.0, 1.0 / 12.0, 1.0 / 8.0, 1.0 / 6.0, 1.0 / 4.0, 3.0 / 8.0,
                                          1.0 / 3.0,  1.0 / 2.0,  3.0 / 4.0, 2.0 / 3.0, 1.0,       2.0 };
    const int c = std::clamp (choice, 0, 12);
    return c < 12 ? beats[c] : (double) numerator;
}

double getRestartBeats (int choice, int numerator) noexcept
{
    static constexpr double bars[5] = { 0.0, 1.0, 2.0, 4.0, 8.0 };
    return bars[std::clamp (choice, 0, 4)] * (double) numerator;
}

StepPosition stepPositionAt (double beats, double stepBeats, double swing, double restartBeats) noexcept
{
    double p = beats;
    if (restartBeats > 0.0)
    {
        // fmod keeps the sign of p: with a period of 4, -1 stays -1 and is then lifted to 3.
        p = std::fmod (p, restartBeats);
        if (p < 0.0)
            p += restartBeats;
    }

    const double t = std::max (stepBeats, kShortestStep);
    // The 0.75 cap leaves the second step at least a quarter of t, so dividing by its length stays
    // finite.
    const double s = std::clamp (swing, 0.0, 0.75);
    const double pair = 2.0 * t;
    const double k = std::floor (p / pair);
    const double w = p - pair * k;
    const double first = (1.0 + s) * t;

    StepPosition at {};
    if (w < first)
    {
        at.number = 2 * (std::int64_t) k;
        at.phase = w / first;
        at.length = first;
    }
    else
    {
        // With t 0.25 and swing 0.5, the pair splits into 0.375 and 0.125; position 0.4 is step 1
        // at phase 0.2.
        at.number = 2 * (std::int64_t) k + 1;
        at.length = (1.0 - s) * t;
        at.phase = (w - first) / at.length;
    }
    at.phase = std::clamp (at.phase, 0.0, 1.0);
    return at;
}

bool isSafePosition (double beats, double stepBeats) noexcept
{
    constexpr double limit = 2305843009213693952.0; // 2^61 pairs of steps
    return std::isfinite (beats) && std::abs (beats) / (2.0 * std::max (stepBeats, kShortestStep)) < limit;
}

} // namespace tolm::vorlanix
