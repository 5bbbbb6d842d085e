/*
 * Plays seeded noise through a processor whose play head reports a song, and checks that odd
 * tempos, positions and time signatures leave the audio and the clocks usable. The parameterized
 * test switches on the consumers of song time, renders one song per case and then reads the clocks
 * directly, because finite audio alone would not prove them finite. The last test instead checks
 * exact clock values after a count-in. In both, the play head is attached before rendering and
 * detached before the test returns.
 */
#include "engine/Rows.h"
#include "support/AllocationCounter.h"
#include "support/ProcessorRig.h"
#include "support/TestPlayHead.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

using namespace tolm::vorlanix;
using tolm::test::ProcessorRig;
using tolm::test::TestPlayHead;

namespace
{
    constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();

    struct Song
    {
        const char* name;
        double bpm;
        // In quarter notes; negative means the song has not reached its start yet.
        double ppq;
        int numerator;

        // GoogleTest finds this friend by argument-dependent lookup and prints the case's name
        // instead of the struct's raw bytes.
        friend void PrintTo (const Song& c, std::ostream* os) { *os << c.name; }
    };

    // The clock, the LFOs and the tide all read the song: every one of them on.
    void setClockReaders (ProcessorRig& rig)
    {
        for (int row : { rows::strikeOn, rows::pedalOn, rows::fineOn, rows::vaivenOn, rows::vaivenTide })
            rig.set (row, 1.0f);
        rig.set (rows::restart, 2.0f); // 2 BARS: counted in the song's bars
        rig.set (rows::swing, 0.5f);
        rig.set (rows::kick, 0.5f);
        rig.set (rows::vaivenRoute, 3.0f);
        // Each LFO gets its own pair of settings, 2 and 3 for the first up to 6 and 9 for the
        // third, so they don't all run alike.
        for (int k = 1; k <= 3; ++k)
        {
            rig.set (rows::lfo (k, 0), 1.0f);
            rig.set (rows::lfo (k, 1), (float) (2 * k));
            rig.set (rows::lfo (k, 2), (float) (3 * k));
        }
    }
} // namespace

// Whatever a host reports as its song (tempo, position, time signature), the block renders
// finite and bounded sound without allocating, and the clocks stay finite.
class HostSongs : public ::testing::TestWithParam<Song>
{
};

TEST_P (HostSongs, TheBlockSurvivesTheSong)
{
    const auto& song = GetParam();
    ProcessorRig rig;
    setClockReaders (rig);
    auto head = TestPlayHead::playing (song.bpm, song.ppq, song.numerator);
    rig.processor->setPlayHead (&head);

    // 48000 samples in blocks of 480 make 100 blocks, so the transport is read again many times
    // from each start.
    auto audio = ProcessorRig::noise (48000, 4);
    {
        // Created after the noise buffer and closed before the checks, so that only rendering is
        // counted.
        tolm::test::AllocationGuard guard;
        rig.renderInBlocks (audio, { 480 }, &head);
        EXPECT_EQ (guard.count(), 0);
    }
    EXPECT_TRUE (ProcessorRig::allFinite (audio));
    EXPECT_LE (ProcessorRig::peak (audio), ProcessorRig::outputBound);
    EXPECT_TRUE (std::isfinite (rig.processor->lfoClock));
    EXPECT_TRUE (std::isfinite (rig.processor->engineA.state.position));
    EXPECT_TRUE (std::isfinite (rig.processor->ferry.heardPosition.load()));
    for (const auto& value : rig.processor->lfoNow)
        EXPECT_TRUE (std::isfinite (value.load()));
    // The head is a local destroyed before the rig, so the processor must not keep its address.
    rig.processor->setPlayHead (nullptr);
}

// Being finite is not enough: at a quarter beat per step, position 1.0e300 is 4.0e300 steps, far
// beyond a 64-bit counter, and two bars of the largest numerator overflow an int.
INSTANTIATE_TEST_SUITE_P (HostTransport, HostSongs,
                          ::testing::Values (Song { "preRoll", 120.0, -6.0, 4 },
                                             Song { "threeFour", 96.0, 0.0, 3 },
                                             Song { "zeroTempo", 0.0, 16.0, 4 },
                                             Song { "negativeTempo", -90.0, 16.0, 4 },
                                             Song { "tempoNotANumber", notANumber, 16.0, 4 },
                                             Song { "infiniteTempo", infinity, 0.0, 4 },
                                             Song { "absurdTempo", 1.0e12, 0.0, 4 },
                                             Song { "positionNotANumber", 120.0, notANumber, 4 },
                                             Song { "infinitePosition", 120.0, infinity, 4 },
                                             Song { "farPosition", 120.0, 1.0e300, 4 },
                                             Song { "farNegativePosition", 120.0, -1.0e300, 4 },
                                             Song { "zeroNumerator", 120.0, 0.0, 0 },
                                             Song { "negativeNumerator", 120.0, 0.0, -7 },
                                             Song { "hugeNumerator", 120.0, 0.0, std::numeric_limits<int>::max() }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST (HostSongs, APreRollCountsIntoTheSong)
{
    // Two beats of count-in before bar 1, then two beats of the song: the step clock and
    // the LFO clock stand where the song does, and the steps counted through zero.
    ProcessorRig rig;
    auto head = TestPlayHead::playing (120.0, -2.0);
    rig.processor->setPlayHead (&head);
    auto audio = ProcessorRig::noise (96000, 6);
    tolm::test::AllocationGuard guard;
    rig.renderInBlocks (audio, { 512 }, &head);
    EXPECT_EQ (guard.count(), 0);

    // One sample at 120 BPM lasts 2 / 48000 beat, and 96000 samples cover four beats, from -2 to
    // 2. The clocks end at 2.0, but the last sample lies just before it, so its step is floor
    // (7.9998) = 7, not 8.
    const double lastSample = 2.0 - 2.0 / 48000.0;
    EXPECT_NEAR (rig.processor->lfoClock, 2.0, 1e-9);
    EXPECT_NEAR (rig.processor->engineA.state.position, 2.0, 1e-9);
    EXPECT_EQ (rig.processor->engineA.state.stepCounter, (std::int64_t) std::floor (lastSample / 0.25)); // RATE 1/16
    EXPECT_TRUE (ProcessorRig::allFinite (audio));
    rig.processor->setPlayHead (nullptr);
}
