#pragma once

#include <cstdint>

namespace tolm::vorlanix
{

enum Direction : int
{
    directionForward = 0,
    directionBackward,
    directionPendulum,
    directionRandom,
    directionDrunk
};

// The top 24 bits of the SplitMix64 finaliser of x, as a float in [0, 1). Stateless, so a
// bar plays the same way every time the clock passes it.
float stepHash (std::uint64_t x) noexcept;

// The hash of step number m (two's complement) mixed with a constant.
float stepHash (std::int64_t m, std::uint64_t salt) noexcept;

// x mod n in 0..n-1 for any sign of x (n > 0). C++'s % keeps the sign of x, which would
// send a walk before the song's start, or a DRUNK step down from 0, to a negative step.
std::int64_t wrap (std::int64_t x, std::int64_t n) noexcept;

// The step (0..length-1) of lane `lane` (0..3) at step number m for a DIRECTION (clamped
// to 0..4). q is m plus PEDAL's SHIFT; DRUNK walks from `drunk`, the lane's own walk
// position, which it moves, and ignores SHIFT.
int walkLane (int direction, std::int64_t m, std::int64_t q, int length, int lane, int& drunk) noexcept;

// Salts of PEDAL's CHANCE and JITTER draws.
constexpr std::uint64_t kChanceSalt = 0x3D2C7579833387B6ull;
constexpr std::uint64_t kJitterSalt = 0xFACBFB4AF9221A85ull;

} // namespace tolm::vorlanix
