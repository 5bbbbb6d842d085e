#pragma once

#include <cstdint>

// The drawing's random generator: the 48-bit linear congruential generator of POSIX
// drand48 (state <- state 0x5DEECE66D + 11, modulo 2^48), on a state the caller keeps, so
// a scene's flashes and stutters, and a paint's sparks, follow from their seed alone.
namespace tolm::anima
{

// Steps the state and returns bits 16..47 of the new state.
std::uint32_t drawBits (std::uint64_t& state) noexcept;

// Steps the state and returns its bits 16..47 over 2^32, held to at most 0.99999988 (the
// largest float below 1 that a draw may give).
float draw (std::uint64_t& state) noexcept;

} // namespace tolm::anima
