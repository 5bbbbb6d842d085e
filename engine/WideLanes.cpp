/*
 * Joins a processor check made at load with a switch that may change at any time; both must be
 * true for wide lanes.
 */
#include "engine/WideLanes.h"

#include <atomic>

namespace tolm::vorlanix
{
namespace
{
    const bool available = [] {
#if TOLM_WIDE_LANES
        __builtin_cpu_init();
        return __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma");
#else
        return false;
#endif
    }();

    std::atomic<bool> wanted { true };
} // namespace

bool wideLanesAvailable() noexcept
{
    return available;
}

bool wideLanesInUse() noexcept
{
    return available && wanted.load (std::memory_order_relaxed);
}

void useWideLanes (bool use) noexcept
{
    // Relaxed order is enough because the flag publishes no other data.
    wanted.store (use, std::memory_order_relaxed);
}

} // namespace tolm::vorlanix
