#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace tolm::test
{

// The VST3 bundle the build made, as a host finds it on disk; an empty file when there is
// none.
juce::File builtPluginBundle();

// The plug-in types a host's scan of the bundle lists.
juce::OwnedArray<juce::PluginDescription> scanBuiltPlugin();

// An instance of the built plug-in, made the way a VST3 host makes one; null when the
// bundle does not list exactly one type or the instance cannot be made (error says why).
std::unique_ptr<juce::AudioPluginInstance> loadBuiltPlugin (double sampleRate = 48000.0, int blockSize = 256,
                                                           juce::String* error = nullptr);

} // namespace tolm::test
