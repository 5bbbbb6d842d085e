#pragma once

#include "engine/ParamTable.h"

#include <array>
#include <optional>

namespace tolm::vaiven
{

// One VAIVÉN shore: a label and a whole set of values in real units, table order.
struct Shore
{
    juce::String name;
    tolm::vorlanix::ParamValues values {};
};

// The eight shore slots A..H. Slot 0 (A) stands for the knobs and is never stored;
// an empty slot that a route or the square needs stands for the knobs too.
constexpr int kNumShores = 8;
using Shores = std::array<std::optional<Shore>, kNumShores>;

} // namespace tolm::vaiven
