/*
 * Finds the plug-in bundle in the build tree, scans it and creates an instance for the tests. Each
 * function builds on the one before, and a missing bundle passes through as an empty File, then an
 * empty list, then a null instance with a reason.
 */
#include "support/BuiltPlugin.h"

namespace tolm::test
{

juce::File builtPluginBundle()
{
    const auto found = juce::File (TOLM_BUILD_DIR).getChildFile ("TolmTorve_artefacts").findChildFiles (
        juce::File::findDirectories, true, "TOLM TORVE.vst3");
    return found.isEmpty() ? juce::File() : found[0];
}

juce::OwnedArray<juce::PluginDescription> scanBuiltPlugin()
{
    juce::OwnedArray<juce::PluginDescription> found;
    const auto bundle = builtPluginBundle();

    if (bundle.isDirectory())
    {
        juce::VST3PluginFormat format;
        format.findAllTypesForFile (found, bundle.getFullPathName());
    }

    return found;
}

std::unique_ptr<juce::AudioPluginInstance> loadBuiltPlugin (double sampleRate, int blockSize, juce::String* error)
{
    juce::String why;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    const auto found = scanBuiltPlugin();

    // Zero types means no usable bundle; with several, found[0] would be an arbitrary pick.
    if (found.size() != 1)
    {
        why = "the bundle lists " + juce::String (found.size()) + " plug-in types";
    }
    else
    {
        juce::VST3PluginFormat format;
        instance = format.createInstanceFromDescription (*found[0], sampleRate, blockSize, why);
    }

    if (error != nullptr)
        *error = why;

    return instance;
}

} // namespace tolm::test
