/*
 * Cuts a title at its first blank and keeps the cut only when the part before it passes the digit
 * test.
 */
#include "look/PanelTitle.h"

namespace tolm::vorlanix
{

PanelTitle PanelTitle::of (const juce::String& title)
{
    const int blank = title.indexOfChar (' ');
    const auto firstWord = blank < 0 ? title : title.substring (0, blank);

    if (! firstWord.containsOnly ("0123456789"))
        return { {}, title };

    // Trimming drops the second blank of "02  FOLLOW".
    const auto rest = blank < 0 ? juce::String() : title.substring (blank + 1).trim();
    return { firstWord, rest };
}

} // namespace tolm::vorlanix
