#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <thread>

namespace tolm::test
{

// Runs the call on a thread of its own, as a host's thread, while this (the message) thread
// keeps dispatching its timers and messages.
template <typename Call>
void fromHostThread (Call&& call)
{
    std::atomic<bool> done { false };
    std::thread host ([&] {
        call();
        done = true;
    });
    for (int i = 0; i < 1000 && ! done; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    host.join();
}

} // namespace tolm::test
