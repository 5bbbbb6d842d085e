#pragma once

#include "engine/BladeView.h"

#include <juce_graphics/juce_graphics.h>

// Where the coarse blade cuts: the place of its frequency on a 20 Hz .. 20 kHz axis of
// three decades, and the height its level takes in the band of the response curves. The
// strike zone's hit test, the rings and sparks and the half-disc all stand on this point.
namespace tolm::anima
{

// log10 (hz / 20) / 3 held to 0.05..0.95; 20 Hz or less, and a frequency that is not a
// number, sit at 0.05.
float cutPlace (float hz) noexcept;

// The blade's level in dB at hz, 20 log10 of its magnitude held to -36 dB at least; a
// magnitude of 0 or less, or one that is not a number, reads as -36 dB.
float levelAt (const vorlanix::BladeView& blade, float hz) noexcept;

// The height of a level in a band B high: +24 dB and above at 16, -36 dB at B - 6.
float curveY (float levelDb, float band) noexcept;

// The cut point in `area` (its origin included): x at the cut's place across the width,
// y at the blade's level there, held between 14 and B - 8 below the top, B being the
// area's height times `horizonAt`.
juce::Point<float> cutPoint (const vorlanix::BladeView& blade, juce::Rectangle<float> area, float horizonAt) noexcept;

} // namespace tolm::anima
