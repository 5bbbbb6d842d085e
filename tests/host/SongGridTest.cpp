#include "engine/Lfo.h"
#include "engine/Rows.h"
#include "presets/Preset.h"
#include "processor/LfoMotion.h"
#include "support/AllocationCounter.h"
#include "support/ProcessorRig.h"
#include "support/TestPlayHead.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

using namespace tolm::vorlanix;
using tolm::test::ProcessorRig;
using tolm::test::TestPlayHead;

namespace
{
    constexpr double kRate = 48000.0;
    constexpr double kBeatsPerSample = 120.0 / 60.0 / kRate;

    int programNamed (const char* name)
    {
        const auto& presets = getFactoryPresets();
        for (size_t i = 0; i < presets.size(); ++i)
            if (presets[i].name == name)
                return (int) i;
        ADD_FAILURE() << "no factory preset " << name;
        return 0;
    }

    std::vector<int> fixedBlocks (int size) { return { size }; }

    // Sizes from 1 to 512, the same for the same seed.
    std::vector<int> randomBlocks (int seed)
    {
        juce::Random random (seed);
        std::vector<int> sizes (3000);
        for (auto& s : sizes)
            s = 1 + random.nextInt (512);
        return sizes;
    }

    struct Play
    {
        std::int64_t from = 0;      // the song's sample at the first block
        bool timeInSamples = true;  // the host gives it besides the quarter notes
        double rate = kRate;
        double bpm = 120.0;
    };

    // The same noise through a program while a host plays the song in 4/4.
    juce::AudioBuffer<float> playSong (int program, const std::vector<int>& blocks, Play play, int numSamples,
                                       const std::function<void (const TolmVorlanixProcessor&)>& afterBlock = {})
    {
        ProcessorRig rig (false, play.rate, 512);
        rig.processor->setCurrentProgram (program);
        auto head = TestPlayHead::playing (play.bpm, (double) play.from * play.bpm / 60.0 / play.rate);
        if (play.timeInSamples)
            head.info.setTimeInSamples (play.from);
        rig.processor->setPlayHead (&head);
        auto audio = ProcessorRig::noise (numSamples, 31);
        const auto& processor = *rig.processor;
        rig.renderInBlocks (audio, blocks, &head, [&] { if (afterBlock) afterBlock (processor); });
        rig.processor->setPlayHead (nullptr);
        return audio;
    }

    struct Sound
    {
        const char* name;
        friend void PrintTo (const Sound& s, std::ostream* os) { *os << s.name; }
    };
} // namespace

// While a host plays, the engine works on the song's grid of 64 samples: however the host
// cuts the song into blocks, the same slices meet the same LFO values and clock positions,
// and the song comes out the same to the last bit.
class SongGrid : public ::testing::TestWithParam<Sound>
{
};

TEST_P (SongGrid, AnyBlockSizesPlayTheSongSampleForSample)
{
    const int program = programNamed (GetParam().name);
    constexpr int length = 6 * 48000;

    struct Case { const char* name; Play play; };
    const Case starts[] = {
        { "from the song's start", { 0, true } },
        { "mid-song, off the grid", { 100003, true } },
        { "mid-song, quarter notes only", { 100003, false } },
        { "44.1 kHz at 128 BPM, bars off the grid", { 7, true, 44100.0, 128.0 } },
    };
    for (const auto& start : starts)
    {
        SCOPED_TRACE (start.name);
        const auto expected = playSong (program, fixedBlocks (512), start.play, length);
        EXPECT_GT (ProcessorRig::peak (expected), 0.01f);
        EXPECT_LE (ProcessorRig::peak (expected), ProcessorRig::outputBound);

        const std::vector<int> splits[] = { fixedBlocks (100), randomBlocks (32), randomBlocks (7), { 1, 2, 61, 511 } };
        for (const auto& blocks : splits)
            EXPECT_EQ (ProcessorRig::largestDifference (playSong (program, blocks, start.play, length), expected), 0.0f)
                << "first block " << blocks.front();
    }
}

// Presets with LFOs, PEDAL and STRIKES: "Loop That Thinks" moves SHIFT by a RANDOM LFO once a
// bar under PEDAL's RESTART; "Closed Then Open" sweeps EDGE with a SAW; "Seven Knocks" strikes
// with KICK on triplets; "Triplets On Tin" strikes three times in GLASS; "Electric Fence"
// strikes with KICK into SPARKS, whose filter takes the edge's cutoff once a slice.
INSTANTIATE_TEST_SUITE_P (Presets, SongGrid,
                          ::testing::Values (Sound { "Loop That Thinks" }, Sound { "Closed Then Open" },
                                             Sound { "Seven Knocks" }, Sound { "Triplets On Tin" },
                                             Sound { "Electric Fence" }),
                          [] (const auto& info) { return juce::String (info.param.name).removeCharacters (" ").toStdString(); });

TEST (SongGrid, TheFirstStepOfEveryBarWalksWithThatBarsShift)
{
    // "Loop That Thinks": a RANDOM LFO at one bar moves SHIFT, 16 steps of 1/16 a bar, EDGE
    // walking forward over 16 steps. Whenever a block ends inside the first step of a bar,
    // EDGE stands on the step that bar's SHIFT gives it: the LFO's new value reaches the
    // step that begins on the bar line, on the grid or between two of its points.
    const int program = programNamed ("Loop That Thinks");
    const auto& values = getFactoryPresets()[(size_t) program].values;
    const auto shiftOfBar = [&values] (std::int64_t bar)
    {
        ParamValues moved = values;
        LfoMotion::at (values, 4.0 * (double) bar, 4).apply (values, moved);
        return (int) moved[rows::shift];
    };

    struct Case { double rate, bpm; };
    const Case songs[] = { { 48000.0, 120.0 }, { 44100.0, 120.0 }, { 48000.0, 128.0 }, { 96000.0, 93.0 } };
    for (const auto& song : songs)
    {
        SCOPED_TRACE (juce::String (song.rate) + " Hz, " + juce::String (song.bpm) + " BPM");
        std::vector<int> checkedBars;
        int changes = 0;
        double songBeats = 0.0;
        const auto blocks = randomBlocks (99);
        size_t next = 0;
        auto afterBlock = [&] (const TolmVorlanixProcessor& p)
        {
            songBeats += blocks[next++ % blocks.size()] * song.bpm / 60.0 / song.rate;
            const auto& engine = p.engineA.state;
            if (engine.stepCounter % 16 != 0)
                return;
            const auto bar = (std::int64_t) std::floor (songBeats / 4.0);
            const int shift = shiftOfBar (bar);
            EXPECT_EQ (engine.steps[0], (engine.stepCounter + shift) % 16) << "bar " << bar;
            if (checkedBars.empty() || checkedBars.back() != (int) bar)
            {
                checkedBars.push_back ((int) bar);
                changes += bar > 0 && shift != shiftOfBar (bar - 1) ? 1 : 0;
            }
        };
        const int length = (int) std::ceil (12.0 * 4.0 * 60.0 / song.bpm * song.rate);
        playSong (program, blocks, { 0, true, song.rate, song.bpm }, length, afterBlock);

        EXPECT_EQ (checkedBars, (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }));
        EXPECT_GE (changes, 3); // bars whose SHIFT differs from the bar before
    }
}

namespace
{
    // How many slices the engine rendered in one block of silence: its input meter falls
    // by 0.85 at each.
    int slicesOfSilentBlock (ProcessorRig& rig, int numSamples)
    {
        auto loud = ProcessorRig::noise (512, 3);
        rig.render (loud);
        const float before = rig.processor->engineA.state.meters[0];
        juce::AudioBuffer<float> silence (2, numSamples);
        silence.clear (0, 0, numSamples);
        silence.clear (1, 0, numSamples);
        rig.render (silence);
        const float after = rig.processor->engineA.state.meters[0];
        float fallen = before;
        for (int n = 0; n < 10; ++n, fallen *= 0.85f)
            if (fallen == after)
                return n;
        return -1;
    }

    // A SAW LFO of 1/32 on EDGE: `lfoNow` shows where the last slice of a block took it.
    void setFastSaw (ProcessorRig& rig)
    {
        rig.set (rows::lfo (1, 0), 1.0f);
        rig.set (rows::lfo (1, 1), (float) waveSaw);
        rig.set (rows::lfo (1, 2), 0.0f);
    }

    float sawAt (double beats) { return lfoValue (waveSaw, beats / 0.125, lfoSeed (1)); }
} // namespace

TEST (SongGrid, APlayingSongCutsItsSlicesOnTheGrid)
{
    // A block of 100 samples from the song's sample 32: slices of 32, 64 and 4, the last one
    // taking the LFOs at the song's sample 128.
    ProcessorRig rig;
    setFastSaw (rig);
    auto head = TestPlayHead::playing (120.0, 0.0);
    rig.processor->setPlayHead (&head);
    auto warm = ProcessorRig::noise (512, 3);
    rig.render (warm);

    head.info.setPpqPosition (32.0 * kBeatsPerSample);
    head.info.setTimeInSamples (32);
    EXPECT_EQ (slicesOfSilentBlock (rig, 100), 3);
    EXPECT_NEAR (rig.processor->lfoNow[0].load(), sawAt (128.0 * kBeatsPerSample), 1e-6f);
    EXPECT_NEAR (rig.processor->engineA.state.position, 132.0 * kBeatsPerSample, 1e-12);
    EXPECT_NEAR (rig.processor->lfoClock, 132.0 * kBeatsPerSample, 1e-12);

    // Before the song's start the grid goes on below zero: from the sample -70, slices of
    // 6, 64 and 30.
    head.info.setPpqPosition (-70.0 * kBeatsPerSample);
    head.info.setTimeInSamples (-70);
    EXPECT_EQ (slicesOfSilentBlock (rig, 100), 3);
    EXPECT_NEAR (rig.processor->lfoNow[0].load(), sawAt (0.0), 1e-6f);

    // A block that starts on the grid cuts as before: 64 and 36.
    head.info.setPpqPosition (640.0 * kBeatsPerSample);
    head.info.setTimeInSamples (640);
    EXPECT_EQ (slicesOfSilentBlock (rig, 100), 2);

    // Without a time in samples the song's sample comes from the quarter notes.
    head.info.setTimeInSamples ({});
    head.info.setPpqPosition (32.0 * kBeatsPerSample);
    EXPECT_EQ (slicesOfSilentBlock (rig, 100), 3);
    EXPECT_NEAR (rig.processor->lfoNow[0].load(), sawAt (128.0 * kBeatsPerSample), 1e-6f);
    rig.processor->setPlayHead (nullptr);
}

TEST (SongGrid, AnLfoThatTurnsInsideACellEndsASliceThere)
{
    // 44.1 kHz at 120 BPM: the second bar begins at the song's sample 88200, 8 samples into
    // the cell from 88192. A RANDOM LFO of one bar turns there: a block of 100 samples from
    // 88150 is a slice of 42, one of 8 and one of 50, the last holding the second bar's value.
    ProcessorRig rig (false, 44100.0, 512);
    rig.set (rows::lfo (1, 0), 1.0f);
    rig.set (rows::lfo (1, 1), (float) waveRandom);
    rig.set (rows::lfo (1, 2), 7.0f); // 1 BAR
    const double beatsPerSample = 120.0 / 60.0 / 44100.0;
    auto head = TestPlayHead::playing (120.0, 88150.0 * beatsPerSample);
    head.info.setTimeInSamples (88150);
    rig.processor->setPlayHead (&head);
    EXPECT_EQ (slicesOfSilentBlock (rig, 100), 3);
    EXPECT_EQ (rig.processor->lfoNow[0].load(), lfoValue (waveRandom, 1.0, lfoSeed (1)));
    EXPECT_NE (lfoValue (waveRandom, 1.0, lfoSeed (1)), lfoValue (waveRandom, 0.0, lfoSeed (1)));

    // Switched off, the LFO cuts nothing, while LFO 2 (4 BARS, no turn here) is on: 42 and 58.
    rig.set (rows::lfo (1, 0), 0.0f);
    rig.set (rows::lfo (2, 0), 1.0f);
    EXPECT_EQ (slicesOfSilentBlock (rig, 100), 2);
    rig.processor->setPlayHead (nullptr);
}

TEST (SongGrid, WithoutAPlayingSongTheSlicesCountFromTheBlock)
{
    // A block of 100 samples is a slice of 64 and one of 36 wherever the song stands, and
    // its second slice takes the LFOs 64 samples after the block's own start.
    struct Case
    {
        const char* name;
        bool standalone;
        bool playHead;  // a play head at all
        bool position;  // it gives a position
        bool playing;
        bool ppq;       // the position holds quarter notes
    };
    const Case cases[] = {
        { "standalone", true, true, true, true, true },
        { "no play head", false, false, false, false, false },
        { "no position", false, true, false, false, false },
        { "stopped", false, true, true, false, true },
        { "playing without quarter notes", false, true, true, true, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ProcessorRig rig (c.standalone);
        setFastSaw (rig);
        TestPlayHead head;
        head.none = ! c.position;
        head.info.setBpm (120.0);
        head.info.setIsPlaying (c.playing);
        head.info.setTimeInSamples (32);
        if (c.ppq)
            head.info.setPpqPosition (32.0 * kBeatsPerSample);
        if (c.playHead)
            rig.processor->setPlayHead (&head);

        EXPECT_EQ (slicesOfSilentBlock (rig, 100), 2);

        // The second slice's LFOs: in a host that plays, 64 samples on from where the clock
        // stood; in one that does not, where it stood; in the standalone application,
        // where its engine's clock stood after the first slice.
        rig.processor->lfoClock = 1.0;
        auto block = ProcessorRig::noise (100, 8);
        rig.render (block);
        double second = c.playing ? 1.0 + 64.0 * kBeatsPerSample : 1.0;
        if (c.standalone)
            second = rig.processor->engineA.state.position - 36.0 * rig.value (rows::tempo) / 60.0 / kRate;
        EXPECT_NEAR (rig.processor->lfoNow[0].load(), sawAt (second), 1e-6f);
        rig.processor->setPlayHead (nullptr);
    }
}

TEST (SongGrid, ABlockOnTheGridAllocatesNothing)
{
    ProcessorRig rig;
    setFastSaw (rig);
    auto head = TestPlayHead::playing (120.0, 33.0 * kBeatsPerSample);
    head.info.setTimeInSamples (33);
    rig.processor->setPlayHead (&head);
    auto audio = ProcessorRig::noise (48000, 12);
    auto first = ProcessorRig::noise (512, 2);
    rig.render (first);
    const auto blocks = randomBlocks (5);
    tolm::test::AllocationGuard guard;
    rig.renderInBlocks (audio, blocks, &head);
    EXPECT_EQ (guard.count(), 0);
    rig.processor->setPlayHead (nullptr);
}

TEST (SongGrid, TheHostsQuarterNotesLeadWhereItsSamplesStrayFromThem)
{
    // A host whose time in samples lies far off, or disagrees with its quarter notes
    // (after a tempo change, say): the clock still stands where the quarter notes put it,
    // and the sound stays finite.
    const juce::int64 samples[] = { 0, 5000000, -77, juce::int64 { 1 } << 61, std::numeric_limits<juce::int64>::max(),
                                    std::numeric_limits<juce::int64>::min() };
    for (const auto sample : samples)
    {
        ProcessorRig rig;
        setFastSaw (rig);
        auto head = TestPlayHead::playing (120.0, 1000.25);
        head.info.setTimeInSamples (sample);
        rig.processor->setPlayHead (&head);
        auto audio = ProcessorRig::noise (300, 4);
        rig.render (audio);
        EXPECT_NEAR (rig.processor->engineA.state.position, 1000.25 + 300.0 * kBeatsPerSample, 1e-9) << sample;
        EXPECT_NEAR (rig.processor->lfoClock, 1000.25 + 300.0 * kBeatsPerSample, 1e-9) << sample;
        EXPECT_TRUE (ProcessorRig::allFinite (audio));
        rig.processor->setPlayHead (nullptr);
    }
}
