#pragma once

#include "support/HostWindow.h"

#include <gtest/gtest.h>

namespace tolm::test
{

// A hosted plug-in's popup menu as X shows it: its copy of JUCE puts each menu in a
// top-level window of its own, which the test's juce::Desktop does not list.

// Right-clicks a point of the hosted editor's content and waits, running the queue, for a
// top-level window that was not there before to become viewable; its id, or empty when
// none does within a few seconds.
juce::String openMenuWithRightClick (const HostWindow& host, const XWindows& x, juce::Point<float> contentUnits);

// Presses Esc and waits, running the queue, until the menu's window is gone or hidden;
// whether it went within a few seconds.
bool closeMenuWithEscape (const XWindows& x, const juce::String& menu);

// Both of the above, one after the other, as one check.
testing::AssertionResult rightClickMenuOpensAndCloses (const HostWindow& host, const XWindows& x,
                                                       juce::Point<float> contentUnits);

} // namespace tolm::test
