#pragma once

#include <cstdint>

namespace tolm::descifre
{

// The 48-bit linear congruential generator the deciphering draws from (the one
// juce::Random uses), written out so the draws are fixed by the seed alone.
class Generator
{
public:
    explicit Generator (std::int64_t seed) noexcept : state ((std::uint64_t) seed & mask) {}

    // Bits 16 to 47 of the next state.
    std::uint32_t next() noexcept
    {
        state = (state * 0x5deece66dULL + 11) & mask;
        return (std::uint32_t) (state >> 16);
    }

    // A fraction in 0 .. 1 (1 excluded).
    double fraction() noexcept           { return next() / 4294967296.0; }

    // An index below n.
    int index (int n) noexcept           { return (int) (((std::uint64_t) next() * (std::uint64_t) n) >> 32); }

private:
    static constexpr std::uint64_t mask = (1ULL << 48) - 1;
    std::uint64_t state;
};

} // namespace tolm::descifre
