#pragma once

#include "pad/Engine.h"

namespace tolm::pad
{

// The set-up the processor gives its pad engine: the eligible table rows' parameters
// found in `state` by id (in row order), their group namer, the twelve factory
// templates, the user's templates file, RANDOM allowed and the axis prefix "pad".
Engine::Setup standardSetup (juce::AudioProcessorValueTreeState& state);

} // namespace tolm::pad
