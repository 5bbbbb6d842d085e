#pragma once

#include "engine/ParamSpec.h"
#include "processor/TolmVorlanixProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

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

    std::unique_ptr<TolmVorlanixProcessor> processor;
};

} // namespace tolm::test
