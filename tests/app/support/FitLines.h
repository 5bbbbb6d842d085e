#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <vector>

namespace tolm::test
{

// One "TOLM FIT" line of a standalone run with TOLM_WINDOW_CHECK set: the window's and the
// editor's screen rectangles, and whether the one holds the other.
struct FitLine
{
    juce::Rectangle<int> window, editor;
    bool inside;

    // The line when the text is one, in the form the program prints.
    static std::optional<FitLine> read (const juce::String& line);

    // Every such line of a program's output, in order.
    static std::vector<FitLine> allIn (const juce::String& output);
};

} // namespace tolm::test
