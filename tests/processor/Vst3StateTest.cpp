#include "engine/ParamTable.h"
#include "engine/Rows.h"
#include "presets/Preset.h"
#include "support/HostedPlugin.h"
#include "support/RowSteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace tolm::vorlanix;
using tolm::test::HostedPlugin;
using tolm::test::stepsOf;

// What a host reads back after it restored a state or chose a program, through the
// built VST3 and JUCE's own VST3 host.
namespace
{
    constexpr int numHostParams = kNumParams + 4;
    constexpr int program = 18; // "Loop That Thinks"

    // What a validator sets before it restores: for a whole-number row a value on the
    // same step as `saved` but away from it; for a real row any other value.
    float otherValue (int index, float saved, juce::Random& random)
    {
        const int steps = stepsOf (index);
        if (steps == 0)
        {
            const float away = 0.1f + 0.8f * random.nextFloat();
            return saved + away <= 1.0f ? saved + away : saved + away - 1.0f;
        }

        const float step = std::round (saved * (float) steps);
        const float offset = (0.1f + 0.3f * random.nextFloat()) * (step < (float) steps ? 1.0f : -1.0f);
        return (step + offset) / (float) steps;
    }

    std::vector<float> hostValues (juce::AudioPluginInstance& plugin)
    {
        std::vector<float> values;
        for (int i = 0; i < numHostParams; ++i)
            values.push_back (plugin.getParameters()[i]->getValue());
        return values;
    }

    juce::String nameOf (juce::AudioPluginInstance& plugin, int index)
    {
        return plugin.getParameters()[index]->getName (100);
    }

    // Sends a MIDI program change in one block and waits until the plug-in's worker has
    // loaded it and what it told the host has arrived.
    bool chooseProgramByMidi (juce::AudioPluginInstance& plugin, int index)
    {
        juce::AudioBuffer<float> buffer (2, 256);
        buffer.clear();
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::programChange (1, index), 0);
        plugin.processBlock (buffer, midi);
        const bool chosen = HostedPlugin::pumpUntil ([&] { return plugin.getCurrentProgram() == index; });
        HostedPlugin::settle (plugin);
        return chosen;
    }

    bool sameBytes (const juce::MemoryBlock& a, const juce::MemoryBlock& b)
    {
        return a.getSize() == b.getSize() && std::memcmp (a.getData(), b.getData(), a.getSize()) == 0;
    }

    // A bool on, a bool off, a choice, an int lane length and a real row.
    const int tableRows[] = { rows::dryOn, rows::strikeOn, rows::direction, rows::edgeLength, rows::edge };
} // namespace

// The validator's sequence for every parameter in turn: read the state, set the one
// parameter through the host, restore, read the parameter back; with the seeds the
// validator is run with.
class Vst3HostRestore : public ::testing::TestWithParam<int>
{
};

TEST_P (Vst3HostRestore, EveryParameterReadsBackItsRestoredValue)
{
    auto plugin = HostedPlugin::load();
    ASSERT_NE (plugin, nullptr);
    ASSERT_GE (plugin->getParameters().size(), numHostParams);

    juce::Random random (GetParam());
    for (int i = 0; i < numHostParams; ++i)
    {
        auto* param = plugin->getParameters()[i];
        const auto state = HostedPlugin::stateOf (*plugin);
        const float saved = param->getValue();

        param->setValue (otherValue (i, saved, random));
        HostedPlugin::restore (*plugin, state);

        EXPECT_NEAR (param->getValue(), saved, 1e-6f) << i << " " << nameOf (*plugin, i);
    }
}

INSTANTIATE_TEST_SUITE_P (Seeds, Vst3HostRestore, ::testing::Values (0x1234, 0x2a, 0x777));

// For a few kinds of row: the restored value, and the same state read again byte for
// byte.
TEST (Vst3HostState, RestoresLeaveTheHostWithTheRealValues)
{
    auto plugin = HostedPlugin::load();
    ASSERT_NE (plugin, nullptr);
    juce::Random random (0x2a);
    for (const int row : tableRows)
    {
        auto* param = plugin->getParameters()[row];
        const auto state = HostedPlugin::stateOf (*plugin);
        const float saved = param->getValue();

        param->setValue (otherValue (row, saved, random));
        HostedPlugin::restore (*plugin, state);
        EXPECT_NEAR (param->getValue(), saved, 1e-6f) << nameOf (*plugin, row);
        EXPECT_TRUE (sameBytes (HostedPlugin::stateOf (*plugin), state)) << nameOf (*plugin, row);
    }
}

// A program chosen by MIDI over whole-number rows the host had set beside the steps the
// program gives them, which the program then leaves alone: the host reads back every
// value the program has, as a fresh instance shows it.
TEST (Vst3HostState, EveryWholeNumberRowReadsBackTheProgramsValue)
{
    auto reference = HostedPlugin::load();
    ASSERT_NE (reference, nullptr);
    ASSERT_TRUE (chooseProgramByMidi (*reference, program));
    const auto programValues = hostValues (*reference);

    auto plugin = HostedPlugin::load();
    ASSERT_NE (plugin, nullptr);
    juce::Random random (0x777);
    int beside = 0;
    for (int row = 0; row < kNumParams; ++row)
        if (stepsOf (row) > 0)
        {
            plugin->getParameters()[row]->setValue (otherValue (row, programValues[(size_t) row], random));
            ++beside;
        }
    EXPECT_GT (beside, 100);

    ASSERT_TRUE (chooseProgramByMidi (*plugin, program));
    const auto read = hostValues (*plugin);
    for (int i = 0; i < numHostParams; ++i)
        EXPECT_NEAR (read[(size_t) i], programValues[(size_t) i], 1e-6f) << i << " " << nameOf (*plugin, i);
}

// The set-aside value is gone from the sound too: a block rendered right after the
// restore is the block a fresh instance renders from the same state.
TEST (Vst3HostState, ABlockRightAfterTheRestoreSoundsAsTheState)
{
    auto plugin = HostedPlugin::load();
    auto fresh = HostedPlugin::load();
    ASSERT_NE (plugin, nullptr);
    ASSERT_NE (fresh, nullptr);

    plugin->setCurrentProgram (program);
    const auto state = HostedPlugin::stateOf (*plugin);
    plugin->getParameters()[rows::edge]->setValue (0.95f);
    plugin->getParameters()[rows::direction]->setValue (0.9f);
    HostedPlugin::restore (*plugin, state);
    HostedPlugin::restore (*fresh, state);

    juce::Random random (5);
    juce::MidiBuffer midi;
    for (int block = 0; block < 8; ++block)
    {
        juce::AudioBuffer<float> a (2, 256);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 256; ++i)
                a.setSample (ch, i, 0.3f * (2.0f * random.nextFloat() - 1.0f));
        juce::AudioBuffer<float> b (a);

        plugin->processBlock (a, midi);
        fresh->processBlock (b, midi);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 256; ++i)
                ASSERT_EQ (a.getSample (ch, i), b.getSample (ch, i)) << block << " " << ch << " " << i;
    }
}

// A program change that arrives as MIDI is shown by the host as its current program.
TEST (Vst3HostState, AMidiProgramChangeBecomesTheHostsProgram)
{
    auto plugin = HostedPlugin::load();
    ASSERT_NE (plugin, nullptr);
    ASSERT_EQ (plugin->getCurrentProgram(), 0);

    EXPECT_TRUE (chooseProgramByMidi (*plugin, program));
    EXPECT_EQ (plugin->getProgramName (plugin->getCurrentProgram()), getFactoryPresets()[(size_t) program].name);
    EXPECT_EQ (plugin->getProgramName (plugin->getCurrentProgram()), "Loop That Thinks");
}
