/*
 * Drives a plug-in's processBlock from a second thread while the message thread stays free to run
 * its queue. The loop and its callers talk through three atomics: one tells the loop to end, one
 * counts finished blocks, and one drops to false at the first non-finite output and stays there.
 */
#include "support/HostAudioThread.h"

#include "support/ProcessorRig.h"

#include <chrono>

namespace tolm::test
{

HostAudioThread::HostAudioThread (juce::AudioPluginInstance& p, int seed, double sampleRate, int blockSize)
    : plugin (p)
{
    plugin.setPlayConfigDetails (2, 2, sampleRate, blockSize);
    plugin.prepareToPlay (sampleRate, blockSize);
    thread = std::thread ([this, seed, blockSize] { play (seed, blockSize); });
}

HostAudioThread::~HostAudioThread()
{
    stop();
}

void HostAudioThread::stop()
{
    running.store (false);

    // A second call, such as the destructor's after an explicit stop(), finds nothing left to
    // join.
    if (thread.joinable())
        thread.join();
}

void HostAudioThread::play (int seed, int blockSize)
{
    const auto noise = ProcessorRig::noise (blockSize, seed);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;

    for (int block = 0; running.load(); ++block)
    {
        // processBlock writes its output over the buffer, so each round needs the noise copied in
        // afresh.
        buffer.makeCopyOf (noise, true);
        midi.clear();
        // Block 5, for example, sends controller 2 with value 5 at the first sample and controller
        // 74 with value 35 halfway through.
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 1 + block % 4, block % 128), 0);
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 74, (block * 7) % 128), blockSize / 2);
        plugin.processBlock (buffer, midi);

        if (! ProcessorRig::allFinite (buffer))
            finite.store (false);

        // Counted after the check, so whoever sees this block in the count also sees its result in
        // finite.
        played.fetch_add (1);
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
}

bool HostAudioThread::waitForBlocks (int count) const
{
    const int target = played.load() + count;

    for (int waited = 0; waited < 10000; waited += 10)
    {
        if (played.load() >= target)
            return true;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    }

    return false;
}

} // namespace tolm::test
