#pragma once

#include "support/XWindows.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace tolm::test
{

// A plug-in instance's editor as a host shows it: createEditorIfNeeded() as the content of
// a DocumentWindow on the desktop, which fits itself around the editor. The editor is
// JUCE's VST3PluginWindow, which embeds the plug-in's own X window and hands the plug-in
// its run loop, so the plug-in's timers and X events run on this process's message thread
// while the host's queue runs (pump). Closing is deleting the window.
class HostWindow
{
public:
    HostWindow (juce::AudioPluginInstance& plugin, juce::Point<int> topLeft);

    // A screen on which the largest editor, 1750 x 1512, fits with the host's title bar.
    static constexpr int screenWidth = 1920, screenHeight = 1700;

    // Null when the instance made no editor.
    juce::AudioProcessorEditor* editor() const noexcept { return hostEditor; }
    juce::DocumentWindow& window() noexcept { return *documentWindow; }

    // The plug-in's own window inside the host's, as X lists it; empty until it is there.
    juce::String pluginWindow (const XWindows& x) const;

    // The plug-in's window's bounds on the screen, while it is viewable.
    std::optional<juce::Rectangle<int>> pluginBounds (const XWindows& x) const;

    // Polls, running the queue, until the plug-in's window has the host editor's size (the
    // plug-in's copy of JUCE has sized its own window, so its run loop is served); false
    // when it does not within two seconds.
    bool pluginWindowFollows (const XWindows& x) const;

    // Polls, running the queue, until the plug-in has painted its window: most of its
    // pixels are something else than the black the host's own component paints behind it.
    // The plug-in repaints on its own timers, so this shows they run on this thread.
    bool pluginHasPainted (const XWindows& x) const;

    // Where a point of the editor's content (1000 x 864 units, scaled uniformly into the
    // plug-in's window and centred in it) is on the screen, while the window is viewable.
    std::optional<juce::Point<int>> onScreen (const XWindows& x, juce::Point<float> contentUnits) const;

    // This process's display, whose tools run the queue while they run, so the plug-in
    // answers meanwhile.
    static XWindows screen();

    // Runs the host's message queue (and so the plug-in's) for about this long.
    static void pump (int milliseconds);

private:
    std::unique_ptr<juce::DocumentWindow> documentWindow;
    juce::AudioProcessorEditor* hostEditor = nullptr;
};

} // namespace tolm::test
