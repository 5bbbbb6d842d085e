#pragma once

#include "engine/ParamTable.h"

#include <algorithm>
#include <cmath>

namespace tolm::vorlanix
{

// A row's value as the engine reads it: clamped into the row's range, and the row's
// default when it is not a number, so no odd value reaches a filter or an index.
inline float rowValue (const ParamValues& values, int row) noexcept
{
    const auto& spec = getParamSpec (row);
    const float v = values[(std::size_t) row];
    if (std::isnan (v))
        return spec.defaultValue;
    return std::clamp (v, spec.minValue, spec.maxValue);
}

// A switch row: on at 0.5 or more.
inline bool rowOn (const ParamValues& values, int row) noexcept
{
    return rowValue (values, row) >= 0.5f;
}

// An int or choice row as a whole number inside its range.
inline int rowWhole (const ParamValues& values, int row) noexcept
{
    return (int) std::lround (rowValue (values, row));
}

} // namespace tolm::vorlanix
