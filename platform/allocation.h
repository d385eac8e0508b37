#pragma once
// The heap calls of CCharz and the other classes that own raw blocks. They are the
// standard library's calloc, realloc and free; tests can make them fail on purpose to
// check the error paths.

#include <cstddef>

void* CorvinaCalloc(std::size_t count, std::size_t size);
void* CorvinaRealloc(void* block, std::size_t size);
void CorvinaFree(void* block);

// Lets the next nSucceeding allocations (calloc or realloc) of the calling thread succeed
// and every one after them fail, until the next call; -1 lets all succeed again.
void FailAllocationsAfter(int nSucceeding);

// Keeps allocations failing for as long as it lives: the test helper around the switch.
class AllocationFailureScope {
public:
    explicit AllocationFailureScope(int nSucceeding = 0) { FailAllocationsAfter(nSucceeding); }
    ~AllocationFailureScope() { FailAllocationsAfter(-1); }
    AllocationFailureScope(const AllocationFailureScope&) = delete;
    AllocationFailureScope& operator=(const AllocationFailureScope&) = delete;
};
