#include "processor/LfoMotion.h"

#include "engine/Lfo.h"
#include "engine/Rows.h"
#include "engine/Skew.h"

#include <algorithm>
#include <cmath>

namespace tolm::vorlanix
{
namespace
{
    // A choice or whole-number value as an index, truncated and clamped.
    int indexOf (float value, int highest) noexcept
    {
        if (! std::isfinite (value))
            return 0;
        return std::clamp ((int) std::clamp (value, -1.0f, (float) highest + 1.0f), 0, highest);
    }
} // namespace

bool anyLfoOn (const ParamValues& values) noexcept
{
    for (int k = 1; k <= 3; ++k)
        if (values[(size_t) rows::lfo (k, 0)] >= 0.5f)
            return true;
    return false;
}

LfoMotion LfoMotion::at (const ParamValues& values, double clock, int numerator) noexcept
{
    LfoMotion m;
    for (int k = 1; k <= 3; ++k)
    {
        const int rate = indexOf (values[(size_t) rows::lfo (k, 2)], 11);
        const double phase = clock / getLfoRateBeats (rate, numerator);
        const float value = lfoValue (indexOf (values[(size_t) rows::lfo (k, 1)], 6), phase, lfoSeed (k));
        m.values[k - 1] = value;

        if (values[(size_t) rows::lfo (k, 0)] < 0.5f)
            continue;

        const int row = kLfoTargets[(size_t) indexOf (values[(size_t) rows::lfo (k, 3)], 23)].row;
        const float offset = value * 0.5f * values[(size_t) rows::lfo (k, 4)];

        int slot = 0;
        while (slot < m.numRows && m.rows[slot] != row)
            ++slot;
        if (slot == m.numRows)
        {
            m.rows[slot] = row;
            m.offsets[slot] = 0.0f;
            ++m.numRows;
        }
        m.offsets[slot] += offset;
    }
    return m;
}

void LfoMotion::apply (const ParamValues& base, ParamValues& out) const noexcept
{
    for (int i = 0; i < numRows; ++i)
    {
        if (offsets[i] == 0.0f || ! std::isfinite (offsets[i]))
            continue;

        const int row = rows[i];
        const auto& spec = getParamSpec (row);
        const float position = std::clamp (positionOf (spec, base[(size_t) row]) + offsets[i], 0.0f, 1.0f);
        float value = valueAtPosition (spec, position);
        if (spec.kind != kindReal)
            value = std::round (value);
        out[(size_t) row] = value;
    }
}

} // namespace tolm::vorlanix
