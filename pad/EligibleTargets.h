#pragma once

#include <vector>

namespace tolm::pad
{

// The table rows the pad may move, in ascending row order: every real row except the
// lane steps, the VAIVÉN, TEMPO and MIX LOCK rows, and of the LFO rows only the three
// depths. With the program's table that is 33 rows.
const std::vector<int>& eligibleTargetRows();

} // namespace tolm::pad
