#include "engine/Rows.h"
#include "midi/MidiMap.h"
#include "support/AllocationCounter.h"
#include "support/ProcessorRig.h"
#include "support/TestPlayHead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace tolm::vorlanix;
using tolm::MidiMap;
using tolm::test::ProcessorRig;
using tolm::test::TestPlayHead;

// A host's audio thread plays while the message thread does everything a user can do at
// once: programs chosen, shores stored, the state saved and restored, MIDI learned and
// the view read. The audio thread allocates nothing and its sound stays finite whatever
// it catches half-way.
TEST (BusyMessageThread, TheAudioThreadNeverAllocatesWhileTheUserWorks)
{
    ProcessorRig rig (false, 48000.0, 256);
    auto& p = *rig.processor;
    rig.set (rows::vaivenOn, 1.0f);
    rig.set (rows::vaivenTide, 1.0f);
    rig.set (rows::lfo (1, 0), 1.0f);
    ASSERT_TRUE (p.midiMap->linkUser (MidiMap::ccSource, 1, 20, rows::edge));
    auto head = TestPlayHead::playing (120.0, 0.0);
    p.setPlayHead (&head);

    juce::MemoryBlock saved;
    p.getStateInformation (saved);

    constexpr int blocks = 600;
    std::atomic<int> played { 0 };
    int allocations = 0;
    bool finite = true;

    std::thread audio ([&] {
        auto input = ProcessorRig::noise (256, 9);
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        midi.ensureSize (256);
        for (int b = 0; b < blocks; ++b)
        {
            buffer.makeCopyOf (input, true);
            midi.addEvent (juce::MidiMessage::controllerEvent (1, 20 + b % 3, b % 128), 0);
            tolm::test::AllocationGuard guard;
            p.processBlock (buffer, midi);
            head.info.setPpqPosition ((b + 1) * 256 * 2.0 / 48000.0);
            allocations += guard.count();
            finite = finite && ProcessorRig::allFinite (buffer);
            played.store (b + 1);
        }
    });

    // Only the audio thread reads and moves the play head while it runs.
    for (int round = 0; played.load() < blocks; ++round)
    {
        switch (round % 6)
        {
            case 0: p.setCurrentProgram (1 + round % (p.getNumPrograms() - 1)); break;
            case 1:
            {
                TolmVorlanixProcessor::Shores shores;
                shores[1] = TolmVorlanixProcessor::Shore { "B", p.currentValues() };
                p.changeShores (shores, "SHORE B");
                break;
            }
            case 2: p.setStateInformation (saved.getData(), (int) saved.getSize()); break;
            case 3: p.midiMap->armLearn (rows::bite); break;
            case 4: p.runMidi(); break;
            default: (void) p.engineA.copyView(); break;
        }
    }
    audio.join();
    p.setPlayHead (nullptr);

    EXPECT_EQ (allocations, 0);
    EXPECT_TRUE (finite);
}
