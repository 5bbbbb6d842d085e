#include "EngineTestKit.h"
#include "engine/reference/ReferenceEngine.h"
#include "engine/WideLanes.h"
#include "presets/Preset.h"
#include "processor/LfoMotion.h"

#include <gtest/gtest.h>
#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>
#include <iostream>

using namespace enginetest;
using tolm::test::ReferenceEngine;
using tolm::vorlanix::getFactoryPresets;
using tolm::vorlanix::LfoMotion;

// Every factory preset rendered through today's engine and through the engine as it
// stood before its speed work (ReferenceEngine): the same input, the same song, the same
// LFO motion slice by slice, the song's cells
// cut as block boundaries cut them. The two renders agree within -100 dBFS sample by sample;
// where a feedback path (SCREAM, a saturated resonance) lets a difference of float
// rounding grow, the new render keeps the old one's level within 0.1 dB in each
// third-octave band instead, and the test names the preset.
namespace
{
constexpr double rate = 48000.0;
constexpr int sliceLength = 64;
constexpr int cutAt = 37;               // where a cut cell's second part begins
constexpr int renderLength = 3 * 24000; // 1.5 s
constexpr double bpm = 120.0;
constexpr float tolerance = 1.0e-5f;    // -100 dBFS
constexpr int kShards = 6;

// Left: noise in bursts of 0.25 s with 0.15 s of silence between them, so that FOLLOW,
// PRESS, MATCH and the strikes move. Right: other noise under a 110 Hz tone.
std::vector<std::vector<float>> input()
{
    auto left = noise (renderLength, 0.4f, 21);
    for (int i = 0; i < renderLength; ++i)
        if (i % 19200 >= 12000)
            left[(size_t) i] = 0.0f;
    auto right = noise (renderLength, 0.25f, 22);
    const auto tone = sine (110.0, rate, 0.2f, renderLength);
    for (int i = 0; i < renderLength; ++i)
        right[(size_t) i] += tone[(size_t) i];
    return { left, right };
}

// Renders `audio` in cells of 64 samples through `process`, moving the LFOs' targets
// before each slice as the block processing does, while a host's song plays from its
// start. Every other cell is cut in two, as a block boundary inside a cell of the song's
// grid cuts it: the second part counts on from the cell's position (Timing::offset).
template <typename Process>
std::vector<std::vector<float>> renderPreset (const ParamValues& preset, std::vector<std::vector<float>> audio,
                                              Process&& process)
{
    juce::ScopedNoDenormals noDenormals;
    ReferenceEngine::Timing timing;
    timing.bpm = bpm;
    ParamValues values = preset;
    for (int cell = 0; cell < renderLength; cell += sliceLength)
    {
        const bool cut = (cell / sliceLength) % 2 == 1;
        for (int start = cell, end = 0; start < cell + sliceLength; start = end)
        {
            end = cut && start == cell ? cell + cutAt : cell + sliceLength;
            timing.offset = start - cell;
            values = preset;
            LfoMotion::at (preset, timing.ppq, timing.numerator).apply (preset, values);
            float* channels[2] = { audio[0].data() + start, audio[1].data() + start };
            process (values, channels, end - start, timing);
        }
        timing.ppq += sliceLength * bpm / 60.0 / rate;
    }
    return audio;
}

constexpr int fftOrder = 17; // 131072 points: the whole render, zero-padded
constexpr double bandTolerance = 0.1; // dB
constexpr double bandFloor = -100.0;  // dBFS: quieter bands are left out

// The level of one channel in each third-octave band from 25 Hz to 20 kHz, dBFS (a full
// scale sine reads 0), over the whole render with a Hann window.
std::vector<double> bandLevels (const std::vector<float>& x)
{
    juce::dsp::FFT fft (fftOrder);
    const int size = fft.getSize();
    std::vector<float> data ((size_t) (2 * size), 0.0f);
    double windowPower = 0.0;
    for (int i = 0; i < renderLength; ++i)
    {
        const double w = 0.5 - 0.5 * std::cos (2.0 * pi * i / renderLength);
        data[(size_t) i] = (float) (w * x[(size_t) i]);
        windowPower += w * w;
    }
    fft.performFrequencyOnlyForwardTransform (data.data());

    std::vector<double> levels;
    for (int k = -16; k <= 13; ++k)
    {
        const double centre = 1000.0 * std::pow (2.0, k / 3.0);
        const int from = (int) std::ceil (centre * std::pow (2.0, -1.0 / 6.0) * size / rate);
        const int to = (int) std::floor (centre * std::pow (2.0, 1.0 / 6.0) * size / rate);
        double power = 0.0;
        for (int bin = from; bin <= std::min (to, size / 2); ++bin)
            power += (double) data[(size_t) bin] * data[(size_t) bin];
        // A full-scale sine puts N times the window's power over 4 into its band.
        levels.push_back (10.0 * std::log10 (std::max (4.0 * power / (windowPower * renderLength), 1.0e-30)));
    }
    return levels;
}

// The largest difference of band level between two renders, over the bands where
// either is above the floor, channel by channel.
double largestBandDifference (const std::vector<std::vector<float>>& a, const std::vector<std::vector<float>>& b)
{
    double largest = 0.0;
    for (int c = 0; c < 2; ++c)
    {
        const auto la = bandLevels (a[(size_t) c]), lb = bandLevels (b[(size_t) c]);
        for (size_t k = 0; k < la.size(); ++k)
            if (std::max (la[k], lb[k]) > bandFloor)
                largest = std::max (largest, std::abs (la[k] - lb[k]));
    }
    return largest;
}

// A render of `preset` through today's engine, in the slices renderPreset plays.
std::vector<std::vector<float>> renderToday (const ParamValues& preset, const std::vector<std::vector<float>>& audio)
{
    Engine engine;
    engine.reset (rate);
    return renderPreset (preset, audio, [&] (const ParamValues& v, float* const* channels, int length,
                                             const ReferenceEngine::Timing& t) {
        juce::AudioBuffer<float> buffer (channels, 2, length);
        Transport transport;
        transport.inHost = t.inHost;
        transport.playing = t.playing;
        transport.bpm = t.bpm;
        transport.ppq = t.ppq;
        transport.numerator = t.numerator;
        transport.offset = t.offset;
        engine.process (v, buffer, transport);
    });
}

struct Difference
{
    float largest = 0.0f;
    int channel = 0, sample = 0;
};

Difference largestDifference (const std::vector<std::vector<float>>& a, const std::vector<std::vector<float>>& b)
{
    Difference d;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < renderLength; ++i)
        {
            const float e = std::abs (a[(size_t) c][(size_t) i] - b[(size_t) c][(size_t) i]);
            if (! (e <= d.largest))
                d = { e, c, i };
        }
    return d;
}
} // namespace

// Within -100 dBFS sample by sample, or else within 0.1 dB in every third-octave band,
// naming the preset.
void expectSameSound (const std::vector<std::vector<float>>& a, const std::vector<std::vector<float>>& b,
                      const juce::String& name, size_t index)
{
    const auto d = largestDifference (a, b);
    if (d.largest <= tolerance)
        return;

    const double bands = largestBandDifference (a, b);
    std::cout << "[ bands    ] " << name << " (" << index << "): " << 20.0 * std::log10 (d.largest) << " dBFS at sample "
              << d.sample << ", bands within " << bands << " dB" << std::endl;
    EXPECT_LE (bands, bandTolerance) << name << " (" << index << "): channel " << d.channel << ", sample " << d.sample
                                     << ", " << 20.0 * std::log10 (d.largest) << " dBFS";
}

class ReferenceRender : public ::testing::TestWithParam<int>
{
};

// The AVX2 path fuses each multiply with the add that follows it, so it and the SSE path
// agree within float rounding, not bit for bit: the same bounds as against the earlier
// engine, on every factory preset.
class SamplePaths : public ::testing::TestWithParam<int>
{
};

TEST_P (SamplePaths, TheWideAndTheSsePathsSoundAlike)
{
    if (! tolm::vorlanix::wideLanesAvailable())
        GTEST_SKIP() << "this processor has no AVX2 with FMA";

    const auto& presets = getFactoryPresets();
    const auto audio = input();
    for (size_t p = (size_t) GetParam(); p < presets.size(); p += kShards)
    {
        tolm::vorlanix::useWideLanes (true);
        const auto wide = renderToday (presets[p].values, audio);
        tolm::vorlanix::useWideLanes (false);
        const auto sse = renderToday (presets[p].values, audio);
        tolm::vorlanix::useWideLanes (true);
        expectSameSound (wide, sse, presets[p].name, p);
    }
}

#if TOLM_REFERENCE_ENGINE

TEST_P (ReferenceRender, EveryFactoryPresetSoundsAsBefore)
{
    const auto& presets = getFactoryPresets();
    ASSERT_EQ (presets.size(), 206u);
    const auto audio = input();

    for (size_t p = (size_t) GetParam(); p < presets.size(); p += kShards)
    {
        const auto now = renderToday (presets[p].values, audio);

        ReferenceEngine reference;
        reference.reset (rate);
        const auto before = renderPreset (presets[p].values, audio,
                                          [&] (const ParamValues& v, float* const* channels, int length,
                                              const ReferenceEngine::Timing& t) {
                                              reference.process (v, channels, 2, length, t);
                                          });

        expectSameSound (now, before, presets[p].name, p);
    }
}

#else

TEST_P (ReferenceRender, EveryFactoryPresetSoundsAsBefore)
{
    FAIL() << "the reference engine could not be built from the repository's history (see tests/CMakeLists.txt)";
}

#endif

INSTANTIATE_TEST_SUITE_P (AllPresets, ReferenceRender, ::testing::Range (0, kShards));
INSTANTIATE_TEST_SUITE_P (AllPresets, SamplePaths, ::testing::Range (0, kShards));
