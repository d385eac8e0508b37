#include "platform/allocation.h"

#include <cstdlib>

namespace {

// Allocations still allowed before they start failing; -1 = no limit. Per thread: a test
// makes its own thread's allocations fail, never those of work running beside it.
thread_local int g_nAllocationsLeft = -1;

bool NextAllocationFails()
{
    if (g_nAllocationsLeft < 0)
        return false;
    if (g_nAllocationsLeft == 0)
        return true;
    --g_nAllocationsLeft;
    return false;
}

} // namespace

void* CorvinaCalloc(std::size_t count, std::size_t size)
{
    return NextAllocationFails() ? nullptr : std::calloc(count, size);
}

void* CorvinaRealloc(void* block, std::size_t size)
{
    return NextAllocationFails() ? nullptr : std::realloc(block, size);
}

void CorvinaFree(void* block)
{
    std::free(block);
}

void FailAllocationsAfter(int nSucceeding)
{
    g_nAllocationsLeft = nSucceeding < 0 ? -1 : nSucceeding;
}
