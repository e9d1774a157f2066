// The page loads no libraries at run time: whatever it uses is linked in.
#include "platform/os/library.h"

namespace platform {

void* loadLibrary(const char*) { return nullptr; }

void* librarySymbol(void*, const char*) { return nullptr; }

} // namespace platform
