/*
 * Checks what a host can ask of the processor and what it finds before anything is played:
 * parameter order, labels, bus layouts, programs, folders and the status callback. Tests build
 * their own processor, so none depends on values left by another. The program test also follows
 * the undo history, where only a real change of program may add a step.
 */
#include "engine/Rows.h"
#include "midi/MidiMap.h"
#include "pad/Engine.h"
#include "presets/Preset.h"
#include "support/ProcessorRig.h"

#include <gtest/gtest.h>

using namespace tolm::vorlanix;
using tolm::test::ProcessorRig;

TEST (Processor, HostSees340ParametersTheTableFirst)
{
    ProcessorRig rig;
    const auto& params = rig.processor->getParameters();
    ASSERT_EQ (params.size(), 340);
    // Compares pointers, so tableParams must hold the very objects the host sees, at the same
    // indexes. Code that indexes by row relies on this.
    for (int i = 0; i < kNumParams; ++i)
        EXPECT_EQ (rig.processor->tableParams[(size_t) i], params[i]) << i;

    // The cast is used without a null check, so it suits only indexes that hold ranged parameters.
    auto id = [&] (int i) { return dynamic_cast<juce::RangedAudioParameter*> (params[i])->getParameterID(); };
    EXPECT_EQ (id (336), "padX");
    EXPECT_EQ (id (339), "padW");
    EXPECT_EQ (rig.processor->padEngine->axis (0), params[336]);
}

TEST (Processor, HostLabelsCarryRealUnitsOnly)
{
    ProcessorRig rig;
    EXPECT_EQ (rig.processor->tableParams[rows::edge]->getLabel(), "Hz");
    // A row can have an empty host label and still show a unit in its text, as BITE does with +9.0
    // dB below.
    EXPECT_EQ (rig.processor->tableParams[rows::bite]->getLabel(), "");
    EXPECT_EQ (rig.processor->tableParams[rows::sharp]->getLabel(), "");
    EXPECT_EQ (rig.processor->tableParams[rows::bite]->getCurrentValueAsText(), "+9.0 dB");
}

TEST (Processor, StartsWithHeardValuesAtTheirDefaults)
{
    const auto p = ProcessorRig::make (false);
    // Compared exactly, so the heard values must start from the table's own numbers. A trip
    // through the normalised form could change their last digits.
    for (int i = 0; i < kNumParams; ++i)
        EXPECT_EQ (p->heardValues[(size_t) i].load(), getParamSpec (i).defaultValue) << i;
    EXPECT_EQ (p->lastBlockMs.load(), 0u);
    EXPECT_EQ (p->presetName, "INIT");
    EXPECT_EQ (p->factory, 0);
    EXPECT_FALSE (p->inputSeen.load());
}

TEST (Processor, HostFacingAnswers)
{
    ProcessorRig rig;
    auto& p = *rig.processor;
    EXPECT_EQ (p.getName(), "TOLM TORVE");
    EXPECT_EQ (p.getTailLengthSeconds(), 2.0);
    EXPECT_TRUE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_FALSE (p.isMidiEffect());
    EXPECT_TRUE (p.hasEditor());
}

TEST (Processor, BusLayouts)
{
    ProcessorRig rig;
    using Set = juce::AudioChannelSet;
    // Only mono or stereo pass, and the output may not be narrower than the input: mono to stereo
    // is accepted, stereo to mono is refused.
    struct Case { Set in, out; bool accepted; };
    const Case cases[] = {
        { Set::mono(), Set::mono(), true },           { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::stereo(), true },         { Set::stereo(), Set::mono(), false },
        { Set::disabled(), Set::stereo(), false },    { Set::stereo(), Set::disabled(), false },
        { Set::disabled(), Set::disabled(), false },  { Set::createLCR(), Set::createLCR(), false },
        { Set::quadraphonic(), Set::stereo(), false },
    };
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (rig.processor->checkBusesLayoutSupported (layout), c.accepted)
            << c.in.getDescription() << " to " << c.out.getDescription();
    }

    // No bus entries at all, unlike the rows above that hold disabled buses. The check must answer
    // without relying on a first bus being there.
    juce::AudioProcessor::BusesLayout noBuses;
    EXPECT_FALSE (rig.processor->checkBusesLayoutSupported (noBuses));
}

TEST (Processor, ProgramsAreTheFactoryPresets)
{
    ProcessorRig rig;
    auto& p = *rig.processor;
    const auto& presets = getFactoryPresets();
    ASSERT_EQ (p.getNumPrograms(), 206);
    for (int i = 0; i < p.getNumPrograms(); ++i)
    {
        EXPECT_EQ (p.getProgramName (i), presets[(size_t) i].name);
        EXPECT_TRUE (p.getProgramName (i).isNotEmpty()) << i;
    }
    EXPECT_EQ (p.getProgramName (0), "INIT");
    // Valid indexes run from 0 to 205, so -1 and 206 are the nearest ones outside on each side.
    EXPECT_EQ (p.getProgramName (-1), "");
    EXPECT_EQ (p.getProgramName (206), "");
}

TEST (Processor, SettingTheCurrentProgramAgainLeavesNoUndoStep)
{
    ProcessorRig rig;
    auto& p = *rig.processor;
    // Program 0 is already current in a new processor, so choosing it changes nothing and must not
    // fill the history.
    p.setCurrentProgram (0);
    EXPECT_FALSE (p.undoManager.canUndo());

    p.setCurrentProgram (12);
    EXPECT_EQ (p.getCurrentProgram(), 12);
    EXPECT_EQ (p.presetName, getFactoryPresets()[12].name);
    EXPECT_EQ (p.undoManager.getUndoDescriptions().size(), 1);

    p.setCurrentProgram (12);
    EXPECT_EQ (p.undoManager.getUndoDescriptions().size(), 1);

    // Out-of-range programs are ignored rather than clamped: the program stays at 12 and the
    // history keeps its single step.
    p.setCurrentProgram (206);
    p.setCurrentProgram (-1);
    EXPECT_EQ (p.getCurrentProgram(), 12);
    EXPECT_EQ (p.undoManager.getUndoDescriptions().size(), 1);
}

TEST (Processor, UserFoldersAreSiblingsUnderTheMusicFolder)
{
    const auto presets = TolmVorlanixProcessor::getUserPresetFolder();
    const auto music = juce::File::getSpecialLocation (juce::File::userMusicDirectory);
    EXPECT_EQ (presets, music.getChildFile ("Marrowfen/TOLM VORLANIX/Presets"));
    EXPECT_EQ (TolmVorlanixProcessor::getUserSoundFolder(), presets.getSiblingFile ("Sounds"));
    EXPECT_EQ (TolmVorlanixProcessor::getUserSequenceFolder(), presets.getSiblingFile ("Sequences"));
    // Asking for the paths must not create the folders. This needs a music folder in which they do
    // not exist yet.
    EXPECT_FALSE (presets.getParentDirectory().exists());
}

TEST (Processor, WithoutAMidiMapFileTheMapIsEmptyAndNoFileIsWritten)
{
    ProcessorRig rig;
    EXPECT_TRUE (rig.processor->midiMap->getLinks().empty());
    EXPECT_FALSE (rig.processor->midiMap->defaultFile().exists());
}

TEST (Processor, EditorInstallsAndClearsTheStatusCallback)
{
    ProcessorRig rig;
    EXPECT_FALSE ((bool) rig.processor->onStatus);
    {
        // The inner block owns the editor, so it is destroyed before the last check, and its
        // destruction has to clear the callback. A callback left behind would refer to an editor
        // that is gone.
        std::unique_ptr<juce::AudioProcessorEditor> editor (rig.processor->createEditor());
        ASSERT_NE (editor, nullptr);
        ASSERT_TRUE ((bool) rig.processor->onStatus);
        rig.processor->onStatus ("PRESET  |  INIT");
    }
    EXPECT_FALSE ((bool) rig.processor->onStatus);
}
