/*
 * Follows stored shores on their way from the message thread to the audio thread. Staging writes a
 * slot's normalised positions and raises a version under a lock; a block that is on and gets the
 * lock takes the staged set aboard and blends from that copy. A block that finds the lock busy
 * plays what it already has and catches up later. The tests drive this through whole blocks of the
 * rig, or call the ferry directly and look at its staged fields.
 */
#include "FerryRig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <thread>

using namespace tolm::vaiven;
using tolm::test::FerryRig;
using tolm::test::valuesWith;
using tolm::vorlanix::kNumParams;
namespace rows = tolm::vorlanix::rows;

namespace
{
    // The ferry at B on a route of two shores, the knobs on STONE SOFT: engine B plays
    // whatever shore B holds, or the knobs while B is empty.
    void standAtB (FerryRig& rig)
    {
        rig.knobs[rows::stone] = 0.0f;
        // At position 1 engine B has the whole share, so what it plays comes from shore B alone.
        rig.knobs[rows::vaivenPos] = 1.0f;
    }

    // One value in all entries, so a copy mixed from two stagings shows up as two different
    // values.
    Ferry::Normalised filled (float v)
    {
        Ferry::Normalised n;
        n.fill (v);
        return n;
    }
} // namespace

TEST (FerryStaging, AStagedShoreIsHeardInTheNextBlockAndAnEmptiedOneGoesBackToTheKnobs)
{
    FerryRig rig;
    standAtB (rig);
    rig.run();
    EXPECT_EQ (rig.engineB[rows::stone], 0.0f);

    rig.store (1, valuesWith ({ { rows::stone, 1 } }));
    rig.run();
    EXPECT_EQ (rig.engineB[rows::stone], 1.0f);

    rig.empty (1);
    rig.run();
    EXPECT_EQ (rig.engineB[rows::stone], 0.0f);
}

TEST (FerryStaging, ABusyLockCostsOneBlockOfOldShores)
{
    FerryRig rig;
    standAtB (rig);
    rig.store (1, valuesWith ({ { rows::stone, 1 } }));
    rig.run();
    ASSERT_EQ (rig.engineB[rows::stone], 1.0f);

    // A different STONE from the one aboard, so old and new shores can be told apart.
    rig.store (1, valuesWith ({ { rows::stone, 2 } }));
    {
        // The message thread holds the lock while the audio thread's block comes.
        const juce::SpinLock::ScopedLockType busy (rig.ferry.lock);
        // This thread already holds the lock, and a juce::SpinLock is not re-entrant: a block that
        // waited for it would hang here instead of returning.
        const auto result = rig.run();
        EXPECT_TRUE (result.on);
        EXPECT_EQ (rig.engineB[rows::stone], 1.0f);
        EXPECT_EQ (result.share, 1.0f);
    }
    // Nothing is staged again before this block, so the missed change must still count as pending.
    rig.run();
    EXPECT_EQ (rig.engineB[rows::stone], 2.0f);

    // Emptying is staged under the same lock.
    rig.empty (1);
    {
        const juce::SpinLock::ScopedLockType busy (rig.ferry.lock);
        rig.run();
        EXPECT_EQ (rig.engineB[rows::stone], 2.0f);
    }
    rig.run();
    EXPECT_EQ (rig.engineB[rows::stone], 0.0f);
}

TEST (FerryStaging, ShoresStagedWhileOffAreHeardInTheFirstBlockOn)
{
    FerryRig rig;
    standAtB (rig);
    rig.knobs[rows::vaivenOn] = 0.0f;
    rig.store (1, valuesWith ({ { rows::stone, 2 } }));
    rig.run();
    EXPECT_FALSE (rig.ferry.aboardHas[1]);

    rig.knobs[rows::vaivenOn] = 1.0f;
    rig.run();
    EXPECT_EQ (rig.engineB[rows::stone], 2.0f);
}

TEST (FerryStaging, ShoresAreStagedInTheirSkewedPosition)
{
    Ferry ferry;
    Shores shores;
    shores[3] = Shore { "EDGE AT ITS CENTRE", valuesWith ({ { rows::edge, 1200.0f }, { rows::output, 0.0f },
                                                             { rows::edgeLength, 64.0f }, { rows::bite, 0.25f } }) };
    shores[0] = Shore { "A IS NEVER STAGED", valuesWith ({ { rows::edge, 60.0f } }) };
    ferry.stageShores (shores);

    // Slots 1 to 7 each raise the version once, the six empty ones included.
    EXPECT_EQ (ferry.stagedVersion, 7);
    for (int k = 0; k < kNumShores; ++k)
        EXPECT_EQ (ferry.stagedHas[(size_t) k], k == 3) << k;
    // EDGE is skewed: 1200 sits half-way along its travel, far below the arithmetic middle of its
    // range.
    EXPECT_NEAR (ferry.staged[3][rows::edge], 0.5f, 1e-5f);
    EXPECT_NEAR (ferry.staged[3][rows::output], 0.5f, 1e-5f);
    EXPECT_EQ (ferry.staged[3][rows::edgeLength], 1.0f);
    EXPECT_EQ (ferry.staged[3][rows::bite], 0.25f);
    EXPECT_EQ (ferry.staged[0][rows::edge], 0.0f);
}

TEST (FerryStaging, BadPositionsAndSlotsAreHandledSafely)
{
    Ferry ferry;
    auto positions = filled (0.5f);
    positions[0] = std::numeric_limits<float>::quiet_NaN();
    positions[1] = std::numeric_limits<float>::infinity();
    positions[2] = -3.0f;
    positions[3] = 7.0f;
    // NaN becomes 0, the rest is clamped to 0..1, and entry 4 shows that a good position passes
    // unchanged.
    ferry.stage (1, positions);
    EXPECT_EQ (ferry.staged[1][0], 0.0f);
    EXPECT_EQ (ferry.staged[1][1], 1.0f);
    EXPECT_EQ (ferry.staged[1][2], 0.0f);
    EXPECT_EQ (ferry.staged[1][3], 1.0f);
    EXPECT_EQ (ferry.staged[1][4], 0.5f);
    EXPECT_EQ (ferry.stagedVersion, 1);

    // Slot 0 stands for the knobs and 8 is one past the last shore; neither call may raise the
    // version for them.
    for (int slot : { 0, -1, 8, 1000 })
    {
        ferry.stage (slot, filled (0.9f));
        ferry.unstage (slot);
    }
    EXPECT_EQ (ferry.stagedVersion, 1);
    EXPECT_FALSE (ferry.stagedHas[0]);
}

TEST (FerryStaging, ATakeOverIsNeverTornAndNeedsNoNewMemory)
{
    // The message thread stages slot 1 over and over, each time with one value in all 336
    // entries; every copy the audio thread takes must hold a single value.
    FerryRig rig;
    standAtB (rig);
    std::array<const float*, kNumShores> storage {};
    for (size_t k = 0; k < storage.size(); ++k)
        storage[k] = rig.ferry.aboard[k].data();

    // Each staging waits for one more block, so the blocks keep finding new shores while
    // the two threads overlap.
    constexpr int stagings = 3000;
    std::atomic<int> blocks { 0 };
    std::atomic<bool> done { false };
    std::thread messageThread ([&rig, &blocks, &done]
    {
        for (int m = 1; m <= stagings; ++m)
        {
            // Neighbouring stagings always differ, even at the wrap: 199 gives 0.99 and 200 gives
            // 0.
            rig.ferry.stage (1, filled ((float) (m % 100) / 100.0f));
            const int seen = blocks.load();
            while (blocks.load() == seen)
                std::this_thread::yield();
        }
        done = true;
    });

    int takenOver = 0;
    int tornCopies = 0;
    int lastVersion = rig.ferry.aboardVersion;
    while (! done.load())
    {
        rig.run (64);
        // The other thread waits for this count after each staging, so the loop must keep running
        // blocks until done is set.
        ++blocks;
        if (rig.ferry.aboardVersion != lastVersion)
        {
            ++takenOver;
            lastVersion = rig.ferry.aboardVersion;
        }
        if (! rig.ferry.aboardHas[1])
            continue;
        // Read without the lock, because only blocks run on this thread write the aboard copy.
        const float first = rig.ferry.aboard[1][0];
        // Torn entries are counted, not asserted: a fatal assertion would return before join, and
        // destroying a joinable std::thread ends the program.
        for (size_t i = 1; i < (size_t) kNumParams; ++i)
            tornCopies += rig.ferry.aboard[1][i] != first ? 1 : 0;
    }
    messageThread.join();

    EXPECT_EQ (tornCopies, 0);
    // Guards against passing with hardly any overlap: at least 301 of the 3000 stagings must have
    // been seen.
    EXPECT_GT (takenOver, stagings / 10);

    // With the other thread joined the lock is free, so this block must pick up the last staging:
    // version 3000, value 0.
    rig.run (64);
    EXPECT_EQ (rig.ferry.aboardVersion, stagings);
    EXPECT_EQ (rig.ferry.aboard[1][0], (float) (stagings % 100) / 100.0f);
    for (size_t k = 0; k < storage.size(); ++k)
    {
        EXPECT_EQ (rig.ferry.aboard[k].data(), storage[k]);
        EXPECT_EQ (rig.ferry.aboard[k].size(), (size_t) kNumParams);
    }
}

TEST (FerryStaging, ShoresStagedAfterConstructionKeepTheirStorage)
{
    Ferry ferry;
    std::array<const float*, kNumShores> storage {};
    for (size_t k = 0; k < storage.size(); ++k)
        storage[k] = ferry.staged[k].data();

    Shores shores;
    for (int k = 1; k < kNumShores; ++k)
        shores[(size_t) k] = Shore { "S", valuesWith ({ { rows::bite, 0.1f * (float) k } }) };
    ferry.stageShores (shores);

    for (size_t k = 0; k < storage.size(); ++k)
    {
        EXPECT_EQ (ferry.staged[k].data(), storage[k]);
        EXPECT_EQ (ferry.staged[k].size(), (size_t) kNumParams);
    }
    EXPECT_NEAR (ferry.staged[7][rows::bite], 0.7f, 1e-6f);
}
