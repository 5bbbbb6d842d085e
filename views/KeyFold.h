#pragma once

#include <cstdint>
#include <cstring>

namespace tolm::vorlanix::ui
{

// Folds values into a key by their bits (FNV-1a over 32-bit words): a view keeps the key
// of what it last painted and repaints when the key of what it would paint now differs.
struct KeyFold
{
    std::uint64_t h = 1469598103934665603ull;

    void operator() (std::uint32_t word) noexcept
    {
        h = (h ^ word) * 1099511628211ull;
    }
    void operator() (std::uint64_t word) noexcept
    {
        (*this) ((std::uint32_t) word);
        (*this) ((std::uint32_t) (word >> 32));
    }
    void operator() (float value) noexcept
    {
        std::uint32_t bits;
        std::memcpy (&bits, &value, sizeof bits);
        (*this) (bits);
    }
    void operator() (int value) noexcept { (*this) ((std::uint32_t) value); }
    void operator() (bool value) noexcept { (*this) ((std::uint32_t) (value ? 1 : 0)); }
};

} // namespace tolm::vorlanix::ui
