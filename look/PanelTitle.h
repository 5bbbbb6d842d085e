#pragma once

#include <juce_core/juce_core.h>

namespace tolm::vorlanix
{

// A panel title split into its badge number and its heading: "02  FOLLOW" gives "02"
// and "FOLLOW". When the first word (up to the first blank) is not all digits, the
// whole title is the heading and there is no number. An empty first word counts as
// digits, so a title that begins with a blank has no badge and its trimmed rest as
// the heading.
struct PanelTitle
{
    juce::String number;
    juce::String heading;

    static PanelTitle of (const juce::String& title);
};

} // namespace tolm::vorlanix
