// The heap and the pages of constant data on Windows.
#include "platform/os/memory.h"

#include <windows.h>

namespace platform {

// The Windows heap serves large blocks from allocations of their own and gives them back when
// they are freed: nothing to tune.
void tuneAllocator() {}

void returnFreedMemory() { HeapCompact(GetProcessHeap(), 0); }

void releaseConstantPages(std::span<const std::uint8_t> data)
{
    static const std::uintptr_t page = [] {
        SYSTEM_INFO si{};
        GetSystemInfo(&si);
        return std::uintptr_t(si.dwPageSize);
    }();
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(data.data()) + page - 1) / page * page;
    const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(data.data()) + data.size()) / page * page;
    if (to <= from) return;
    // Only read-only pages of the executable's image come back unchanged from the file.
    MEMORY_BASIC_INFORMATION mbi{};
    if (VirtualQuery(reinterpret_cast<const void*>(from), &mbi, sizeof mbi) != sizeof mbi) return;
    const auto regionEnd = reinterpret_cast<std::uintptr_t>(mbi.BaseAddress) + mbi.RegionSize;
    if (mbi.State != MEM_COMMIT || mbi.Type != MEM_IMAGE || mbi.Protect != PAGE_READONLY || to > regionEnd) return;
    // Unlocking pages that are not locked takes them out of the working set (the call then
    // reports that they were not locked).
    VirtualUnlock(reinterpret_cast<void*>(from), to - from);
}

} // namespace platform
