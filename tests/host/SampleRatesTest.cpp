#include "engine/Rows.h"
#include "support/AllocationCounter.h"
#include "support/ProcessorRig.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tolm::vorlanix;
using tolm::test::ProcessorRig;

// Every rate a host may open the program at: the sound stays finite and bounded, the
// audio thread allocates nothing, and the clock counts beats, not samples.
class SampleRates : public ::testing::TestWithParam<double>
{
};

TEST_P (SampleRates, OneSecondOfNoiseAtTheRate)
{
    const double rate = GetParam();
    ProcessorRig rig (true, rate, 512);
    rig.set (rows::tempo, 120.0f);
    rig.set (rows::bite, 0.9f);       // a singing edge is where a rate error shows first
    rig.set (rows::highCut, 20000.0f); // above the Nyquist frequency of the lower rates
    rig.set (rows::fineOn, 1.0f);
    rig.set (rows::fineOffset, 3.0f);

    const int total = (int) rate;
    auto audio = ProcessorRig::noise (total, 17);
    {
        tolm::test::AllocationGuard guard;
        rig.renderInBlocks (audio, { 512 });
        EXPECT_EQ (guard.count(), 0);
    }

    EXPECT_TRUE (ProcessorRig::allFinite (audio));
    EXPECT_LE (ProcessorRig::peak (audio), ProcessorRig::outputBound);
    EXPECT_GT (audio.getRMSLevel (0, total / 2, total / 2), 0.01f); // still sounding at the end

    // The standalone clock runs while sound comes in: one second at 120 BPM is two beats,
    // whatever the rate, and the step sounding is the one under the last sample.
    const auto& state = rig.processor->engineA.state;
    const double beatsPerSample = 2.0 / rate;
    EXPECT_NEAR (state.position, 2.0, 1e-9);
    EXPECT_EQ (state.stepCounter, (std::int64_t) std::floor ((state.position - beatsPerSample) / 0.25)); // RATE 1/16
}

INSTANTIATE_TEST_SUITE_P (HostRates, SampleRates,
                          ::testing::Values (22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0),
                          [] (const auto& info) { return std::to_string ((int) info.param); });

// Rates no host should give, and the extremes some do: the block still renders, finite,
// bounded and without allocating, at whatever rate the engines then work at.
class OddSampleRates : public ::testing::TestWithParam<double>
{
};

TEST_P (OddSampleRates, NoiseStillRendersSafely)
{
    ProcessorRig rig (true, GetParam(), 512);
    for (int row : { rows::fineOn, rows::sparksOn, rows::followOn, rows::strikeOn, rows::pedalOn })
        rig.set (row, 1.0f);
    rig.set (rows::crush, 0.5f);
    rig.set (rows::vaivenOn, 1.0f);
    rig.set (rows::vaivenTide, 1.0f);
    rig.set (rows::lfo (1, 0), 1.0f);

    auto audio = ProcessorRig::noise (512 * 40, 8);
    {
        tolm::test::AllocationGuard guard;
        rig.renderInBlocks (audio, { 512 });
        EXPECT_EQ (guard.count(), 0);
    }
    EXPECT_TRUE (ProcessorRig::allFinite (audio));
    EXPECT_LE (ProcessorRig::peak (audio), ProcessorRig::outputBound);
    EXPECT_TRUE (std::isfinite (rig.processor->engineA.state.position));
    EXPECT_TRUE (std::isfinite (rig.processor->lfoClock));
}

INSTANTIATE_TEST_SUITE_P (HostRates, OddSampleRates,
                          ::testing::Values (0.0, -44100.0, std::nan (""), HUGE_VAL, 1.0, 100.0, 8000.0, 384000.0, 768000.0),
                          [] (const ::testing::TestParamInfo<double>& info) { return "rate" + std::to_string (info.index); });
