/*
 * Picks a label from a constant table after clamping the shape to 0..9; the pointer refers to a
 * string literal, so callers never free it.
 */
#include "engine/ShapeNames.h"

#include <algorithm>

namespace tolm::vorlanix
{

const char* getShapeShort (int shape) noexcept
{
    static constexpr const char* names[10] = { "HO", "PT", "BL", "ST", "NK", "A", "E", "I", "O", "U" };
    return names[std::clamp (shape, 0, 9)];
}

const char* getGlassShapeShort (int shape) noexcept
{
    static constexpr const char* names[10] = { "LP", "BP", "HP", "NO", "PK", "A", "E", "I", "O", "U" };
    return names[std::clamp (shape, 0, 9)];
}

} // namespace tolm::vorlanix
