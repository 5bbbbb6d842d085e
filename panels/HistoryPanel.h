#pragma once

#include <juce_core/juce_core.h>

namespace tolm::vorlanix::ui
{

// The HISTORY of named undo steps. Every undo transaction is named "label U+001F time",
// the time in milliseconds since 1970, so the history can show each step's label and
// when it was made.
class HistoryPanel
{
public:
    // The name of an undo transaction: the label unchanged, U+001F, then the wall-clock
    // time now in whole milliseconds since 1970 (UTC), in decimal.
    static juce::String name (const juce::String& label);

    // The label of an undo transaction's name: the part before the first U+001F (the
    // whole name when there is none), or "CHANGE" when that part is empty.
    static juce::String labelOf (const juce::String& name);

    // Separates a transaction name's label from its time.
    static constexpr juce::juce_wchar separator = 0x1f;
};

} // namespace tolm::vorlanix::ui
