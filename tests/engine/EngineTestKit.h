#pragma once

#include "engine/Engine.h"
#include "engine/Rows.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <complex>
#include <vector>

// Helpers shared by the engine tests: value sets, rendering in 64-sample slices with
// denormals flushed (as the processor calls the engine), and a lock-in measurement of
// one frequency's magnitude.
namespace enginetest
{
using tolm::vorlanix::Engine;
using tolm::vorlanix::ParamValues;
using tolm::vorlanix::Transport;
namespace rows = tolm::vorlanix::rows;

constexpr double pi = 3.14159265358979323846;

// The defaults with every lane one step long (so the edge stands still), no glide, the
// gain stages that follow the signal's level (PRESS, MATCH) out of the way, and KEEP at
// its lowest, so that nearly all of the sound goes through the blades.
inline ParamValues steadyValues()
{
    ParamValues v = tolm::vorlanix::getDefaultValues();
    for (int lane = 0; lane < 4; ++lane)
        v[(size_t) rows::laneLength (lane)] = 1.0f;
    v[rows::glide] = 0.0f;
    v[rows::press] = 0.0f;
    v[rows::match] = 0.0f;
    v[rows::keep] = 20.0f;
    return v;
}

inline void setStep (ParamValues& v, int lane, int step, float value)
{
    v[(size_t) rows::step (lane, step)] = value;
}

// Renders `input` (one vector per channel) through the engine in slices of `slice`
// samples, in place, and returns the output.
inline std::vector<std::vector<float>> render (Engine& engine, const ParamValues& values,
                                               std::vector<std::vector<float>> audio, Transport transport = {},
                                               int slice = 64)
{
    juce::ScopedNoDenormals noDenormals;
    const int channels = (int) audio.size();
    const int total = (int) audio[0].size();
    std::vector<float*> pointers ((size_t) channels);
    const double rate = engine.state.sampleRate;
    for (int start = 0; start < total; start += slice)
    {
        const int len = std::min (slice, total - start);
        for (int c = 0; c < channels; ++c)
            pointers[(size_t) c] = audio[(size_t) c].data() + start;
        juce::AudioBuffer<float> buffer (pointers.data(), channels, len);
        engine.process (values, buffer, transport);
        if (transport.inHost && transport.playing)
            transport.ppq += len * transport.bpm / 60.0 / rate;
    }
    return audio;
}

inline std::vector<float> sine (double hz, double rate, float amplitude, int samples)
{
    std::vector<float> x ((size_t) samples);
    for (int i = 0; i < samples; ++i)
        x[(size_t) i] = amplitude * (float) std::sin (2.0 * pi * hz * i / rate);
    return x;
}

// Uniform noise of the given amplitude, the same for the same seed.
inline std::vector<float> noise (int samples, float amplitude, int seed)
{
    juce::Random random (seed);
    std::vector<float> x ((size_t) samples);
    for (auto& s : x)
        s = amplitude * (random.nextFloat() * 2.0f - 1.0f);
    return x;
}

// The complex amplitude of frequency hz in x[start .. start + count), Hann-windowed.
inline std::complex<double> lockIn (const std::vector<float>& x, int start, int count, double hz, double rate)
{
    std::complex<double> sum = 0.0;
    for (int i = 0; i < count; ++i)
    {
        const double w = 0.5 - 0.5 * std::cos (2.0 * pi * i / count);
        const double ph = 2.0 * pi * hz * (start + i) / rate;
        sum += w * (double) x[(size_t) (start + i)] * std::complex<double> (std::cos (ph), -std::sin (ph));
    }
    return sum;
}

// The engine's measured gain at hz: a sine of `amplitude` through both channels, the
// first `settle` seconds skipped, the output's tone over the input's.
inline double measuredGain (Engine& engine, const ParamValues& values, double hz, float amplitude = 0.01f,
                            double settle = 0.25, double measure = 0.25)
{
    const double rate = engine.state.sampleRate;
    const int skip = (int) (settle * rate), count = (int) (measure * rate);
    const auto x = sine (hz, rate, amplitude, skip + count);
    const auto y = render (engine, values, { x, x });
    return std::abs (lockIn (y[0], skip, count, hz, rate)) / std::abs (lockIn (x, skip, count, hz, rate));
}

} // namespace enginetest
