#pragma once

#include "engine/Blades.h"

#include <cstdint>

namespace tolm::vorlanix
{

// What one process call works out before its first sample: tempo, clock, the rows it
// reads (clamped into their ranges) and the coefficients of its smoothers.
struct Slice
{
    int numSamples = 0;
    int numChannels = 0;    // 1 or 2
    double bpm = 120.0;
    int numerator = 1;
    double p0 = 0.0;        // clock position at the first sample, beats
    double bps = 0.0;       // beats per sample; 0 while the clock stands
    double stepBeats = 0.25;
    double restartBeats = 0.0;
    double swing = 0.0;
    double stepSeconds = 0.125;

    int direction = 0;
    int laneLengths[4] { 16, 16, 16, 16 };
    bool freno = false;
    bool pedal = false;
    float chance = 1.0f;
    float jitterAmount = 0.0f;
    int shift = 0;
    int fineLag = 0;

    BladeContext blade;      // glide coefficients, ceiling, STONE
    float engineTarget = 0.0f;
    float sharpTarget = 1.0f;
    float c6ms = 1.0f, c20ms = 1.0f;
};

} // namespace tolm::vorlanix
