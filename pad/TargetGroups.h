#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

namespace tolm::pad
{

// The module group a table row shows under in the pad's target menus ("THE WHEEL",
// "FOLLOW", ..., "LFO"); empty for the VAIVÉN, TEMPO, MIX LOCK and ENGINE rows and for
// rows outside the table.
juce::String groupOfRow (int row);

// A group namer over a list of target rows: position k in the list gives the group of
// rows[k], a position outside the list an empty text.
std::function<juce::String (int)> makeGroupNamer (std::vector<int> rows);

} // namespace tolm::pad
