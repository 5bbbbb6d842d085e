#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace tolm::pad
{

// The two clocks the pad engine reads: the 32-bit millisecond counter that times a
// touch's 400 ms timeout, and the high-resolution millisecond counter that advances
// DRIVE. Injectable, so a test can step time without sleeping.
struct Clock
{
    std::function<juce::uint32()> millis;
    std::function<double()> hiResMillis;

    // The dependency's own counters.
    static Clock system()
    {
        return { [] { return juce::Time::getMillisecondCounter(); },
                 [] { return juce::Time::getMillisecondCounterHiRes(); } };
    }
};

} // namespace tolm::pad
