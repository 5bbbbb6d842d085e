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

    // Chooses a program as the host does, from the host's own thread, and waits until
    // the plug-in's news of it has reached the host.
    void chooseProgram (juce::AudioPluginInstance& plugin, int index)
    {
        plugin.setCurrentProgram (index);
        HostedPlugin::settle (plugin);
    }

    // What the host reads of every parameter in a fresh instance that chose the program.
    std::vector<float> programValuesAsFresh()
    {
        auto reference = HostedPlugin::load();
        if (reference == nullptr)
            return {};
        chooseProgram (*reference, program);
        return hostValues (*reference);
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

// For a few kinds of row: the restored value, the same state read again byte for byte,
// and the same value after the host chooses a program.
TEST (Vst3HostState, RestoresAndProgramsLeaveTheHostWithTheRealValues)
{
    const auto programValues = programValuesAsFresh();
    ASSERT_EQ (programValues.size(), (size_t) numHostParams);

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
        HostedPlugin::settle (*plugin);
        EXPECT_NEAR (param->getValue(), saved, 1e-6f) << nameOf (*plugin, row);

        chooseProgram (*plugin, 0);
        param->setValue (otherValue (row, programValues[(size_t) row], random));
        chooseProgram (*plugin, program);
        EXPECT_EQ (plugin->getCurrentProgram(), program);
        EXPECT_NEAR (param->getValue(), programValues[(size_t) row], 1e-6f) << nameOf (*plugin, row);
    }
    EXPECT_EQ (hostValues (*plugin), programValues);
}

// The host's program change over every whole-number row: each set beside the step the
// program gives it, which the program then leaves alone.
TEST (Vst3HostState, EveryWholeNumberRowReadsBackItsProgramValue)
{
    const auto programValues = programValuesAsFresh();
    ASSERT_EQ (programValues.size(), (size_t) numHostParams);

    auto plugin = HostedPlugin::load();
    ASSERT_NE (plugin, nullptr);
    juce::Random random (0x777);
    int checked = 0;
    for (int row = 0; row < kNumParams; ++row)
    {
        if (stepsOf (row) == 0)
            continue;

        auto* param = plugin->getParameters()[row];
        chooseProgram (*plugin, 0);
        param->setValue (otherValue (row, programValues[(size_t) row], random));
        chooseProgram (*plugin, program);
        EXPECT_NEAR (param->getValue(), programValues[(size_t) row], 1e-6f) << row << " " << nameOf (*plugin, row);
        ++checked;
    }
    EXPECT_GT (checked, 20);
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

    juce::AudioBuffer<float> buffer (2, 256);
    buffer.clear();
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::programChange (1, program), 0);
    plugin->processBlock (buffer, midi);

    EXPECT_TRUE (HostedPlugin::pumpUntil ([&] { return plugin->getCurrentProgram() == program; }));
    EXPECT_EQ (plugin->getProgramName (plugin->getCurrentProgram()), getFactoryPresets()[(size_t) program].name);
    EXPECT_EQ (plugin->getProgramName (plugin->getCurrentProgram()), "Loop That Thinks");
}
