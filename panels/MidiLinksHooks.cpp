/*
 * Builds the hooks as lambdas that look up the standalone holder anew at each call, so a copy kept
 * inside a menu never holds a stale pointer.
 */
#include "panels/MidiLinksHooks.h"

#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

namespace tolm::vorlanix::ui
{

MidiLinksHooks standaloneHooks()
{
    MidiLinksHooks hooks;

    hooks.hasPorts = [] {
        // The holder can be missing even in the standalone application, so both are tested.
        return juce::JUCEApplicationBase::isStandaloneApp() && juce::StandalonePluginHolder::getInstance() != nullptr;
    };

    hooks.showPorts = [] {
        if (auto* holder = juce::StandalonePluginHolder::getInstance())
            holder->showAudioSettingsDialog();
    };

    hooks.openFolder = [] (const juce::File& folder) { folder.startAsProcess(); };
    return hooks;
}

} // namespace tolm::vorlanix::ui
