/*
 * Gives tests a parameter state with an undo history, without the whole program's processor behind
 * it. The state is built from TolmVorlanixProcessor::createLayout(), so its ids, ranges and
 * defaults are the program's own, and it passes its changes to the undo manager beside it. The
 * audio, program and save overrides do nothing or answer with a fixed value; they are there
 * because AudioProcessor demands them.
 */
#pragma once

#include "processor/TolmVorlanixProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace tolm::test
{

// A bare processor that owns an undo manager and a parameter state with the program's
// 340 host parameters, for testing parts that work on the parameter state before (or
// without) the whole processor.
class TestProcessor : public juce::AudioProcessor
{
public:
    TestProcessor()
        : juce::AudioProcessor (BusesProperties()
                                    .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                    .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    {
    }

    // Declared before the state, which keeps a pointer to it: members are built in this order and
    // destroyed in reverse, so the manager outlives the state.
    juce::UndoManager undoManager { 30000, 50 };
    juce::AudioProcessorValueTreeState state { *this, &undoManager, "TOLM_VORLANIX", TolmVorlanixProcessor::createLayout() };

    // Null for an id that the layout does not have.
    juce::RangedAudioParameter* param (const juce::String& id) { return state.getParameter (id); }

    const juce::String getName() const override { return "TEST"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    using juce::AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};

} // namespace tolm::test
