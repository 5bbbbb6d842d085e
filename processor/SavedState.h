#pragma once

#include "engine/ParamTable.h"

#include <juce_core/juce_core.h>

namespace tolm::vorlanix
{

// The version every saved state and file carries.
inline constexpr const char* kStateVersion = "0.7.10";

// True for a version saved before the PRESS curve changed (0.5.11): an empty or
// digit-less text, or any version below 0.5.11. Such states store PRESS as the square
// of today's value.
bool savedBeforePressCurve (const juce::String& version);

// PRESS as saved before the curve changed, in today's terms.
float migratedPress (float oldValue);

// A shore's values as `id=value` pairs joined by blanks, in row order, leaving out FRENO,
// the VAIVÉN rows, TEMPO and MIX LOCK. Each value is written with the fewest digits
// that read back to the same float.
juce::String shoreValuesText (const ParamValues& values);

// The values of a shore's text: the table defaults, overwritten by each pair whose id
// names a row, limited to that row. Pairs of unknown rows are skipped.
ParamValues shoreValuesFromText (const juce::String& text);

} // namespace tolm::vorlanix
