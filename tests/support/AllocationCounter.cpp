/*
 * Replaces the global operator new and delete so that heap allocations can be counted per thread.
 * The new operators go through two helpers that raise the int counter points at; a living
 * AllocationGuard aims it at its own field, and without one it is null and nothing is counted.
 */
#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace
{
    thread_local int* counter = nullptr;

    void* allocate (std::size_t size)
    {
        if (counter != nullptr)
            ++*counter;
        // malloc (0) may return null, which would look like a failure, so an empty request takes
        // one byte.
        if (void* p = std::malloc (size == 0 ? 1 : size))
            return p;
        throw std::bad_alloc();
    }

    void* allocateAligned (std::size_t size, std::align_val_t alignment)
    {
        if (counter != nullptr)
            ++*counter;
        const auto a = static_cast<std::size_t> (alignment);
        // Rounds up to a multiple of the alignment for aligned_alloc: 100 bytes at 64 become 163 /
        // 64 * 64 = 128.
        const std::size_t rounded = (size + a - 1) / a * a;
        if (void* p = std::aligned_alloc (a, rounded == 0 ? a : rounded))
            return p;
        throw std::bad_alloc();
    }
} // namespace

namespace tolm::test
{
// Guards nest: the inner one takes over the counting and its allocations don't reach the outer.
// They must end in reverse order.
AllocationGuard::AllocationGuard() noexcept : previous (counter) { counter = &allocations; }
AllocationGuard::~AllocationGuard() { counter = previous; }
} // namespace tolm::test

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void* operator new (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }

// Both malloc and aligned_alloc memory goes back through free, so size and alignment can be
// ignored.
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
