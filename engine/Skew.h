#pragma once

#include "engine/ParamTable.h"

namespace tolm::vorlanix
{

// The skew exponent of a row: ln 0.5 / ln ((centre - min) / (max - min)) for a real row
// whose centre lies strictly inside its range (so the centre sits at mid-travel), else 1.
// One-sided: there is no mirror image around the centre.
float skewOf (const ParamSpec& spec);

// The normalised position 0..1 of a value: ((v - min) / (max - min))^skew, the value
// clamped to the range first. The host parameters, the LFOs, VAIVÉN and RANDOM work in it.
float positionOf (const ParamSpec& spec, float value);

// The value at a normalised position (clamped to 0..1); the inverse of positionOf.
float valueAtPosition (const ParamSpec& spec, float position);

} // namespace tolm::vorlanix
