#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace tolm::vorlanix::ui
{

// What the MIDI links menu asks of the world outside the processor: the standalone
// application's devices, and the desktop's file browser. Tests put their own in.
struct MidiLinksHooks
{
    // True in the standalone application while its holder (devices and player) exists.
    std::function<bool()> hasPorts;

    // Opens the holder's audio and MIDI devices dialog, when there is a holder.
    std::function<void()> showPorts;

    // Opens a folder in the desktop's file browser; failures are silent.
    std::function<void (const juce::File&)> openFolder;
};

// The real ones: JUCE's standalone holder, and the folder opened as a process of its own
// (on Linux xdg-open, through the shell).
MidiLinksHooks standaloneHooks();

} // namespace tolm::vorlanix::ui
