// Cost of Engine::process on stereo noise at 48 kHz in 64-sample slices, reported as the
// fraction of one core that real time needs ("core", 0.01 = 1 %). References measured in
// the same run on the same input: JUCE's 24 dB ladder filter with its cutoff moving every
// sample, and a plain cascade of as many biquads per channel as the heavy set runs
// filter stages (19: two GLASS stages and three formants for each of the two blades, four
// for KEEP, three for SPARKS, two cuts).

#include "engine/Engine.h"
#include "engine/Lfo.h"
#include "engine/Rows.h"
#include "engine/Skew.h"

#include <benchmark/benchmark.h>
#include <juce_dsp/juce_dsp.h>

#include <vector>

namespace
{
using namespace tolm::vorlanix;

constexpr double kRate = 48000.0;
constexpr int kSlice = 64;
constexpr int kNoiseSlices = 750; // one second of input, played in a loop

struct Noise
{
    Noise()
    {
        juce::Random random (2024);
        for (auto& channel : data)
        {
            channel.resize ((size_t) (kSlice * kNoiseSlices));
            for (auto& s : channel)
                s = 0.5f * (random.nextFloat() * 2.0f - 1.0f);
        }
    }
    std::vector<float> data[2];
};

const Noise& noise()
{
    static const Noise n;
    return n;
}

// GLASS SCREAM with FINE STONE in SERIES, VOICE on a lane with vowels, FOLLOW, STRIKE
// with KICK, SPARKS with CRUSH, PRESS and MATCH, all three LFOs on.
ParamValues heavyValues()
{
    ParamValues v = getDefaultValues();
    v[rows::engine] = 1.0f;
    v[rows::stone] = 2.0f;
    v[rows::bite] = 0.6f;
    v[rows::fineOn] = 1.0f;
    v[rows::fineMode] = 0.0f;
    v[rows::voiceOn] = 1.0f;
    for (int s = 1; s <= 64; ++s)
        v[(size_t) rows::step (laneShape, s)] = (float) ((s % 4 == 0) ? 5 + (s / 4) % 5 : s % 5);
    v[rows::followOn] = 1.0f;
    v[rows::strikeOn] = 1.0f;
    v[rows::kick] = 0.5f;
    v[rows::sparksOn] = 1.0f;
    v[rows::crush] = 0.4f;
    v[rows::press] = 0.5f;
    v[rows::match] = 1.0f;
    for (int k = 1; k <= 3; ++k)
        v[(size_t) rows::lfo (k, 0)] = 1.0f;
    return v;
}

// What the block processing does with the LFO rows before each slice: each LFO moves its
// target's normalised position by value x DEPTH / 2.
void applyLfos (const ParamValues& knobs, ParamValues& v, double beats)
{
    v = knobs;
    for (int k = 1; k <= 3; ++k)
    {
        if (knobs[(size_t) rows::lfo (k, 0)] < 0.5f)
            continue;
        const double length = getLfoRateBeats ((int) knobs[(size_t) rows::lfo (k, 2)], 4);
        const float value = lfoValue ((int) knobs[(size_t) rows::lfo (k, 1)], beats / length, lfoSeed (k));
        const int row = kLfoTargets[(size_t) knobs[(size_t) rows::lfo (k, 3)]].row;
        const auto& spec = getParamSpec (row);
        const float moved = positionOf (spec, knobs[(size_t) row]) + value * 0.5f * knobs[(size_t) rows::lfo (k, 4)];
        v[(size_t) row] = valueAtPosition (spec, moved);
    }
}

// Engine instances are large and hold a lock, so the benchmarks keep theirs in static
// storage rather than on the stack.
Engine& benchEngine()
{
    static Engine engine;
    return engine;
}

// Plays the looped noise through `work` one stereo slice per iteration and reports the
// share of one core that real time needs.
template <typename Work>
void runSlices (benchmark::State& state, Work&& work)
{
    juce::ScopedNoDenormals noDenormals;
    std::vector<float> buffers[2] = { std::vector<float> (kSlice), std::vector<float> (kSlice) };
    std::int64_t slice = 0;

    for (auto _ : state)
    {
        const int at = (int) (slice % kNoiseSlices) * kSlice;
        for (int c = 0; c < 2; ++c)
            std::copy_n (noise().data[c].begin() + at, kSlice, buffers[c].begin());
        float* channels[2] = { buffers[0].data(), buffers[1].data() };
        work (channels, slice);
        benchmark::DoNotOptimize (buffers[0].data());
        benchmark::ClobberMemory();
        ++slice;
    }
    state.counters["core"] = benchmark::Counter ((double) kSlice / kRate, benchmark::Counter::kIsIterationInvariantRate
                                                                              | benchmark::Counter::kInvert);
}

void runEngine (benchmark::State& state, const ParamValues& knobs, int toggleEngineEvery)
{
    Engine& engine = benchEngine();
    engine.reset (kRate);
    ParamValues values = knobs;
    Transport transport;
    transport.bpm = 120.0;

    runSlices (state, [&] (float* const* channels, std::int64_t slice) {
        juce::AudioBuffer<float> buffer (channels, 2, kSlice);
        applyLfos (knobs, values, engine.state.position);
        if (toggleEngineEvery > 0)
            values[rows::engine] = ((slice / toggleEngineEvery) % 2 == 0) ? 1.0f : 0.0f;
        engine.process (values, buffer, transport);
    });
}

void engineDefaults (benchmark::State& state) { runEngine (state, getDefaultValues(), 0); }
void engineHeavy (benchmark::State& state) { runEngine (state, heavyValues(), 0); }

// ENGINE switched every 16 slices (21 ms), so the 6 ms crossfade never settles and both
// engines run all the time.
void engineHeavyCrossfading (benchmark::State& state) { runEngine (state, heavyValues(), 16); }

void ladderReference (benchmark::State& state)
{
    juce::dsp::LadderFilter<float> ladder;
    ladder.prepare ({ kRate, (juce::uint32) kSlice, 2 });
    ladder.setMode (juce::dsp::LadderFilterMode::LPF24);
    ladder.setResonance (0.7f);

    runSlices (state, [&] (float* const* channels, std::int64_t slice) {
        juce::dsp::AudioBlock<float> block (channels, 2, (size_t) kSlice);
        // A new cutoff every slice; the ladder's own smoother moves it every sample.
        ladder.setCutoffFrequencyHz (400.0f + 3000.0f * (float) ((slice % 97) / 97.0));
        ladder.process (juce::dsp::ProcessContextReplacing<float> (block));
    });
}

void biquadReference (benchmark::State& state)
{
    constexpr int stages = 19;
    struct Biquad
    {
        float b0, b1, b2, a1, a2, z1 = 0.0f, z2 = 0.0f;
        float run (float x) noexcept
        {
            const float y = b0 * x + z1;
            z1 = b1 * x - a1 * y + z2;
            z2 = b2 * x - a2 * y;
            return y;
        }
    };
    std::vector<Biquad> cascade[2];
    for (auto& channel : cascade)
        for (int s = 0; s < stages; ++s)
        {
            // RBJ low-pass sections spread over the band, Q 0.7.
            const double w = 2.0 * juce::MathConstants<double>::pi * (200.0 + 600.0 * s) / kRate;
            const double alpha = std::sin (w) / (2.0 * 0.7), cosw = std::cos (w), a0 = 1.0 + alpha;
            channel.push_back ({ (float) ((1.0 - cosw) / 2.0 / a0), (float) ((1.0 - cosw) / a0),
                                 (float) ((1.0 - cosw) / 2.0 / a0), (float) (-2.0 * cosw / a0), (float) ((1.0 - alpha) / a0) });
        }

    runSlices (state, [&] (float* const* channels, std::int64_t) {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < kSlice; ++i)
                for (auto& b : cascade[c])
                    channels[c][i] = b.run (channels[c][i]);
    });
}
} // namespace

// Twelve short repetitions each, which `make bench` interleaves at random with the other
// benchmarks' (--benchmark_enable_random_interleaving): on a shared machine a spell of
// load then falls on every benchmark alike, so the medians' ratios to the cascade hold
// where a second of one benchmark after a second of the other would not.
BENCHMARK (engineDefaults)->MinTime (0.25)->Repetitions (12)->ReportAggregatesOnly (true);
BENCHMARK (engineHeavy)->MinTime (0.25)->Repetitions (12)->ReportAggregatesOnly (true);
BENCHMARK (engineHeavyCrossfading)->MinTime (0.25)->Repetitions (12)->ReportAggregatesOnly (true);
BENCHMARK (ladderReference)->MinTime (0.25)->Repetitions (12)->ReportAggregatesOnly (true);
BENCHMARK (biquadReference)->MinTime (0.25)->Repetitions (12)->ReportAggregatesOnly (true);
