#pragma once

#include "engine/ParamTable.h"
#include "engine/Rows.h"
#include "processor/Roll.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <utility>

namespace tolm::test
{

// Values anywhere in each row's range, whole numbers where the row has them, so a row a
// roll leaves alone is told apart from one that happens to sit at its default.
inline tolm::vorlanix::ParamValues scatteredValues (juce::int64 seed)
{
    juce::Random random (seed);
    tolm::vorlanix::ParamValues v {};
    for (int i = 0; i < tolm::vorlanix::kNumParams; ++i)
    {
        const auto& p = tolm::vorlanix::getParamSpec (i);
        const float x = p.minValue + (p.maxValue - p.minValue) * random.nextFloat();
        v[(size_t) i] = p.kind == tolm::vorlanix::kindReal ? x : std::round (x);
    }
    return v;
}

// Every row at its minimum, or every row at its maximum.
inline tolm::vorlanix::ParamValues extremeValues (bool top)
{
    tolm::vorlanix::ParamValues v {};
    for (int i = 0; i < tolm::vorlanix::kNumParams; ++i)
    {
        const auto& p = tolm::vorlanix::getParamSpec (i);
        v[(size_t) i] = top ? p.maxValue : p.minValue;
    }
    return v;
}

// The part ids whose bits are set in `mask`, bit n standing for kRollParts[n].
inline juce::StringArray partsOf (int mask)
{
    juce::StringArray parts;
    for (size_t n = 0; n < tolm::vorlanix::kRollParts.size(); ++n)
        if ((mask & (1 << n)) != 0)
            parts.add (tolm::vorlanix::kRollParts[n]);
    return parts;
}

inline juce::StringArray everyPart() { return partsOf ((1 << tolm::vorlanix::kRollParts.size()) - 1); }

// JUCE's own skewed range for a row, as an oracle for knob positions independent of ours.
inline juce::NormalisableRange<float> knobRangeOf (int row)
{
    const auto& p = tolm::vorlanix::getParamSpec (row);
    juce::NormalisableRange<float> r (p.minValue, p.maxValue);
    if (p.kind == tolm::vorlanix::kindReal && p.minValue < p.centre && p.centre < p.maxValue)
        r.setSkewForCentre (p.centre);
    return r;
}

inline bool isStepped (int row) { return tolm::vorlanix::getParamSpec (row).kind != tolm::vorlanix::kindReal; }

// A roll drawn and blended in one go, as the processor will run it.
struct RolledValues
{
    tolm::vorlanix::RollRecord record;
    tolm::vorlanix::ParamValues out {};
};

inline RolledValues rollOnce (const tolm::vorlanix::ParamValues& current, const juce::StringArray& parts,
                              float amount, juce::int64 seed)
{
    juce::Random generator (seed);
    RolledValues r;
    r.record = tolm::vorlanix::drawRoll (current, parts, amount, generator);
    r.out = tolm::vorlanix::blendRoll (r.record, current, amount);
    return r;
}

} // namespace tolm::test
