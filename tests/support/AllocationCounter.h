#pragma once

namespace tolm::test
{

// Counts the heap allocations this thread makes while the guard lives (a counting
// operator new is linked into the test executable).
class AllocationGuard
{
public:
    AllocationGuard() noexcept;
    ~AllocationGuard();

    int count() const noexcept { return allocations; }

private:
    int allocations = 0;
    int* previous = nullptr;
};

} // namespace tolm::test
