#pragma once

#include "engine/ParamTable.h"

class TolmVorlanixProcessor;

namespace tolm::vorlanix::ui
{

// What VAIVÉN's KEEP turns into the knobs: the blend the ferry (on the line) or the puck
// (on the square) is heard at, row by row in real units, with VAIVÉN, TIDE, the ferry's
// POSITION and PAD X and PAD Y at 0. Rows that blend take the weighted normalised values
// of the shores around it, rows that switch take the nearer shore (on the square the
// heaviest corner, a tie to the earlier one), the others keep the knobs; shore A and
// empty shores stand for the knobs. Message thread.
ParamValues keptBlend (const TolmVorlanixProcessor& processor);

} // namespace tolm::vorlanix::ui
