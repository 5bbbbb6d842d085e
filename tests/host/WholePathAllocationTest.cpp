#include "engine/Lfo.h"
#include "engine/Rows.h"
#include "midi/MidiMap.h"
#include "support/AllocationCounter.h"
#include "support/ProcessorRig.h"
#include "support/TestPlayHead.h"

#include <gtest/gtest.h>

using namespace tolm::vorlanix;
using tolm::MidiMap;
using tolm::test::ProcessorRig;
using tolm::test::TestPlayHead;

namespace
{
    constexpr int padX = 336, padY = 337, padZ = 338, padW = 339;

    // Every module on, every step lane moving, the blades at their most demanding.
    void setEveryModuleOn (ProcessorRig& rig)
    {
        const std::pair<int, float> rowsOn[] = {
            { rows::rate, 3.0f },          { rows::direction, 4.0f },  { rows::swing, 0.4f },
            { rows::stone, 2.0f },         { rows::bite, 0.9f },       { rows::followOn, 1.0f },
            { rows::followAmount, 0.8f },  { rows::fineOn, 1.0f },     { rows::fineMode, 0.0f },
            { rows::fineLag, 5.0f },       { rows::voiceOn, 1.0f },    { rows::pedalOn, 1.0f },
            { rows::chance, 0.6f },        { rows::jitter, 0.7f },     { rows::shift, 3.0f },
            { rows::restart, 1.0f },       { rows::sparksOn, 1.0f },   { rows::spin, 0.8f },
            { rows::sparks, 0.9f },        { rows::crush, 0.6f },      { rows::strikeOn, 1.0f },
            { rows::kick, -0.7f },         { rows::strikeShape, 2.0f }, { rows::mix, 0.8f },
            { rows::keep, 400.0f },        { rows::press, 1.0f },      { rows::lowCut, 120.0f },
            { rows::highCut, 8000.0f },    { rows::width, 1.8f },      { rows::match, 1.0f },
            { rows::output, 6.0f },
        };
        for (const auto& [row, value] : rowsOn)
            rig.set (row, value);

        // Vowels, strikes and bites all along the lanes.
        for (int s = 1; s <= 16; ++s)
        {
            rig.set (rows::step (laneShape, s), (float) (s % 10));
            rig.set (rows::step (laneStrikes, s), (float) (1 + s % 4));
            rig.set (rows::step (laneBite, s), (float) s / 16.0f);
        }
    }

    // Three LFOs of different waves on different targets.
    void setLfos (ProcessorRig& rig)
    {
        const int waves[] = { waveSine, waveRandom, waveDrift };
        for (int k = 1; k <= 3; ++k)
        {
            rig.set (rows::lfo (k, 0), 1.0f);
            rig.set (rows::lfo (k, 1), (float) waves[k - 1]);
            rig.set (rows::lfo (k, 2), (float) (k + 2));
            rig.set (rows::lfo (k, 3), (float) (4 * k + 1));
            rig.set (rows::lfo (k, 4), k == 2 ? -0.9f : 0.8f);
        }
    }

    // VAIVÉN on a route of four shores carried by the tide, the far shores on GLASS, so
    // that engine B runs in every block and the crossfade moves.
    void setFerry (ProcessorRig& rig)
    {
        TolmVorlanixProcessor::Shores shores;
        for (int k = 1; k <= 3; ++k)
        {
            ParamValues v = rig.processor->currentValues();
            v[rows::engine] = (float) (k % 2);
            v[rows::stone] = (float) (k % 3);
            v[rows::edge] = 300.0f * (float) k;
            v[rows::direction] = (float) k;
            shores[(size_t) k] = TolmVorlanixProcessor::Shore { juce::String::charToString ((juce::juce_wchar) ('A' + k)), v };
        }
        rig.processor->putShores (shores);
        rig.set (rows::vaivenOn, 1.0f);
        rig.set (rows::vaivenRoute, 2.0f);     // 4 SHORES
        rig.set (rows::vaivenTide, 1.0f);
        rig.set (rows::vaivenTideRate, 0.0f);  // 1/4: a whole tour in a beat
        rig.set (rows::vaivenTideShape, 0.0f); // SINE
    }

    void linkControls (MidiMap& map)
    {
        const std::pair<int, int> ccLinks[] = {
            { 20, rows::edge }, { 21, rows::bite }, { 22, rows::keep }, { 23, rows::width },
            { 24, padX },       { 25, padY },       { 26, padZ },       { 27, padW },
        };
        for (const auto& [cc, target] : ccLinks)
            ASSERT_TRUE (map.linkUser (MidiMap::ccSource, 1, cc, target));
        ASSERT_TRUE (map.linkUser (MidiMap::noteSource, 1, 60, rows::freno));
        ASSERT_TRUE (map.linkUser (MidiMap::noteSource, 1, 61, MidiMap::kActionBase + 2));
    }

    // One block's worth of MIDI: the linked controls moving, keys and a program change,
    // and a controller no link knows for the armed learn to take.
    void fillMidi (juce::MidiBuffer& midi, int block)
    {
        for (int cc = 20; cc <= 27; ++cc)
            midi.addEvent (juce::MidiMessage::controllerEvent (1, cc, (block * 7 + cc * 13) % 128), cc - 20);
        if (block % 16 == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 30);
        if (block % 20 == 5)
            midi.addEvent (juce::MidiMessage::noteOn (1, 61, (juce::uint8) 100), 31);
        if (block % 40 == 9)
            midi.addEvent (juce::MidiMessage::programChange (1, 5), 32);
        midi.addEvent (juce::MidiMessage::controllerEvent (2, 40 + block % 60, 64), 40);
    }
} // namespace

TEST (WholePathAllocation, EverythingAtOnceAllocatesNothingFromTheFirstBlockOn)
{
    ProcessorRig rig (false, 48000.0, 512);
    setEveryModuleOn (rig);
    setLfos (rig);
    setFerry (rig);
    auto& map = *rig.processor->midiMap;
    linkControls (map);

    auto head = TestPlayHead::playing (132.0, 1.0);
    rig.processor->setPlayHead (&head);
    // What a host does before it plays: announce the settings, then prepare.
    rig.prepare (48000.0, 512);

    juce::MidiBuffer midi;
    midi.ensureSize (2048);
    const int blocks = 400;
    int learned = 0;
    for (int block = 0; block < blocks; ++block)
    {
        // The message thread between blocks: learn armed on a row no CC drives yet, a
        // knob turned, shores staged anew now and then.
        if (block % 10 == 0)
            map.armLearn (rows::sharp + (block / 10) % 3);
        if (block % 50 == 25)
            rig.set (rows::vaivenPos, 0.3f);
        if (block % 100 == 50)
            setFerry (rig);

        auto audio = ProcessorRig::noise (512, block);
        fillMidi (midi, block);
        tolm::test::AllocationGuard guard;
        rig.render (audio, midi);
        ASSERT_EQ (guard.count(), 0) << "block " << block;
        ASSERT_TRUE (ProcessorRig::allFinite (audio)) << "block " << block;
        ASSERT_LE (ProcessorRig::peak (audio), ProcessorRig::outputBound) << "block " << block;
        ASSERT_TRUE (rig.processor->crossfading) << "block " << block;

        if (map.learnedLink.load() != 0)
        {
            ++learned;
            rig.processor->runMidi(); // the worker takes the mailboxes on the message thread
        }
        head.info.setPpqPosition (*head.info.getPpqPosition() + 512 * 132.0 / 60.0 / 48000.0);
    }

    // The ride really happened: links moved their targets and learn caught controllers.
    EXPECT_GT (learned, 10);
    EXPECT_NE (rig.value (rows::edge), getParamSpec (rows::edge).defaultValue);
    EXPECT_NE (rig.processor->paramState.getRawParameterValue ("padX")->load(), 0.5f); // moved off its default by CC 24
    EXPECT_NE (rig.processor->engineB.state.stepCounter, Engine::noStep);
    rig.processor->setPlayHead (nullptr);
}
