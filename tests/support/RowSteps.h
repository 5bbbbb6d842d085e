#pragma once

#include "engine/ParamTable.h"

namespace tolm::test
{

// The steps between a host parameter's lowest and highest value: 1 for a bool, the span of
// an int, the choices less one; 0 for a real row and for the pad axes past the table.
inline int stepsOf (int index)
{
    if (! juce::isPositiveAndBelow (index, vorlanix::kNumParams))
        return 0;
    const auto& spec = vorlanix::getParamSpec (index);
    switch (spec.kind)
    {
        case vorlanix::kindBool: return 1;
        case vorlanix::kindInt: return (int) (spec.maxValue - spec.minValue);
        case vorlanix::kindChoice: return spec.choices.size() - 1;
        default: return 0;
    }
}

} // namespace tolm::test
