#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tolm::pad
{

// DRIVE moves the dot by itself along a shape, one cycle per `driveBeats` beats.
constexpr int kNumDriveShapes = 6;
constexpr int kNumDriveRates = 6;

enum DriveShape : int
{
    shapeCircle = 0,
    shapeFigureEight = 1,
    shapeSweep = 2,
    shapeBounce = 3,
    shapeSquare = 4,
    shapeDrift = 5
};

// Beats per cycle of rate 0..5 ("1/4" .. "8 BARS"); the rate is clamped to 0..5.
double driveBeats (int rate);

// "CIRCLE", "FIGURE 8", "SWEEP", "BOUNCE", "SQUARE", "DRIFT"; the shape clamped to 0..5.
juce::String driveShapeName (int shape);

// "1/4", "1/2", "1 BAR", "2 BARS", "4 BARS", "8 BARS"; the rate clamped to 0..5.
juce::String driveRateName (int rate);

// The offset of a shape from the anchor at a phase in cycles, each coordinate in -1..1
// (x right, y up); the dot sits at anchor + size / 2 * offset. Any phase is allowed,
// negative ones (a host's pre-roll) included. DRIFT wanders at random and is not a
// function of the phase: here it, and any shape outside 1..5, gives the CIRCLE.
juce::Point<double> drivePoint (int shape, double phase);

} // namespace tolm::pad
