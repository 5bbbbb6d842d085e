#pragma once

namespace tolm::vorlanix
{

enum LfoWave : int
{
    waveSine = 0,
    waveTriangle,
    waveSquare,
    waveSaw,
    waveRamp,
    waveRandom,
    waveDrift
};

// The value -1..1 of a wave (index clamped to 0..6) at a phase in cycles: the whole part
// counts cycles, the fraction is the position within one. RANDOM and DRIFT are a
// stateless hash of the cycle number and the seed, so the same bars always move the same
// way. A phase that is not finite counts as 0. Pure: callable on the audio thread.
float lfoValue (int wave, double phase, int seed);

// The length in beats (quarter notes) of one cycle for an LFO RATE choice (clamped to
// 0..11); the bar lengths are multiples of the time-signature numerator.
double getLfoRateBeats (int choice, int numerator);

// The seed of LFO k (1..3).
constexpr int lfoSeed (int k) { return 7919 * k; }

} // namespace tolm::vorlanix
