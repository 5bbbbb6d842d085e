#pragma once

#include "midi/MidiMap.h"

#include <vector>

namespace tolm::vorlanix
{

// The 41 jobs this product fills for controller maps, in their fixed order: MAIN 1-16 for
// the main knobs, SWITCH 1-8 for the module switches, PAD X-W for the pad axes, then the
// named roles (MIX, LEVEL, VAIVEN and VAIVÉN, the actions with their synonyms). A map
// written for several products assigns these names instead of this product's own ids.
std::vector<MidiMap::Job> namedJobs();

} // namespace tolm::vorlanix
