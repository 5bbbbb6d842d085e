#include "presets/Preset.h"
#include "support/AllocationCounter.h"
#include "support/ProcessorRig.h"
#include "support/TestPlayHead.h"

#include <gtest/gtest.h>

using namespace tolm::vorlanix;
using tolm::test::ProcessorRig;
using tolm::test::TestPlayHead;

namespace
{
    constexpr int kShards = 6;
} // namespace

// Every factory preset, chosen through the host's program list while a song plays,
// renders two seconds of noise at 48 kHz with finite, bounded output and no allocation
// on the audio thread. The list is split into shards so they run side by side.
class FactoryPresetRender : public ::testing::TestWithParam<int>
{
};

TEST_P (FactoryPresetRender, TwoSecondsOfNoiseEach)
{
    ProcessorRig rig (false, 48000.0, 512);
    auto head = TestPlayHead::playing (124.0, 0.0);
    rig.processor->setPlayHead (&head);
    auto input = ProcessorRig::noise (2 * 48000, 11);
    juce::AudioBuffer<float> audio (2, input.getNumSamples());

    const int count = rig.processor->getNumPrograms();
    ASSERT_EQ (count, (int) getFactoryPresets().size());
    for (int index = GetParam(); index < count; index += kShards)
    {
        rig.processor->setCurrentProgram (index);
        ASSERT_EQ (rig.processor->getCurrentProgram(), index);
        audio.makeCopyOf (input, true);

        tolm::test::AllocationGuard guard;
        rig.renderInBlocks (audio, { 512 }, &head);
        EXPECT_EQ (guard.count(), 0) << rig.processor->getProgramName (index);
        EXPECT_TRUE (ProcessorRig::allFinite (audio)) << rig.processor->getProgramName (index);
        EXPECT_LE (ProcessorRig::peak (audio), ProcessorRig::outputBound) << rig.processor->getProgramName (index);
    }
    rig.processor->setPlayHead (nullptr);
}

INSTANTIATE_TEST_SUITE_P (AllPresets, FactoryPresetRender, ::testing::Range (0, kShards));
