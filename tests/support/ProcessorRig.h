#pragma once

#include "engine/ParamTable.h"
#include "processor/TolmVorlanixProcessor.h"
#include "support/TestPlayHead.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace tolm::test
{

// The real processor, made as a plug-in host or the standalone application would make
// it, prepared and driven block by block.
struct ProcessorRig
{
    explicit ProcessorRig (bool standalone = false, double rate = 48000.0, int block = 512)
        : processor (make (standalone))
    {
        prepare (rate, block);
    }

    // A processor made as the standalone application or a VST3 host makes it, unprepared.
    static std::unique_ptr<TolmVorlanixProcessor> make (bool standalone)
    {
        const auto type = standalone ? juce::AudioProcessor::wrapperType_Standalone : juce::AudioProcessor::wrapperType_VST3;
        juce::AudioProcessor::setTypeOfNextNewPlugin (type);
        auto made = std::make_unique<TolmVorlanixProcessor>();
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
        return made;
    }

    void prepare (double rate, int block)
    {
        processor->setRateAndBufferSizeDetails (rate, block);
        processor->prepareToPlay (rate, block);
    }

    // Sets a table row in real units, as a host would.
    void set (int row, float value)
    {
        auto* p = processor->tableParams[(size_t) row];
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }

    float value (int row) const { return processor->rawValues[(size_t) row]->load(); }
    float heard (int row) const { return processor->heardValues[(size_t) row].load(); }

    void render (juce::AudioBuffer<float>& buffer)
    {
        juce::MidiBuffer midi;
        processor->processBlock (buffer, midi);
    }

    void render (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) { processor->processBlock (buffer, midi); }

    // Renders `audio` in place as a host would hand it over: successive blocks of
    // `sizes[0]`, `sizes[1]`, ... samples (the list repeats until the audio is used up),
    // each block a view of the audio's channels, so nothing is allocated here. A playing
    // `head` is set before each block to the song position of its first sample, worked
    // out from the samples played at its tempo as hosts do, and to its time in samples
    // when it gives one. A list of nothing but empty blocks renders one round of them.
    // `afterBlock`, when given, is called after each block.
    void renderInBlocks (juce::AudioBuffer<float>& audio, const std::vector<int>& sizes, TestPlayHead* head = nullptr,
                         const std::function<void()>& afterBlock = {})
    {
        renderInBlocks (audio, sizes.data(), sizes.size(), head, afterBlock);
    }

    void renderInBlocks (juce::AudioBuffer<float>& audio, std::initializer_list<int> sizes, TestPlayHead* head = nullptr)
    {
        renderInBlocks (audio, sizes.begin(), sizes.size(), head, {});
    }

    void renderInBlocks (juce::AudioBuffer<float>& audio, const int* sizes, size_t numSizes, TestPlayHead* head,
                         const std::function<void()>& afterBlock)
    {
        juce::MidiBuffer midi;
        float* channels[8] {};
        const int numChannels = juce::jmin (audio.getNumChannels(), 8);
        size_t next = 0;
        size_t emptyInARow = 0;
        const double startPpq = head != nullptr ? head->info.getPpqPosition().orFallback (0.0) : 0.0;
        const auto startSample = head != nullptr ? head->info.getTimeInSamples() : decltype (head->info.getTimeInSamples()) {};
        for (int start = 0; start < audio.getNumSamples();)
        {
            const int length = juce::jmin (sizes[next], audio.getNumSamples() - start);
            next = (next + 1) % numSizes;
            for (int ch = 0; ch < numChannels; ++ch)
                channels[ch] = audio.getWritePointer (ch, start);
            juce::AudioBuffer<float> block (channels, numChannels, length);
            processor->processBlock (block, midi);
            if (afterBlock)
                afterBlock();
            start += length;
            emptyInARow = length == 0 ? emptyInARow + 1 : 0;
            if (emptyInARow == numSizes)
                break;
            if (head != nullptr && head->info.getIsPlaying())
            {
                head->info.setPpqPosition (startPpq + start * head->info.getBpm().orFallback (120.0) / 60.0 / processor->getSampleRate());
                if (startSample)
                    head->info.setTimeInSamples (*startSample + start);
            }
        }
    }

    // A block of stereo noise, the same for the same seed.
    static juce::AudioBuffer<float> noise (int numSamples, int seed = 1, int channels = 2, float level = 0.25f)
    {
        juce::AudioBuffer<float> b (channels, numSamples);
        juce::Random r (seed);
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < numSamples; ++i)
                b.setSample (ch, i, level * (2.0f * r.nextFloat() - 1.0f));
        return b;
    }

    // No output sample may pass this: the engine's soft clipper keeps within ±2, and the
    // crossfade between the engines mixes two such samples.
    static constexpr float outputBound = 2.0f;

    static bool allFinite (const juce::AudioBuffer<float>& b)
    {
        for (int ch = 0; ch < b.getNumChannels(); ++ch)
            for (int i = 0; i < b.getNumSamples(); ++i)
                if (! std::isfinite (b.getSample (ch, i)))
                    return false;
        return true;
    }

    // The largest absolute sample over every channel (0 for an empty buffer).
    static float peak (const juce::AudioBuffer<float>& b)
    {
        float largest = 0.0f;
        for (int ch = 0; ch < b.getNumChannels(); ++ch)
            largest = juce::jmax (largest, b.getMagnitude (ch, 0, b.getNumSamples()));
        return largest;
    }

    static float largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
    {
        float d = 0.0f;
        for (int ch = 0; ch < juce::jmin (a.getNumChannels(), b.getNumChannels()); ++ch)
            for (int i = 0; i < juce::jmin (a.getNumSamples(), b.getNumSamples()); ++i)
                d = juce::jmax (d, std::abs (a.getSample (ch, i) - b.getSample (ch, i)));
        return d;
    }

    std::unique_ptr<TolmVorlanixProcessor> processor;
};

} // namespace tolm::test
