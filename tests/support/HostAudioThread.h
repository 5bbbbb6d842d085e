#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <thread>

namespace tolm::test
{

// A host's audio thread for a plug-in instance: from construction until stop() (or the
// destructor) it plays stereo blocks of noise through processBlock, with a few MIDI CCs
// in each, a little faster than real time. The instance is prepared first.
class HostAudioThread
{
public:
    HostAudioThread (juce::AudioPluginInstance& plugin, int seed, double sampleRate = 48000.0, int blockSize = 256);
    ~HostAudioThread();

    void stop();

    int blocksPlayed() const noexcept { return played.load(); }

    // Whether every sample that came out so far was finite.
    bool allFinite() const noexcept { return finite.load(); }

    // Waits (running the message queue) until at least this many more blocks have played;
    // false when they did not within a few seconds.
    bool waitForBlocks (int count) const;

private:
    void play (int seed, int blockSize);

    juce::AudioPluginInstance& plugin;
    std::atomic<bool> running { true };
    std::atomic<int> played { 0 };
    std::atomic<bool> finite { true };
    std::thread thread;
};

} // namespace tolm::test
