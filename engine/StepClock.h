#pragma once

#include <cstdint>

namespace tolm::vorlanix
{

// Beats (quarter notes) per step for a RATE choice (clamped to 0..12); "1 BAR" (12) is
// the time-signature numerator.
double getRateBeats (int choice, int numerator) noexcept;

// The RESTART period in beats for a RESTART choice (clamped to 0..4): 0 for "NEVER",
// else 1, 2, 4 or 8 bars of `numerator` beats.
double getRestartBeats (int choice, int numerator) noexcept;

// Where a clock position falls in the step grid.
struct StepPosition
{
    std::int64_t number; // step number, negative before the song's start
    double phase;        // 0..1 within the step
    double length;       // the step's length in beats
};

// The step at position `beats`: the position is first folded into the RESTART period
// (when restartBeats > 0), then cut into pairs of steps of 2 stepBeats, the first of a
// pair lasting (1 + swing) stepBeats and the second (1 - swing) stepBeats. The caller
// keeps |beats| / stepBeats well inside the 64-bit range (see isSafePosition).
StepPosition stepPositionAt (double beats, double stepBeats, double swing, double restartBeats) noexcept;

// Whether a position in beats gives a step number that fits a 64-bit integer with room to
// spare for a whole slice and a SHIFT: finite, and below 2^61 step pairs from zero.
bool isSafePosition (double beats, double stepBeats) noexcept;

// The shortest step the clock uses, beats: a floor that keeps the division by the step
// length finite.
constexpr double kShortestStep = 0.0001;

} // namespace tolm::vorlanix
