#include "platform/large_text.h"

#include <sys/mman.h>

#include <cstdint>

void ReserveLargeText(std::string& text, std::size_t nBytes)
{
    text.reserve(nBytes);
#ifdef MADV_HUGEPAGE
    // Only whole huge pages inside the block are asked for: the advice covers pages, and the
    // block's ends are shared with whatever lies beside it.
    constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
    const auto begin = reinterpret_cast<std::uintptr_t>(text.data());
    const std::uintptr_t end = begin + text.capacity();
    const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = end & ~(kHugePage - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}
