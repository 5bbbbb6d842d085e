/*
 * Checks that preparing a processor a second time leaves nothing of the first run behind. The
 * parameterised test plays one rig under old settings, prepares it again and compares it block by
 * block with a rig that only had the new ones. The last test reads the processor's crossfade
 * fields before and after the second prepare. In both, rendering afterwards must not allocate, so
 * the room for the new block size has to exist by then.
 */
#include "engine/Rows.h"
#include "support/AllocationCounter.h"
#include "support/ProcessorRig.h"

#include <gtest/gtest.h>

#include <ostream>
using namespace tolm::vorlanix;
using tolm::test::ProcessorRig;

namespace
{
    struct Settings
    {
        double rate;
        int block;
    };

    struct Reprepare
    {
        const char* name;
        Settings first;
        Settings second;

        friend void PrintTo (const Reprepare& c, std::ostream* os) { *os << c.name; }
    };

    // Called once for each rig, before it renders anything: the values must outlast the second
    // prepare, or the two rigs would differ.
    void setSinging (ProcessorRig& rig)
    {
        rig.set (rows::bite, 0.95f);
        rig.set (rows::stone, 2.0f); // WHISTLE
        rig.set (rows::fineOn, 1.0f);
        rig.set (rows::press, 0.8f);
        rig.set (rows::keep, 300.0f);
        rig.set (rows::lowCut, 200.0f);
        rig.set (rows::highCut, 5000.0f);
    }
} // namespace

// A host calls prepareToPlay again, without releaseResources, whenever it changes the
// rate or the block size, and some call it again with the same settings. The processor
// then plays exactly as one that was prepared only with the new settings.
class PrepareAgain : public ::testing::TestWithParam<Reprepare>
{
};

TEST_P (PrepareAgain, PlaysAsIfPreparedOnlyOnce)
{
    const auto& c = GetParam();
    ProcessorRig again (true, c.first.rate, c.first.block);
    setSinging (again);
    // Eight blocks of sound give the engine a history that must not be heard after the second
    // prepare.
    auto before = ProcessorRig::noise (c.first.block * 8, 3);
    again.renderInBlocks (before, { c.first.block });

    again.prepare (c.second.rate, c.second.block);

    ProcessorRig fresh (true, c.second.rate, c.second.block);
    setSinging (fresh);

    for (int b = 0; b < 20; ++b)
    {
        // The same seed gives both rigs the same input, and both buffers are made before the guard
        // starts to count.
        auto x = ProcessorRig::noise (c.second.block, 100 + b);
        auto y = ProcessorRig::noise (c.second.block, 100 + b);
        tolm::test::AllocationGuard guard;
        again.render (x);
        fresh.render (y);
        EXPECT_EQ (guard.count(), 0);
        // There is no tolerance: a remnant of the first run fails here, however small.
        ASSERT_EQ (ProcessorRig::largestDifference (x, y), 0.0f) << "block " << b;
    }
    // With sameSettings, 20 blocks of 512 are 10240 samples; the 4096 played before must not
    // count.
    EXPECT_EQ (again.processor->engineA.state.position, fresh.processor->engineA.state.position);
}

INSTANTIATE_TEST_SUITE_P (HostPrepares, PrepareAgain,
                          ::testing::Values (Reprepare { "sameSettings", { 48000.0, 512 }, { 48000.0, 512 } },
                                             Reprepare { "higherRate", { 44100.0, 256 }, { 96000.0, 256 } },
                                             Reprepare { "lowerRate", { 192000.0, 1024 }, { 22050.0, 1024 } },
                                             Reprepare { "largerBlock", { 48000.0, 64 }, { 48000.0, 2048 } },
                                             Reprepare { "smallerBlockAndRate", { 96000.0, 4096 }, { 44100.0, 32 } }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST (PrepareAgain, EngineBRunsForTheNewBlockSizeAndTheCrossfadeStartsOver)
{
    ProcessorRig rig (false, 48000.0, 256);
    ParamValues shoreB = rig.processor->currentValues();
    shoreB[rows::engine] = 1.0f;
    rig.set (rows::vaivenOn, 1.0f);
    rig.set (rows::vaivenPos, 0.5f);
    rig.set (rows::vaivenCrossing, 0.0f);
    TolmVorlanixProcessor::Shores shores;
    shores[1] = TolmVorlanixProcessor::Shore { "B", shoreB };
    rig.processor->putShores (shores);

    auto small = ProcessorRig::noise (256);
    rig.render (small);
    // Without a crossfade under way here, finding none after prepare would prove nothing.
    ASSERT_TRUE (rig.processor->crossfading);

    rig.prepare (48000.0, 2048);
    EXPECT_FALSE (rig.processor->crossfading);
    EXPECT_EQ (rig.processor->crossfadeWeight, 0.0f);

    auto large = ProcessorRig::noise (2048, 2);
    tolm::test::AllocationGuard guard;
    rig.render (large);
    EXPECT_EQ (guard.count(), 0);
    EXPECT_TRUE (rig.processor->crossfading);
    // Position 0.5 with a crossing of 0 gives an even weight, reached within this one block from
    // the 0 that prepare left.
    EXPECT_NEAR (rig.processor->crossfadeWeight, 0.5f, 1e-6f);
    EXPECT_TRUE (ProcessorRig::allFinite (large));
}
