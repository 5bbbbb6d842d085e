#include "engine/ParamTable.h"
#include "engine/Rows.h"
#include "midi/MidiMap.h"
#include "presets/Preset.h"
#include "support/HostThread.h"
#include "support/ProcessorRig.h"
#include "support/RowSteps.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

using namespace tolm::vorlanix;
using tolm::test::fromHostThread;
using tolm::test::ProcessorRig;
using tolm::test::stepsOf;

namespace
{
    constexpr int actionNext = 1;
    constexpr int numHostParams = kNumParams + 4;

    // What a host keeps of each parameter: the value it set last itself or was told last,
    // and how often it was told that the current program changed.
    struct HostCopy : juce::AudioProcessorListener
    {
        std::array<float, numHostParams> values {};
        int programChanges = 0;

        // What a host holds when it starts: every value, read once.
        void readAll (juce::AudioProcessor& p)
        {
            for (int i = 0; i < numHostParams; ++i)
                values[(size_t) i] = p.getParameters()[i]->getValue();
        }

        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
        {
            if (juce::isPositiveAndBelow (index, numHostParams))
                values[(size_t) index] = value;
        }

        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
        {
            if (details.programChanged)
                ++programChanges;
        }
    };

    // A normalised value on the step of `normalised` but away from it, as a host may set
    // one: a third of a step above it, or below it on the top step.
    float besideStep (int row, float normalised)
    {
        const int steps = stepsOf (row);
        const float step = std::round (normalised * (float) steps);
        return (step + (step < (float) steps ? 0.3f : -0.3f)) / (float) steps;
    }

    // The host, like a validator, sets every whole-number row beside the step it is on:
    // nothing is heard differently, but the host now holds a value that is not the real one.
    void setEveryStepBeside (TolmVorlanixProcessor& p)
    {
        for (int row = 0; row < kNumParams; ++row)
            if (stepsOf (row) > 0)
            {
                auto* param = p.tableParams[(size_t) row];
                param->setValueNotifyingHost (besideStep (row, param->getValue()));
            }
    }

    juce::MemoryBlock stateOf (TolmVorlanixProcessor& p)
    {
        juce::MemoryBlock block;
        p.getStateInformation (block);
        return block;
    }

    juce::File presetFile (TolmVorlanixProcessor& p, const juce::String& name)
    {
        auto file = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("host values").getChildFile (name + ".vorlanix");
        file.getParentDirectory().createDirectory();
        p.makeStateTree().createXml()->writeTo (file);
        return file;
    }

    using Operation = std::function<void (TolmVorlanixProcessor&)>;

    struct WholesaleCase
    {
        const char* name;
        Operation prepare;  // runs before the host sets its values
        Operation run;
    };

    // Failures name the case.
    [[maybe_unused]] void PrintTo (const WholesaleCase& c, std::ostream* out) { *out << c.name; }

    void loadOther (TolmVorlanixProcessor& p) { p.loadFactoryPreset (18); }
    void nothing (TolmVorlanixProcessor&) {}

    const WholesaleCase wholesaleCases[] = {
        { "restore", nothing, [] (TolmVorlanixProcessor& p) {
              ProcessorRig other;
              other.processor->loadFactoryPreset (40);
              const auto state = stateOf (*other.processor);
              p.setStateInformation (state.getData(), (int) state.getSize());
          } },
        { "restore of its own state", nothing, [] (TolmVorlanixProcessor& p) {
              const auto state = stateOf (p);
              p.setStateInformation (state.getData(), (int) state.getSize());
          } },
        { "host program", nothing, [] (TolmVorlanixProcessor& p) { p.setCurrentProgram (18); } },
        { "factory preset", nothing, loadOther },
        { "MIDI program change", nothing, [] (TolmVorlanixProcessor& p) {
              p.midiMap->pendingProgram.exchange (18);
              p.runMidi();
          } },
        { "NEXT PRESET", nothing, [] (TolmVorlanixProcessor& p) {
              p.midiMap->pendingAction.exchange (actionNext);
              p.runMidi();
          } },
        { "user preset", nothing, [] (TolmVorlanixProcessor& p) {
              ProcessorRig other;
              other.processor->loadFactoryPreset (77);
              p.loadUserPreset (presetFile (*other.processor, "Seventy Seven"));
          } },
        { "sound", nothing, [] (TolmVorlanixProcessor& p) { p.applySound (getFactoryPresets()[90].values, "NINETY"); } },
        { "sequence", nothing, [] (TolmVorlanixProcessor& p) { p.applySequence (getFactoryPresets()[91].values, "NINETY ONE"); } },
        { "RANDOM", nothing, [] (TolmVorlanixProcessor& p) { p.roll ({ "WHEEL", "STEPS", "MODULES", "MIXER" }, 1.0f); } },
        { "ORIGINAL", [] (TolmVorlanixProcessor& p) { p.roll ({ "WHEEL", "STEPS" }, 1.0f); },
          [] (TolmVorlanixProcessor& p) { p.toggleOriginal(); } },
        { "RESET", loadOther, [] (TolmVorlanixProcessor& p) { p.setValues (getDefaultValues(), "RESET"); } },
        { "undo", loadOther, [] (TolmVorlanixProcessor& p) { p.undoStep(); } },
        { "redo", [] (TolmVorlanixProcessor& p) { loadOther (p); p.undoStep(); },
          [] (TolmVorlanixProcessor& p) { p.redoStep(); } },
    };
} // namespace

class WholesaleChange : public ::testing::TestWithParam<WholesaleCase>
{
};

// After every operation that replaces values wholesale, the host holds the real value of
// every parameter, also of a row it had set beside the step the operation left it on.
TEST_P (WholesaleChange, LeavesTheHostHoldingEveryRealValue)
{
    ProcessorRig rig;
    auto& p = *rig.processor;
    p.randomSource.setSeed (3);
    GetParam().prepare (p);

    HostCopy host;
    p.addListener (&host);
    host.readAll (p);
    setEveryStepBeside (p);
    const auto heard = p.currentValues();

    GetParam().run (p);
    p.removeListener (&host);

    int stale = 0;
    for (int row = 0; row < kNumParams; ++row)
    {
        auto* param = p.tableParams[(size_t) row];
        const float real = param->convertTo0to1 (p.rawValues[(size_t) row]->load());
        EXPECT_NEAR (param->getValue(), real, 1e-6f) << getParamSpec (row).id;
        EXPECT_NEAR (host.values[(size_t) row], real, 1e-6f) << getParamSpec (row).id;
        if (stepsOf (row) > 0 && std::abs (p.rawValues[(size_t) row]->load() - heard[(size_t) row]) < 1e-6f)
            ++stale;
    }
    // Rows the operation left on their steps are the ones a host could go on misreading.
    EXPECT_GT (stale, 0);
}

INSTANTIATE_TEST_SUITE_P (EveryOperation, WholesaleChange, ::testing::ValuesIn (wholesaleCases),
                          [] (const auto& testCase) {
                              return juce::String (testCase.param.name).retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ").toStdString();
                          });

// A host that restores a state or chooses a program from a thread of its own hears the
// news during the call, so what it reads back right after is what is heard.
TEST (HostValues, AHostThreadsCallsGiveTheirNewsBeforeTheyReturn)
{
    ProcessorRig rig;
    auto& p = *rig.processor;
    ProcessorRig other;
    other.processor->loadFactoryPreset (40);
    const auto state = stateOf (*other.processor);

    HostCopy host;
    p.addListener (&host);
    host.readAll (p);

    const auto staleRows = [&] {
        int stale = 0;
        for (int i = 0; i < numHostParams; ++i)
            if (std::abs (host.values[(size_t) i] - p.getParameters()[i]->getValue()) > 1e-6f)
                ++stale;
        return stale;
    };

    struct Read
    {
        int programNews = 0, stale = -1;
    };
    Read afterRestore, afterProgram;

    setEveryStepBeside (p);
    fromHostThread ([&] {
        p.setStateInformation (state.getData(), (int) state.getSize());
        afterRestore = { host.programChanges, staleRows() };
    });
    EXPECT_EQ (p.getCurrentProgram(), 40);
    EXPECT_EQ (afterRestore.programNews, 1);
    EXPECT_EQ (afterRestore.stale, 0);

    setEveryStepBeside (p);
    fromHostThread ([&] {
        p.setCurrentProgram (18);
        afterProgram = { host.programChanges, staleRows() };
    });
    p.removeListener (&host);
    EXPECT_EQ (p.getCurrentProgram(), 18);
    EXPECT_EQ (afterProgram.programNews, 1);  // the host chose it: nothing more to tell
    EXPECT_EQ (afterProgram.stale, 0);
}

// A row set beside its step is still heard as that step; only what the host is told
// afterwards changes.
TEST (HostValues, AValueBesideAStepIsHeardAsTheStep)
{
    ProcessorRig rig;
    auto& p = *rig.processor;
    auto* direction = p.tableParams[rows::direction];
    direction->setValueNotifyingHost (besideStep (rows::direction, direction->convertTo0to1 (2.0f)));
    EXPECT_EQ (rig.value (rows::direction), 2.0f);

    auto* strike = p.tableParams[rows::strikeOn];
    strike->setValueNotifyingHost (0.6f);
    EXPECT_EQ (rig.value (rows::strikeOn), 1.0f);

    auto buffer = ProcessorRig::noise (256);
    rig.render (buffer);
    EXPECT_EQ (rig.heard (rows::direction), 2.0f);
    EXPECT_EQ (rig.heard (rows::strikeOn), 1.0f);
}

namespace
{
    struct ProgramCase
    {
        const char* name;
        Operation run;
        int told;  // how often the host hears that the program changed
    };

    [[maybe_unused]] void PrintTo (const ProgramCase& c, std::ostream* out) { *out << c.name; }

    const ProgramCase programCases[] = {
        { "host program", [] (TolmVorlanixProcessor& p) { p.setCurrentProgram (18); }, 0 },
        { "factory preset", loadOther, 1 },
        { "the same preset again", [] (TolmVorlanixProcessor& p) { p.loadFactoryPreset (0); }, 0 },
        { "MIDI program change", [] (TolmVorlanixProcessor& p) {
              p.midiMap->pendingProgram.exchange (18);
              p.runMidi();
          }, 1 },
        { "NEXT PRESET", [] (TolmVorlanixProcessor& p) {
              p.midiMap->pendingAction.exchange (actionNext);
              p.runMidi();
          }, 1 },
        { "restore", [] (TolmVorlanixProcessor& p) {
              ProcessorRig other;
              other.processor->loadFactoryPreset (40);
              const auto state = stateOf (*other.processor);
              p.setStateInformation (state.getData(), (int) state.getSize());
          }, 1 },
        { "user preset after a factory one", [] (TolmVorlanixProcessor& p) {
              const auto file = presetFile (p, "Plain");
              p.loadFactoryPreset (18);
              p.loadUserPreset (file);
          }, 2 },
        { "undo and redo of a preset", [] (TolmVorlanixProcessor& p) {
              p.loadFactoryPreset (18);
              p.undoStep();
              p.redoStep();
          }, 3 },
        { "a sound", [] (TolmVorlanixProcessor& p) { p.applySound (getFactoryPresets()[90].values, "NINETY"); }, 0 },
    };
} // namespace

class ProgramNews : public ::testing::TestWithParam<ProgramCase>
{
};

// The host hears of every change of the current program it did not make itself.
TEST_P (ProgramNews, TheHostHearsOfProgramsItDidNotChoose)
{
    ProcessorRig rig;
    auto& p = *rig.processor;
    HostCopy host;
    p.addListener (&host);
    GetParam().run (p);
    p.removeListener (&host);
    EXPECT_EQ (host.programChanges, GetParam().told);
}

INSTANTIATE_TEST_SUITE_P (EveryRoute, ProgramNews, ::testing::ValuesIn (programCases),
                          [] (const auto& testCase) {
                              return juce::String (testCase.param.name).retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ").toStdString();
                          });
