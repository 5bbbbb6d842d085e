#pragma once

#include "support/BuiltPlugin.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tolm::test
{

// The built plug-in, loaded the way a VST3 host loads it, with what state tests do to it.
struct HostedPlugin
{
    static juce::File bundle() { return builtPluginBundle(); }

    // A new instance, prepared for stereo blocks of `block` samples at `rate`; null (with
    // a failure recorded) when the bundle cannot be loaded.
    static std::unique_ptr<juce::AudioPluginInstance> load (double rate = 48000.0, int block = 256)
    {
        juce::String error;
        auto plugin = loadBuiltPlugin (rate, block, &error);
        if (plugin == nullptr)
        {
            ADD_FAILURE() << "the VST3 bundle under " << TOLM_BUILD_DIR << " could not be loaded: " << error;
            return nullptr;
        }

        plugin->setPlayConfigDetails (2, 2, rate, block);
        plugin->prepareToPlay (rate, block);
        return plugin;
    }

    static juce::MemoryBlock stateOf (juce::AudioPluginInstance& plugin)
    {
        juce::MemoryBlock block;
        plugin.getStateInformation (block);
        return block;
    }

    static void restore (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& state)
    {
        plugin.setStateInformation (state.getData(), (int) state.getSize());
    }

    // Waits until what the plug-in tells the host after a host call has reached the host.
    // On Linux a plug-in's message thread is JUCE's own, not the host's, and the plug-in
    // gives its news there after the call returns; the next host call that holds that
    // thread (reading the state) waits behind it. JUCE's host hands what it was told on to
    // the plug-in's controller on a timer of its own, and at once when it reads the state,
    // so the second read does that: a value the host sets later is not overwritten then.
    static void settle (juce::AudioPluginInstance& plugin)
    {
        stateOf (plugin);
        stateOf (plugin);
    }

    // Runs the message loop until `done` holds or about `limitMs` have passed; no claim
    // is made about how soon it holds. Returns whether it does.
    static bool pumpUntil (const std::function<bool()>& done, int limitMs = 5000)
    {
        for (int waited = 0; ! done(); waited += 10)
        {
            if (waited >= limitMs)
                return false;
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        }
        return true;
    }

    // Runs the message loop for `ms`, so timers due in that time (the plug-in's pad
    // engine and MIDI worker) fire.
    static void pump (int ms)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
    }
};

} // namespace tolm::test
