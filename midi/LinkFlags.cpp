#include "midi/LinkFlags.h"

#include <cmath>

namespace tolm
{

int rangeStep (float v) noexcept
{
    if (! (v > 0.0f)) // also catches NaN
        return 0;

    if (! (v < 1.0f))
        return 4095;

    // The product must stay in float: 0.3f x 4095 is exactly 1228.5 there and goes to
    // the even 1228, where the double product would round up.
    const float scaled = v * 4095.0f;
    return (int) std::nearbyint (scaled);
}

int32_t encodeLinkFlags (const LinkFlags& flags) noexcept
{
    const uint32_t mode = (uint32_t) (flags.mode < 0 ? 0 : (flags.mode > 4 ? 4 : flags.mode));
    const uint32_t word = mode
                        | (flags.invert ? 8u : 0u)
                        | (flags.pickup ? 16u : 0u)
                        | ((uint32_t) rangeStep (flags.min) << 8)
                        | ((uint32_t) rangeStep (flags.max) << 20);
    return (int32_t) word;
}

LinkFlags decodeLinkFlags (int32_t word) noexcept
{
    LinkFlags flags;

    if (word == 0)
        return flags;

    const auto bits = (uint32_t) word;
    const int mode = (int) (bits & 7u);
    flags.mode = mode > modeFourteenBit ? modeFourteenBit : mode;
    flags.invert = (bits & 8u) != 0;
    flags.pickup = (bits & 16u) != 0;
    flags.min = (float) ((bits >> 8) & 4095u) / 4095.0f;
    flags.max = (float) ((bits >> 20) & 4095u) / 4095.0f;
    return flags;
}

} // namespace tolm
