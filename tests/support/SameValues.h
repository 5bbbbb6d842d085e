#pragma once

#include "engine/ParamTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tolm::test
{

// Whether two sets of the 336 values agree row by row, within what a trip through the
// parameters' normalised range loses; the first row that differs is named.
inline ::testing::AssertionResult sameValues (const vorlanix::ParamValues& actual, const vorlanix::ParamValues& expected)
{
    for (int i = 0; i < vorlanix::kNumParams; ++i)
    {
        const float a = actual[(size_t) i], e = expected[(size_t) i];
        if (std::abs (a - e) > 1.0e-5f * std::max (1.0f, std::abs (e)))
            return ::testing::AssertionFailure() << "row " << i << " is " << a << ", expected " << e;
    }
    return ::testing::AssertionSuccess();
}

} // namespace tolm::test
