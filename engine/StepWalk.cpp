/*
 * Turns a step number into a lane's step index. Forward, backward, pendulum and random depend on
 * their arguments alone, so a jump of the clock does not disturb them. Drunk instead moves a
 * position the caller keeps, so its result depends on earlier calls and every extra call shifts
 * the walk.
 */
#include "engine/StepWalk.h"

#include <algorithm>

namespace tolm::vorlanix
{
namespace
{
    constexpr std::uint64_t golden = 0x9E3779B97F4A7C15ull;

    // Per-lane salts, so lanes of equal length draw independently.
    constexpr std::uint64_t randomSalt[4] = { 0x1E963ABCC199C3DBull, 0xDDEE8229DE7EA994ull,
                                              0x9D46C996FB638F4Dull, 0x5C9F110418487506ull };
    constexpr std::uint64_t drunkSalt[4] = { 0x3C5014ABAFB85E41ull, 0xFBA85C18CC9D43FAull,
                                             0xBB00A385E98229B3ull, 0x7A58EAF306670F6Cull };
} // namespace

float stepHash (std::uint64_t x) noexcept
{
    std::uint64_t z = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // Shifting by 40 leaves 24 bits, which a float holds exactly, so the result stays below 1.
    return (float) (std::uint32_t) (z >> 40) * (1.0f / 16777216.0f);
}

float stepHash (std::int64_t m, std::uint64_t salt) noexcept
{
    // The unsigned cast makes overflow wrap by definition, for negative m too.
    return stepHash (((std::uint64_t) m * golden) ^ salt);
}

std::int64_t wrap (std::int64_t x, std::int64_t n) noexcept
{
    const std::int64_t r = x % n;
    return r < 0 ? r + n : r;
}

int walkLane (int direction, std::int64_t m, std::int64_t q, int length, int lane, int& drunk) noexcept
{
    const int len = std::clamp (length, 1, 64);
    const int l = std::clamp (lane, 0, 3);

    switch (std::clamp (direction, 0, 4))
    {
        case directionBackward:
            return len - 1 - (int) wrap (q, len);

        case directionPendulum:
        {
            // One step would make the period below zero, and wrap cannot divide by that.
            if (len < 2)
                return 0;
            // The period leaves out repeated ends: length 4 gives period 6 and steps 0 1 2 3 2 1.
            const int r = (int) wrap (q, 2 * len - 2);
            return r < len ? r : 2 * len - 2 - r;
        }

        case directionRandom:
        {
            const float u = stepHash (q, randomSalt[l]);
            return std::clamp ((int) ((float) len * u), 0, len - 1);
        }

        case directionDrunk:
        {
            const float u = stepHash (m, drunkSalt[l]);
            drunk = (int) wrap ((std::int64_t) drunk + (u >= 0.5f ? 1 : -1), len);
            return drunk;
        }

        default:
            return (int) wrap (q, len);
    }
}

} // namespace tolm::vorlanix
