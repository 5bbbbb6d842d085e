#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

namespace tolm::thanks
{

// What an entry of the credits is. A kind outside these is laid out as a closing.
enum class Kind : std::int64_t
{
    heading = 0,     // a heading word, no note
    name = 1,        // a name set in a row with its neighbours; hovering shows its note
    closing = 3,     // a thanks line, its note a second line under it
    dedication = 4   // a name set large, its note the dedication sentence
};

struct Entry
{
    Kind kind = Kind::name;
    juce::String name;   // shown upper-cased, headings as written
    juce::String note;   // empty when there is none
};

// The credits in the order the page shows them: who makes the program, what it is built
// on and whose lettering it draws with, each with its holder and licence. Built once.
const std::vector<Entry>& entries();

} // namespace tolm::thanks
