#pragma once

#include "app/support/ChildProgram.h"

#include <juce_data_structures/juce_data_structures.h>

#include <memory>
#include <optional>

namespace tolm::test
{

// The built standalone application and its settings file, for tests that run it as a
// subprocess. Each run gets a home folder of its own, so the settings file is
// home/.config/TOLM VORLANIX.settings, read and written with JUCE's property-file class as the
// application does.
struct Standalone
{
    // A fresh, empty home folder inside the test process's own temporary home.
    static juce::File makeHome();

    static juce::File settingsFile (const juce::File& home);
    static std::unique_ptr<juce::PropertiesFile> openSettings (const juce::File& home);

    // The editor's view settings of a run, home/.config/Marrowfen/TOLM VORLANIX.settings,
    // read and written with the editor's own options.
    static juce::File viewSettingsFile (const juce::File& home);
    static std::unique_ptr<juce::PropertiesFile> openViewSettings (const juce::File& home);

    // In a sanitizer build the drawing at 30 FPS keeps the editor's message thread painting
    // all the time, and the window's X events (moves, drags, clicks) wait behind it: there
    // the view settings in `home` get the drawing standing still, unless a test chose its
    // rate. Nothing in a plain build. `start` does it for every run.
    static void stillDrawingWhereSlow (const juce::File& home);

    // The environment of a run: HOME set, and DISPLAY naming the given display or, when it is
    // empty, no reachable display at all (JUCE falls back to :0 when DISPLAY is unset, so a
    // free display number is given instead if a server holds :0).
    static ChildProgram::Environment environment (const juce::File& home, const std::string& display);

    static std::unique_ptr<ChildProgram> start (const juce::File& home, ChildProgram::Environment environment);

    // A "filterState" no processor writes: seeded before a run, it must be replaced by the
    // processor's own state when the run saves.
    static juce::String foreignState();

    // The saved "filterState", when there is one that differs from foreignState(), decodes as
    // the application encodes it and holds the processor's state block.
    static std::optional<juce::MemoryBlock> savedState (const juce::File& home);

    // Sends the signal and expects the application to end through its own quit, with exit
    // code 0, rather than die of the signal.
    static void expectQuitOn (ChildProgram& app, int signalNumber);

    // True once the running application has its own handlers for SIGINT and SIGTERM.
    static bool waitUntilListening (ChildProgram& app);
};

} // namespace tolm::test
