// The program's memory and the system: how the allocator serves large blocks, handing freed
// memory back, and letting go of pages of constant data that were read once.
#pragma once

#include <cstdint>
#include <span>

namespace platform {

// Called once at the start: window-sized pictures (snapshots, covers) come and go; served from
// mappings of their own they go back to the system when freed, instead of staying in the heap.
void tuneAllocator();

// Hands memory the program has freed back to the system: the allocator keeps freed blocks
// for reuse, and a window's pictures that went with it would otherwise stay resident.
void returnFreedMemory();

// Lets the system drop the whole pages of `data` from memory when they are constant data of
// the executable, which come back unchanged from the file if they are ever read again; any
// other memory is left as it is.
void releaseConstantPages(std::span<const std::uint8_t> data);

} // namespace platform
