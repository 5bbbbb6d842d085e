#pragma once

#include "engine/Blades.h"

#include <cstdint>

namespace tolm::vorlanix
{

// What one process call works out before its first sample: tempo, clock, the rows it
// reads (clamped into their ranges), module constants and the coefficients of its
// smoothers.
struct Slice
{
    int numSamples = 0;
    int numChannels = 0;    // 1 or 2
    double bpm = 120.0;
    int numerator = 1;
    double p0 = 0.0;        // clock position `first` samples before the first sample, beats
    int first = 0;          // samples from p0 to the first sample
    double bps = 0.0;       // beats per sample; 0 while the clock stands
    double stepBeats = 0.25;
    double restartBeats = 0.0;
    double swing = 0.0;
    double stepSeconds = 0.125;
    double sampleStep = 1.0 / 48000.0; // seconds per sample

    // The walk.
    int direction = 0;
    int laneLengths[4] { 16, 16, 16, 16 };
    bool freno = false;
    bool pedal = false;
    float chance = 1.0f;
    float jitterAmount = 0.0f;
    int shift = 0;
    int fineLag = 0;
    bool strikesRead = false; // `strikes` holds the STRIKES of the strike lane's step
    int strikesStep = 0;      // that step
    int strikes = 1;
    bool walkStands = false;  // no sample after the first begins a step or a strike
    bool targetsMoved = false; // a step began and set the blades' targets anew

    // Blades and FINE STONE.
    BladeContext blade;
    float engineTarget = 0.0f;
    float sharpTarget = 1.0f;
    bool fineOn = false;
    int fineMode = 2;
    float spreadTarget = 0.0f, coarseTarget = 0.8f, fineTarget = 0.8f;

    // FOLLOW.
    float followTarget = 0.0f, followAttack = 1.0f, followRelease = 1.0f;

    // SPARKS: SPIN and HEAT before the blades, the exciter and CRUSH after them.
    bool sparksOn = false;
    float spin = 0.0f, crush = 0.0f, sparksTarget = 0.0f;
    float d2 = 1.0f, bias = 0.0f, t0 = 0.0f, norm = 1.0f; // SPIN
    float d1 = 1.0f, norm1 = 1.0f;                        // HEAT
    float levels = 65536.0f, hold = 1.0f;                 // CRUSH
    float sparkG = 0.0f, sparkA = 1.0f;                   // exciter cutoff, set at the first sample

    // STRIKE.
    bool strikeOn = false;
    float chop = 0.7f, pulseLength = 0.5f, kick = 0.0f;
    int strikeShape = 0;

    // The mixer.
    float keepHz = 120.0f;
    float keepTarget = 7.0f, lowCutTarget = 4.3f, highCutTarget = 14.3f; // log2 Hz
    float gKeepTarget = 0.0f, gLowTarget = 0.0f, gHighTarget = 0.0f;
    float gKeep = 0.0f, gLow = 0.0f, gHigh = 0.0f;      // the coefficients in use
    float aKeep = 1.0f, aLow = 1.0f, aHigh = 1.0f;      // and their feedback factors
    float outTarget = 1.0f, dryTarget = 0.0f, mixTarget = 1.0f, widthTarget = 1.0f;
    float press = 0.0f, pressExponent = 0.0f;
    bool match = false;

    // Every smoothed value of the mixer and the modules stands after the first sample's
    // step, and so does the STRIKE gate.
    bool smoothersStand = false, gateStands = false;

    // Smoother coefficients, c (time constant).
    float c2ms = 1.0f, c2_5ms = 1.0f, c3ms = 1.0f, c6ms = 1.0f, c10ms = 1.0f, c20ms = 1.0f, c50ms = 1.0f,
          c70ms = 1.0f, c250ms = 1.0f, c300ms = 1.0f, c500ms = 1.0f;

    // Peaks of the slice for the meters.
    float inputPeak = 0.0f, outputPeak = 0.0f, sparksPeak = 0.0f, edgePeak = 0.0f;
};

} // namespace tolm::vorlanix
