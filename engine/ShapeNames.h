#pragma once

namespace tolm::vorlanix
{

// Two-letter labels of a SHAPE value (clamped to 0..9): TORVE "HO" "PT" "BL" "ST" "NK",
// GLASS "LP" "BP" "HP" "NO" "PK", then the vowels "A" "E" "I" "O" "U" for both.
const char* getShapeShort (int shape) noexcept;
const char* getGlassShapeShort (int shape) noexcept;

} // namespace tolm::vorlanix
