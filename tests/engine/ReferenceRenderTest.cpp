#include "EngineTestKit.h"
#include "engine/reference/ReferenceEngine.h"
#include "presets/Preset.h"
#include "processor/LfoMotion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace enginetest;
using tolm::test::ReferenceEngine;
using tolm::vorlanix::getFactoryPresets;
using tolm::vorlanix::LfoMotion;

// Every factory preset rendered through today's engine and through the engine as it
// stood before its speed work (ReferenceEngine): the same input, the same song, the same
// LFO motion slice by slice. The two renders agree within -100 dBFS sample by sample.
namespace
{
constexpr double rate = 48000.0;
constexpr int sliceLength = 64;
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

// Renders `audio` in slices through `process`, moving the LFOs' targets before each
// slice as the block processing does, while a host's song plays from its start.
template <typename Process>
std::vector<std::vector<float>> renderPreset (const ParamValues& preset, std::vector<std::vector<float>> audio,
                                              Process&& process)
{
    juce::ScopedNoDenormals noDenormals;
    ReferenceEngine::Timing timing;
    timing.bpm = bpm;
    ParamValues values = preset;
    for (int start = 0; start < renderLength; start += sliceLength)
    {
        values = preset;
        LfoMotion::at (preset, timing.ppq, timing.numerator).apply (preset, values);
        float* channels[2] = { audio[0].data() + start, audio[1].data() + start };
        process (values, channels, timing);
        timing.ppq += sliceLength * bpm / 60.0 / rate;
    }
    return audio;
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

class ReferenceRender : public ::testing::TestWithParam<int>
{
};

#if TOLM_REFERENCE_ENGINE

TEST_P (ReferenceRender, EveryFactoryPresetSoundsAsBefore)
{
    const auto& presets = getFactoryPresets();
    ASSERT_EQ (presets.size(), 206u);
    const auto audio = input();

    for (size_t p = (size_t) GetParam(); p < presets.size(); p += kShards)
    {
        Engine engine;
        engine.reset (rate);
        const auto now = renderPreset (presets[p].values, audio,
                                       [&] (const ParamValues& v, float* const* channels, const ReferenceEngine::Timing& t) {
                                           juce::AudioBuffer<float> buffer (channels, 2, sliceLength);
                                           Transport transport;
                                           transport.inHost = t.inHost;
                                           transport.playing = t.playing;
                                           transport.bpm = t.bpm;
                                           transport.ppq = t.ppq;
                                           transport.numerator = t.numerator;
                                           engine.process (v, buffer, transport);
                                       });

        ReferenceEngine reference;
        reference.reset (rate);
        const auto before = renderPreset (presets[p].values, audio,
                                          [&] (const ParamValues& v, float* const* channels, const ReferenceEngine::Timing& t) {
                                              reference.process (v, channels, 2, sliceLength, t);
                                          });

        const auto d = largestDifference (now, before);
        EXPECT_LE (d.largest, tolerance) << presets[p].name << " (" << p << "): channel " << d.channel << ", sample "
                                         << d.sample << ", " << 20.0 * std::log10 (d.largest) << " dBFS";
    }
}

#else

TEST_P (ReferenceRender, EveryFactoryPresetSoundsAsBefore)
{
    FAIL() << "the reference engine could not be built from the repository's history (see tests/CMakeLists.txt)";
}

#endif

INSTANTIATE_TEST_SUITE_P (AllPresets, ReferenceRender, ::testing::Range (0, kShards));
