#include "engine/Rows.h"
#include "support/AllocationCounter.h"
#include "support/ProcessorRig.h"
#include "support/TestPlayHead.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace tolm::vorlanix;
using tolm::test::ProcessorRig;
using tolm::test::TestPlayHead;

namespace
{
    constexpr int kTotal = 16384;

    // A sound whose steps, strikes and modules all move, so that a block boundary that
    // changed anything would be heard. SPARKS is left out: in the standalone application its
    // filter follows the edge's cutoff slice by slice, so blocks shorter than a slice move
    // it more often.
    void setBusySound (ProcessorRig& rig)
    {
        const std::pair<int, float> busy[] = {
            { rows::rate, 2.0f },     { rows::direction, 3.0f }, { rows::swing, 0.3f },  { rows::strikeOn, 1.0f },
            { rows::kick, 0.6f },     { rows::followOn, 1.0f },  { rows::fineOn, 1.0f }, { rows::pedalOn, 1.0f },
            { rows::chance, 0.7f },   { rows::jitter, 0.5f },    { rows::press, 0.9f },  { rows::width, 1.5f },
            { rows::glide, 0.6f },
        };
        for (const auto& [row, value] : busy)
            rig.set (row, value);
    }

    struct Split
    {
        const char* name;
        int prepared; // the block size the host announced
        std::vector<int> blocks;

        friend void PrintTo (const Split& c, std::ostream* os) { *os << c.name; }
    };

    struct Rendered
    {
        juce::AudioBuffer<float> audio;
        int allocations = 0;
        double position = 0.0;
        std::int64_t step = 0;
        double lfoClock = 0.0;
    };

    // The same noise through a processor cut into the split's blocks, in the standalone
    // application (its own clock) or in a host that plays from bar 1 at 120 BPM.
    Rendered renderSplit (const Split& split, bool standalone)
    {
        ProcessorRig rig (standalone, 48000.0, split.prepared);
        setBusySound (rig);
        auto head = TestPlayHead::playing (120.0, 0.0);
        if (! standalone)
            rig.processor->setPlayHead (&head);

        Rendered r { ProcessorRig::noise (kTotal, 23) };
        {
            tolm::test::AllocationGuard guard;
            rig.renderInBlocks (r.audio, split.blocks, standalone ? nullptr : &head);
            r.allocations = guard.count();
        }
        r.position = rig.processor->engineA.state.position;
        r.step = rig.processor->engineA.state.stepCounter;
        r.lfoClock = rig.processor->lfoClock;
        rig.processor->setPlayHead (nullptr);
        return r;
    }

    // Cut into blocks or into slices, the sound is the same to the last bit: in the
    // standalone application the engine's slices count from each block's start and its
    // clock adds them up; in a host that plays they lie on the song's grid of 64 samples.
    void expectSameAsSlices (const Split& split)
    {
        for (bool standalone : { true, false })
        {
            SCOPED_TRACE (standalone ? "standalone" : "host");
            const auto expected = renderSplit ({ "slices", 64, { 64 } }, standalone);
            const auto r = renderSplit (split, standalone);

            EXPECT_EQ (r.allocations, 0);
            EXPECT_TRUE (ProcessorRig::allFinite (r.audio));
            EXPECT_LE (ProcessorRig::peak (r.audio), ProcessorRig::outputBound);
            EXPECT_GT (ProcessorRig::peak (r.audio), 0.01f);
            EXPECT_EQ (ProcessorRig::largestDifference (r.audio, expected.audio), 0.0f);
            EXPECT_NEAR (r.position, expected.position, 1e-9);
            EXPECT_GT (r.position, 0.5);
            EXPECT_EQ (r.step, expected.step);
            EXPECT_NEAR (r.lfoClock, expected.lfoClock, 1e-9);
        }
    }
} // namespace

// Every way a host may cut the same audio into blocks gives the same sound: the engine
// works in slices of its own, and the clock stands where the song position puts it.
class BlockSizes : public ::testing::TestWithParam<Split>
{
};

TEST_P (BlockSizes, TheSameAudioCutDifferentlySoundsTheSame)
{
    expectSameAsSlices (GetParam());
}

INSTANTIATE_TEST_SUITE_P (HostBlocks, BlockSizes,
                          ::testing::Values (Split { "one", 1, { 1 } },
                                             Split { "seven", 7, { 7 } },
                                             Split { "sixtyFour", 64, { 64 } },
                                             Split { "fiveTwelve", 512, { 512 } },
                                             Split { "fourK", 4096, { 4096 } },
                                             Split { "emptyBlocksBetween", 512, { 0, 512, 0, 0, 300 } },
                                             Split { "largerThanPrepared", 512, { 4096, 700, 8192 } },
                                             Split { "muchLargerThanPrepared", 1, { 5000 } }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST (BlockSizes, SizesVaryingFromBlockToBlock)
{
    // A seeded sequence from 0 samples to twice the announced size.
    juce::Random random (4242);
    Split varying { "varying", 512, {} };
    for (int i = 0; i < 200; ++i)
        varying.blocks.push_back (random.nextInt (1025));
    expectSameAsSlices (varying);
}

TEST (BlockSizes, ABlockWithoutSamplesOrWithoutChannelsChangesNothing)
{
    ProcessorRig plain, interrupted;
    for (int b = 0; b < 6; ++b)
    {
        auto a = ProcessorRig::noise (512, 40 + b);
        auto c = ProcessorRig::noise (512, 40 + b);
        plain.render (a);

        juce::AudioBuffer<float> empty (2, 0);
        juce::AudioBuffer<float> noChannels (0, 512);
        tolm::test::AllocationGuard guard;
        interrupted.render (empty);
        interrupted.render (noChannels);
        interrupted.render (c);
        EXPECT_EQ (guard.count(), 0);
        ASSERT_EQ (ProcessorRig::largestDifference (a, c), 0.0f) << "block " << b;
    }
}

TEST (BlockSizes, ABlockLargerThanPreparedPlaysEngineAAloneAndEngineBComesBack)
{
    // VAIVÉN at its far shore: engine B alone is heard. A host block larger than engine B's
    // buffer cannot be rendered by it, so that block is engine A's, which plays the knobs
    // as a processor without VAIVÉN does; the next block that fits starts engine B
    // again as a copy of engine A.
    ProcessorRig ferry, knobs;
    ParamValues shoreB = ferry.processor->currentValues();
    shoreB[rows::engine] = 1.0f; // switched rows only: engine A goes on playing the knobs
    shoreB[rows::stone] = 2.0f;
    shoreB[rows::direction] = 2.0f;
    ferry.set (rows::vaivenOn, 1.0f);
    ferry.set (rows::vaivenPos, 1.0f);
    ferry.set (rows::vaivenCrossing, 0.0f); // CUT
    TolmVorlanixProcessor::Shores shores;
    shores[1] = TolmVorlanixProcessor::Shore { "B", shoreB };
    ferry.processor->putShores (shores);

    struct Step { int samples; bool engineBHeard; };
    const Step steps[] = { { 512, true }, { 4096, false }, { 513, false }, { 512, true }, { 100, true } };
    int seed = 60;
    for (const auto& step : steps)
    {
        auto a = ProcessorRig::noise (step.samples, seed);
        auto b = ProcessorRig::noise (step.samples, seed++);
        tolm::test::AllocationGuard guard;
        ferry.render (a);
        knobs.render (b);
        EXPECT_EQ (guard.count(), 0);
        EXPECT_TRUE (ProcessorRig::allFinite (a));
        EXPECT_LE (ProcessorRig::peak (a), ProcessorRig::outputBound);
        EXPECT_EQ (ferry.processor->crossfading, step.engineBHeard) << step.samples;
        if (step.engineBHeard)
            EXPECT_GT (ProcessorRig::largestDifference (a, b), 0.01f) << step.samples;
        else
            EXPECT_LT (ProcessorRig::largestDifference (a, b), 1e-4f) << step.samples; // the knobs' positions rounded
    }
}
