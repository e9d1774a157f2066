// The allocator and the pages of constant data on Linux (glibc's malloc, madvise).
#include "platform/os/memory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace platform {

void tuneAllocator()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

void returnFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

namespace {

struct Range {
    std::uintptr_t from, to;
};

// The read-only mappings of files in this process (the executable's constant data among them),
// as they stood at the first call.
const std::vector<Range>& readOnlyFileMappings()
{
    static const std::vector<Range> ranges = [] {
        std::vector<Range> r;
        std::ifstream maps("/proc/self/maps");
        std::string line;
        while (std::getline(maps, line)) {
            std::istringstream in(line);
            std::string span, perms, offset, device, inode, path;
            in >> span >> perms >> offset >> device >> inode >> path;
            const auto dash = span.find('-');
            if (perms != "r--p" || path.empty() || path[0] != '/' || dash == std::string::npos) continue;
            r.push_back({std::uintptr_t(std::stoull(span.substr(0, dash), nullptr, 16)),
                         std::uintptr_t(std::stoull(span.substr(dash + 1), nullptr, 16))});
        }
        return r;
    }();
    return ranges;
}

} // namespace

void releaseConstantPages(std::span<const std::uint8_t> data)
{
    static const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(data.data()) + page - 1) / page * page;
    const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(data.data()) + data.size()) / page * page;
    if (to <= from) return;
    // Only bytes that lie in a read-only file mapping come back unchanged from the file: bytes
    // anywhere else (a table built at run time) would be lost, so they stay.
    for (const Range& r : readOnlyFileMappings())
        if (from >= r.from && to <= r.to) {
            madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
            return;
        }
}

} // namespace platform
