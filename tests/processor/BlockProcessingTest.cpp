/*
 * Renders short blocks of noise or silence through a whole processor and checks both the sound and
 * the state left behind. A test sets knobs on a rig and, where timing matters, a play head or the
 * LFO clock, renders, then reads back what the pad, the engine and the LFOs worked with. A row can
 * be read in two ways: value is the stored knob, heard is what the last block used after
 * modulation and range limits. Clock checks at 120 BPM and 48 kHz count 2 / 48000 beat per sample.
 */
#include "engine/Lfo.h"
#include "engine/Rows.h"
#include "engine/Skew.h"
#include "midi/MidiMap.h"
#include "pad/Engine.h"
#include "support/AllocationCounter.h"
#include "support/ProcessorRig.h"
#include "support/TestPlayHead.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tolm::vorlanix;
using tolm::test::ProcessorRig;
using tolm::test::TestPlayHead;

TEST (BlockProcessing, SecondSliceStartsWhereTheFirstEnded)
{
    // 100 samples from a song position on the grid (8 beats: 3000 times 64 samples at
    // 120 BPM and 48 kHz) are two slices of 64 and 36; the engine's clock ends where the
    // second slice's song position plus its 36 samples put it.
    ProcessorRig rig;
    auto head = TestPlayHead::playing (120.0, 8.0);
    rig.processor->setPlayHead (&head);
    auto buffer = ProcessorRig::noise (100);
    rig.render (buffer);
    EXPECT_NEAR (rig.processor->engineA.state.position, 8.0 + 100.0 * 120.0 / 60.0 / 48000.0, 1e-9);
    EXPECT_NEAR (rig.processor->lfoClock, 8.0 + 100.0 * 120.0 / 60.0 / 48000.0, 1e-9);
    // The head is declared after the rig and so destroyed before it; detaching it here keeps the
    // processor from holding a pointer to a dead object.
    rig.processor->setPlayHead (nullptr);
}

// A host tempo of 0 would stop the beat clock, so 120 stands in for it while the host's position
// and playing state still count. 256 samples at 2 beats a second add about 0.0107 beat to 4.0.
TEST (BlockProcessing, TempoOfZeroPlaysAt120ForThePad)
{
    ProcessorRig rig;
    auto head = TestPlayHead::playing (0.0, 4.0);
    rig.processor->setPlayHead (&head);
    auto buffer = ProcessorRig::noise (256);
    rig.render (buffer);
    EXPECT_EQ (rig.processor->padEngine->getTempo(), 120.0);
    // The pad is told where the block starts, whereas the LFO clock below has already moved past
    // its end.
    EXPECT_EQ (rig.processor->padEngine->getSongPosition(), 4.0);
    EXPECT_TRUE (rig.processor->padEngine->isPlaying());
    EXPECT_NEAR (rig.processor->lfoClock, 4.0 + 256.0 * 2.0 / 48000.0, 1e-9);
    EXPECT_TRUE (ProcessorRig::allFinite (buffer));
    rig.processor->setPlayHead (nullptr);
}

TEST (BlockProcessing, NoPlayHeadMeans120AndNotPlaying)
{
    ProcessorRig rig;
    auto buffer = ProcessorRig::noise (512);
    rig.render (buffer);
    EXPECT_EQ (rig.processor->padEngine->getTempo(), 120.0);
    EXPECT_EQ (rig.processor->padEngine->getSongPosition(), 0.0);
    EXPECT_FALSE (rig.processor->padEngine->isPlaying());

    // The second way to have no host position: a play head is attached but has nothing to report.
    // It must give the same tempo as no play head.
    TestPlayHead none;
    none.none = true;
    rig.processor->setPlayHead (&none);
    rig.render (buffer);
    EXPECT_EQ (rig.processor->padEngine->getTempo(), 120.0);
    rig.processor->setPlayHead (nullptr);
}

TEST (BlockProcessing, StandaloneRunsOnItsTempoKnobAndIgnoresTheHostTempo)
{
    ProcessorRig rig (true);
    rig.set (rows::tempo, 90.0f);
    auto head = TestPlayHead::playing (150.0, 16.0);
    rig.processor->setPlayHead (&head);
    auto buffer = ProcessorRig::noise (512);
    rig.render (buffer);
    EXPECT_NEAR (rig.processor->padEngine->getTempo(), 90.0, 1e-3);
    EXPECT_FALSE (rig.processor->padEngine->isPlaying()); // never playing outside a host
    rig.processor->setPlayHead (nullptr);
}

// The comparison is exact, so an LFO clock that summed its own steps and drifted by a rounding
// error from the engine's would fail.
TEST (BlockProcessing, StandaloneLfoClockFollowsTheEngineClock)
{
    ProcessorRig rig (true);
    auto buffer = ProcessorRig::noise (4096, 3);
    for (int i = 0; i < 4; ++i)
        rig.render (buffer);
    EXPECT_EQ (rig.processor->lfoClock, rig.processor->engineA.state.position);
    EXPECT_GT (rig.processor->lfoClock, 0.0);
}

TEST (BlockProcessing, PlayingWithoutASongPositionKeepsTheLfosRunning)
{
    ProcessorRig rig;
    rig.processor->lfoClock = 3.0;
    TestPlayHead head;
    // Tempo and playing state are filled in but no song position, so the LFO clock has to carry on
    // from its own value: 480 samples add 0.02 beat, from 3.0 to 3.02.
    head.info.setBpm (120.0);
    head.info.setIsPlaying (true);
    rig.processor->setPlayHead (&head);
    auto buffer = ProcessorRig::noise (480);
    rig.render (buffer);
    EXPECT_NEAR (rig.processor->lfoClock, 3.0 + 480.0 * 2.0 / 48000.0, 1e-9);

    // Once the host stops, the clock must hold at 3.02 and not add another 0.02.
    head.info.setIsPlaying (false);
    rig.render (buffer);
    EXPECT_NEAR (rig.processor->lfoClock, 3.0 + 480.0 * 2.0 / 48000.0, 1e-9);
    rig.processor->setPlayHead (nullptr);
}

TEST (BlockProcessing, ABlockBeforePrepareUses48k)
{
    // The processor is made without being prepared, and processBlock is called directly. The 0.02
    // beat expected for 480 samples holds at 48 kHz; at 44.1 kHz it would be about 0.0218.
    const auto made = ProcessorRig::make (false);
    auto& p = *made;

    auto head = TestPlayHead::playing (120.0, 0.0);
    p.setPlayHead (&head);
    p.lfoClock = 0.0;
    auto buffer = ProcessorRig::noise (480);
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);
    EXPECT_TRUE (ProcessorRig::allFinite (buffer));
    EXPECT_NEAR (p.lfoClock, 480.0 * 2.0 / 48000.0, 1e-9);
    p.setPlayHead (nullptr);
}

TEST (BlockProcessing, LfoDepthOneMovesEdgeHalfItsTravelAndStopsAtTheEnd)
{
    ProcessorRig rig;
    rig.set (rows::lfo (1, 0), 1.0f);
    rig.set (rows::lfo (1, 1), (float) waveSquare);
    rig.set (rows::lfo (1, 3), 0.0f); // EDGE
    rig.set (rows::lfo (1, 4), 1.0f);
    rig.set (rows::edge, 1200.0f);     // the middle of its travel

    // SQUARE is +1 in the first half of its cycle and -1 in the second.
    const auto& edge = getParamSpec (rows::edge);
    struct Case { double clock; float expected; };
    const Case cases[] = { { 0.1, 12000.0f }, { 1.1, 60.0f } }; // rate "2 BARS" in 4/4: 8 beats a cycle
    for (const auto& c : cases)
    {
        // The cases count half cycles, 4 beats each: 0.1 gives beat 0.4, where the square is +1,
        // and 1.1 gives beat 4.4, where it is -1. From position 0.5, depth 1 adds or takes 0.5 and
        // so lands exactly on an end, 12000 or 60.
        rig.processor->lfoClock = c.clock * 8.0 / 2.0;
        auto buffer = ProcessorRig::noise (64);
        rig.render (buffer);
        EXPECT_NEAR (rig.heard (rows::edge), c.expected, 1e-2f);
    }

    // From the bottom of its travel, -1 at depth 1 cannot go past 60 Hz.
    rig.set (rows::edge, 60.0f);
    // Beat 4.5 of 8 is in the second half, so the square pulls down from a knob already at
    // position 0.
    rig.processor->lfoClock = 4.5;
    auto buffer = ProcessorRig::noise (64);
    rig.render (buffer);
    EXPECT_EQ (rig.heard (rows::edge), 60.0f);
    // Checks what the cases above rest on: 1200 Hz is halfway along the skewed travel, not halfway
    // in hertz.
    EXPECT_NEAR (positionOf (edge, 1200.0f), 0.5f, 1e-5f);
}

TEST (BlockProcessing, TwoLfosOnOneTargetAdd)
{
    ProcessorRig rig;
    for (int k : { 1, 2 })
    {
        rig.set (rows::lfo (k, 0), 1.0f);
        rig.set (rows::lfo (k, 1), (float) waveSquare);
        rig.set (rows::lfo (k, 2), 7.0f); // 1 BAR
        rig.set (rows::lfo (k, 3), 3.0f); // SHARP
        rig.set (rows::lfo (k, 4), 0.25f);
    }
    rig.set (rows::sharp, 0.5f);
    rig.processor->lfoClock = 0.5; // both in the first half of their cycle: +1
    auto buffer = ProcessorRig::noise (64);
    rig.render (buffer);
    // Depth 0.25 moves half that share of the travel, 0.125, for each LFO, so together they lift
    // 0.5 to 0.75.
    EXPECT_NEAR (rig.heard (rows::sharp), 0.5f + 2 * 0.125f, 1e-5f);
    EXPECT_NEAR (rig.value (rows::sharp), 0.5f, 1e-6f); // the knob itself never moves
}

TEST (BlockProcessing, AnLfoOnShiftKeepsItWhole)
{
    ProcessorRig rig;
    rig.set (rows::lfo (1, 0), 1.0f);
    rig.set (rows::lfo (1, 1), (float) waveSine);
    rig.set (rows::lfo (1, 3), 11.0f); // SHIFT
    rig.set (rows::lfo (1, 4), 0.7f);
    rig.set (rows::shift, 20.0f);
    // Fifty clock values 0.37 beat apart reach beat 18.13, more than two cycles of 8 beats, so the
    // sine is caught at many heights. On an even travel of 0 to 63, depth 0.7 swings about 22
    // steps either way, which from 20 would pass below 0 without a limit.
    for (int i = 0; i < 50; ++i)
    {
        rig.processor->lfoClock = 0.37 * i;
        auto buffer = ProcessorRig::noise (64);
        rig.render (buffer);
        const float shift = rig.heard (rows::shift);
        EXPECT_EQ (shift, std::round (shift));
        EXPECT_GE (shift, 0.0f);
        EXPECT_LE (shift, 63.0f);
    }
}

TEST (BlockProcessing, LfoValuesMoveWhileTheirLfoIsOff)
{
    ProcessorRig rig;
    // One LFO has to be on for the values to be worked out; LFO 2 is the one under test, and it is
    // off.
    rig.set (rows::lfo (1, 0), 1.0f);
    rig.set (rows::lfo (2, 0), 0.0f);
    rig.set (rows::lfo (2, 1), (float) waveSaw);
    rig.set (rows::lfo (2, 2), 5.0f); // 1/4: one beat a cycle
    rig.processor->lfoClock = 0.25;
    auto buffer = ProcessorRig::noise (64);
    rig.render (buffer);
    // Rows number the LFOs from 1 but lfoNow counts from 0, so index 1 is LFO 2. At one beat a
    // cycle, clock 0.25 is a quarter of the way through.
    EXPECT_NEAR (rig.processor->lfoNow[1].load(), lfoValue (waveSaw, 0.25, 15838), 1e-6f);

    // With every LFO off the values stay where they were.
    rig.set (rows::lfo (1, 0), 0.0f);
    rig.processor->lfoClock = 0.75;
    rig.render (buffer);
    EXPECT_NEAR (rig.processor->lfoNow[1].load(), lfoValue (waveSaw, 0.25, 15838), 1e-6f);
}

TEST (BlockProcessing, NaNInputIsHeardAsSilence)
{
    ProcessorRig rig;
    auto buffer = ProcessorRig::noise (512);
    for (int i = 0; i < 512; i += 7)
        buffer.setSample (0, i, std::numeric_limits<float>::quiet_NaN());
    buffer.setSample (1, 3, std::numeric_limits<float>::infinity());
    rig.render (buffer);
    EXPECT_TRUE (ProcessorRig::allFinite (buffer));
    // Clean blocks follow because a NaN that got into filter or delay memory would come back
    // later. The level check also catches an engine that stays silent after bad input.
    for (int b = 0; b < 4; ++b)
    {
        auto next = ProcessorRig::noise (512, 9 + b);
        rig.render (next);
        EXPECT_TRUE (ProcessorRig::allFinite (next));
        EXPECT_GT (next.getMagnitude (0, 0, 512), 0.0f);
    }
}

TEST (BlockProcessing, MonoInputFeedsBothChannels)
{
    ProcessorRig rig;
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::mono());
    layout.outputBuses.add (juce::AudioChannelSet::stereo());
    // The layout is changed before preparing again, so that the processor is set up for one input
    // and two outputs.
    ASSERT_TRUE (rig.processor->setBusesLayout (layout));
    rig.prepare (48000.0, 512);

    auto buffer = ProcessorRig::noise (512, 5);
    buffer.clear (1, 0, 512); // whatever the host left in the output channel
    // A loud leftover sample in the channel that is output only. If it were taken as input, the
    // two channels would differ and the exact comparison below would fail.
    buffer.setSample (1, 10, 0.9f);
    rig.render (buffer);
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ (buffer.getSample (0, i), buffer.getSample (1, i)) << i;
    EXPECT_GT (buffer.getMagnitude (1, 0, 512), 0.0f);
}

TEST (BlockProcessing, InputSeenOnceAQuietThresholdIsPassed)
{
    ProcessorRig rig;
    juce::AudioBuffer<float> quiet (2, 512);
    quiet.clear();
    // A single sample of 0.00005 is not silence but still lies below the threshold.
    quiet.setSample (0, 5, 0.00005f);
    rig.render (quiet);
    EXPECT_FALSE (rig.processor->inputSeen.load());

    auto loud = ProcessorRig::noise (512);
    rig.render (loud);
    EXPECT_TRUE (rig.processor->inputSeen.load());

    // The flag latches: a silent block after a loud one must not clear it.
    quiet.clear();
    rig.render (quiet);
    EXPECT_TRUE (rig.processor->inputSeen.load());
}

// The host reads the same buffer back as the plugin's MIDI output, so events left in it would be
// sent on. A controller, a note and a program change are tried together.
TEST (BlockProcessing, TheMidiBufferIsEmptyAfterEveryBlock)
{
    ProcessorRig rig;
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 20, 64), 0);
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 10);
    midi.addEvent (juce::MidiMessage::programChange (1, 3), 20);
    auto buffer = ProcessorRig::noise (128);
    rig.render (buffer, midi);
    EXPECT_TRUE (midi.isEmpty());
}

TEST (BlockProcessing, AControlChangeIsHeardFromTheNextBlockOn)
{
    ProcessorRig rig;
    auto& map = *rig.processor->midiMap;
    ASSERT_TRUE (map.linkUser (tolm::MidiMap::ccSource, 1, 20, rows::bite));

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 20, 127), 0);
    auto buffer = ProcessorRig::noise (128);
    rig.render (buffer, midi);
    // The controller moves the knob during the block, 127 becoming 1.0, but the block keeps the
    // 0.5 it started with, even though the event is at sample 0.
    EXPECT_EQ (rig.value (rows::bite), 1.0f);
    EXPECT_EQ (rig.heard (rows::bite), 0.5f);

    rig.render (buffer);
    EXPECT_EQ (rig.heard (rows::bite), 1.0f);
}

TEST (BlockProcessing, HeardValuesAndTheTimeStampArePublishedEvenForAnEmptyBlock)
{
    ProcessorRig rig;
    rig.set (rows::glide, 0.8f);
    // Two channels with zero samples: there is no audio to process, yet the knob values and the
    // time stamp must still be updated.
    juce::AudioBuffer<float> empty (2, 0);
    rig.render (empty);
    EXPECT_NEAR (rig.heard (rows::glide), 0.8f, 1e-6f);
    EXPECT_NE (rig.processor->lastBlockMs.load(), 0u);
}

TEST (BlockProcessing, HostValuesOutsideTheirRangeNeverReachTheEngine)
{
    ProcessorRig rig;
    auto* edge = rig.processor->tableParams[rows::edge];
    edge->setValueNotifyingHost (std::numeric_limits<float>::quiet_NaN());
    // Normalised host values run from 0 to 1, so 7 is far too high and has to be held to the end
    // of the range. The NaN above has no nearest end, so that row falls back to its default.
    rig.processor->tableParams[rows::range]->setValueNotifyingHost (7.0f);
    auto buffer = ProcessorRig::noise (512);
    rig.render (buffer);
    EXPECT_EQ (rig.heard (rows::edge), getParamSpec (rows::edge).defaultValue);
    EXPECT_LE (rig.heard (rows::range), 6.0f);
    EXPECT_TRUE (ProcessorRig::allFinite (buffer));
}

// Three LFOs, a moving play head and a mapped controller run together so that the count covers
// those paths as well as plain audio.
TEST (BlockProcessing, ABlockAllocatesNothing)
{
    ProcessorRig rig;
    rig.set (rows::lfo (1, 0), 1.0f);
    rig.set (rows::lfo (2, 0), 1.0f);
    rig.set (rows::lfo (3, 0), 1.0f);
    ASSERT_TRUE (rig.processor->midiMap->linkUser (tolm::MidiMap::ccSource, 1, 7, rows::edge));
    auto head = TestPlayHead::playing (128.0, 2.0);
    rig.processor->setPlayHead (&head);

    auto buffer = ProcessorRig::noise (512);
    juce::MidiBuffer midi;
    midi.ensureSize (1024);
    rig.render (buffer, midi); // first block outside the guard

    for (int b = 0; b < 8; ++b)
    {
        // Added before the guard exists, so storage the test itself might need is not counted. The
        // value changes from block to block, 0 to 70, so the mapped knob really moves.
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 10 * b), 3);
        tolm::test::AllocationGuard guard;
        rig.render (buffer, midi);
        EXPECT_EQ (guard.count(), 0) << "block " << b;
    }
    rig.processor->setPlayHead (nullptr);
}
