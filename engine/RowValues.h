#pragma once

#include "engine/Lanes.h"
#include "engine/ParamTable.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tolm::vorlanix
{

namespace detail
{
    // The range and the default of every row, as rowValue reads them on every slice.
    struct RowRange
    {
        float minValue, maxValue, defaultValue;
    };

    inline const std::array<RowRange, kNumParams>& rowRanges() noexcept
    {
        static const std::array<RowRange, kNumParams> ranges = [] {
            std::array<RowRange, kNumParams> r {};
            for (int i = 0; i < kNumParams; ++i)
            {
                const auto& spec = getParamSpec (i);
                r[(std::size_t) i] = { spec.minValue, spec.maxValue, spec.defaultValue };
            }
            return r;
        }();
        return ranges;
    }
} // namespace detail

// A row's value as the engine reads it: clamped into the row's range, and the row's
// default when it is not a number, so no odd value reaches a filter or an index.
inline float rowValue (const ParamValues& values, int row) noexcept
{
    const auto& range = detail::rowRanges()[(std::size_t) row];
    const float v = values[(std::size_t) row];
    if (std::isnan (v))
        return range.defaultValue;
    return std::clamp (v, range.minValue, range.maxValue);
}

// A switch row: on at 0.5 or more.
inline bool rowOn (const ParamValues& values, int row) noexcept
{
    return rowValue (values, row) >= 0.5f;
}

// An int or choice row as a whole number inside its range, rounded as std::lround rounds
// (halves away from zero), inline rather than through a call into the library.
inline int rowWhole (const ParamValues& values, int row) noexcept
{
    return (int) leftOf (roundOf (lanesOf (rowValue (values, row))));
}

} // namespace tolm::vorlanix
