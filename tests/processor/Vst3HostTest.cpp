#include "support/HostedPlugin.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <gtest/gtest.h>

#include <cmath>

TEST (Vst3Host, LoadsTheBuiltPluginAndRendersABlock)
{
    const auto bundle = tolm::test::HostedPlugin::bundle();
    ASSERT_TRUE (bundle.isDirectory()) << "no VST3 bundle under " << TOLM_BUILD_DIR;

    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, bundle.getFullPathName());
    ASSERT_EQ (found.size(), 1);
    EXPECT_EQ (found[0]->name, "TOLM TORVE");
    EXPECT_EQ (found[0]->manufacturerName, "Marrowfen");
    EXPECT_FALSE (found[0]->isInstrument);

    juce::String error;
    auto plugin = format.createInstanceFromDescription (*found[0], 48000.0, 256, error);
    ASSERT_NE (plugin, nullptr) << error;

    // The table's 336 rows and the four pad axes come first; the VST3 wrapper adds its
    // bypass and MIDI CC parameters after them.
    const auto& params = plugin->getParameters();
    ASSERT_GE (params.size(), 340);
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
    EXPECT_GT (energy, 0.0);

    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    EXPECT_GT (state.getSize(), 9u);
    plugin->setStateInformation (state.getData(), (int) state.getSize());

    plugin->releaseResources();
}

// A host window for each of two instances' editors, closed in both orders, while the
// instances go on playing.
TEST (Vst3Host, OpensAndClosesTheEditorsOfTwoInstances)
{
    ASSERT_TRUE (tolm::test::HostedPlugin::bundle().isDirectory()) << "no VST3 bundle under " << TOLM_BUILD_DIR;
    auto* mm = juce::MessageManager::getInstance();

    for (const bool firstClosesFirst : { true, false })
    {
        SCOPED_TRACE (firstClosesFirst ? "the first editor closes first" : "the second editor closes first");
        std::unique_ptr<juce::AudioPluginInstance> plugins[] = { tolm::test::HostedPlugin::load(), tolm::test::HostedPlugin::load() };
        ASSERT_NE (plugins[0], nullptr);
        ASSERT_NE (plugins[1], nullptr);

        std::unique_ptr<juce::DocumentWindow> windows[2];
        for (int i = 0; i < 2; ++i)
        {
            plugins[i]->prepareToPlay (48000.0, 256);
            auto* editor = plugins[i]->createEditorIfNeeded();
            ASSERT_NE (editor, nullptr);
            EXPECT_GE (editor->getWidth(), 500);
            EXPECT_GE (editor->getHeight(), 432);

            windows[i] = std::make_unique<juce::DocumentWindow> ("HOST " + juce::String (i), juce::Colours::black,
                                                                 juce::DocumentWindow::closeButton);
            windows[i]->setContentOwned (editor, true);
            windows[i]->setTopLeftPosition (40 + 300 * i, 40);
            windows[i]->setVisible (true);
        }
        mm->runDispatchLoopUntil (400);

        const auto play = [] (juce::AudioPluginInstance& plugin) {
            juce::AudioBuffer<float> buffer (2, 256);
            buffer.clear();
            juce::MidiBuffer midi;
            plugin.processBlock (buffer, midi);
            for (int ch = 0; ch < 2; ++ch)
                for (int n = 0; n < 256; ++n)
                    ASSERT_TRUE (std::isfinite (buffer.getSample (ch, n)));
        };

        const int first = firstClosesFirst ? 0 : 1, second = 1 - first;
        windows[first].reset();
        EXPECT_EQ (plugins[first]->getActiveEditor(), nullptr);
        mm->runDispatchLoopUntil (200);
        play (*plugins[second]);
        EXPECT_NE (plugins[second]->getActiveEditor(), nullptr);

        windows[second].reset();
        EXPECT_EQ (plugins[second]->getActiveEditor(), nullptr);
        mm->runDispatchLoopUntil (100);

        for (auto& plugin : plugins)
        {
            play (*plugin);
            plugin->releaseResources();
        }
    }
}
