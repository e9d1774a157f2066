// The page's memory is one growing heap that the browser never takes pages back from: nothing
// to tune or hand back.
#include "platform/os/memory.h"

namespace platform {

void tuneAllocator() {}

void returnFreedMemory() {}

void releaseConstantPages(std::span<const std::uint8_t>) {}

} // namespace platform
