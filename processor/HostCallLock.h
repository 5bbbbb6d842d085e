#pragma once

#include <juce_events/juce_events.h>

#include <optional>

namespace tolm::vorlanix
{

// Held by host calls that touch what the message thread owns: the parameter tree, the undo
// history and the pad engine's settings. A host may make these calls from a thread of its
// own (on Linux a plug-in's message thread is JUCE's own until an editor joins the host's
// run loop), and the timers of the pad engine, the MIDI worker and the parameter state run
// on the message thread meanwhile. On the message thread itself it does nothing.
class HostCallLock
{
public:
    HostCallLock()
    {
        if (juce::MessageManager::getInstanceWithoutCreating() != nullptr && ! juce::MessageManager::existsAndIsCurrentThread())
            lock.emplace();
    }

private:
    std::optional<juce::MessageManagerLock> lock;
};

} // namespace tolm::vorlanix
