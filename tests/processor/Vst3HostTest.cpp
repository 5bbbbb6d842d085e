/*
 * Loads the built VST3 bundle through JUCE's host classes and checks it from outside: scan result,
 * parameter order, programs, rendered audio and a state round trip. Each stage needs the one
 * before it, so a missing bundle or failed load stops the test before anything is dereferenced.
 */
#include "support/BuiltPlugin.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <gtest/gtest.h>

#include <cmath>

TEST (Vst3Host, LoadsTheBuiltPluginAndRendersABlock)
{
    ASSERT_TRUE (tolm::test::builtPluginBundle().isDirectory()) << "no VST3 bundle under " << TOLM_BUILD_DIR;

    const auto found = tolm::test::scanBuiltPlugin();
    ASSERT_EQ (found.size(), 1);
    EXPECT_EQ (found[0]->name, "TOLM TORVE");
    EXPECT_EQ (found[0]->manufacturerName, "Marrowfen");
    EXPECT_FALSE (found[0]->isInstrument);

    juce::String error;
    auto plugin = tolm::test::loadBuiltPlugin (48000.0, 256, &error);
    ASSERT_NE (plugin, nullptr) << error;

    // The table's 336 rows and the four pad axes come first; the VST3 wrapper adds its
    // bypass and MIDI CC parameters after them.
    const auto& params = plugin->getParameters();
    ASSERT_GE (params.size(), 340);
    // Index 335 is the last table row and 339 = 336 + 3 the last pad axis, so a row added, removed
    // or moved to an end shows up here.
    EXPECT_EQ (params[0]->getName (100), "RATE");
    EXPECT_EQ (params[335]->getName (100), "ENGINE");
    EXPECT_EQ (params[339]->getName (100), "WXYZ W");
    EXPECT_EQ (plugin->getNumPrograms(), 206);
    EXPECT_EQ (plugin->getProgramName (0), "INIT");

    plugin->setPlayConfigDetails (2, 2, 48000.0, 256);
    plugin->prepareToPlay (48000.0, 256);

    juce::AudioBuffer<float> buffer (2, 256);
    juce::Random random (7);
    double energy = 0.0;
    juce::MidiBuffer midi;
    for (int block = 0; block < 40; ++block)
    {
        // Refilled for each block because processBlock overwrites the buffer; the noise stays
        // within -0.3..0.3.
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 256; ++i)
                buffer.setSample (ch, i, 0.3f * (2.0f * random.nextFloat() - 1.0f));
        plugin->processBlock (buffer, midi);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 256; ++i)
            {
                const float s = buffer.getSample (ch, i);
                ASSERT_TRUE (std::isfinite (s));
                energy += (double) s * s;
            }
    }
    // Summed over all 40 blocks, so silent first blocks alone don't fail it.
    EXPECT_GT (energy, 0.0);

    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    EXPECT_GT (state.getSize(), 9u);
    plugin->setStateInformation (state.getData(), (int) state.getSize());

    plugin->releaseResources();
}
