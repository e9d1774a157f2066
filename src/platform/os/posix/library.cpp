// Libraries loaded at run time on POSIX systems.
#include "platform/os/library.h"

#include <dlfcn.h>

namespace platform {

void* loadLibrary(const char* name) { return dlopen(name, RTLD_NOW | RTLD_LOCAL); }

void* librarySymbol(void* library, const char* symbol) { return library ? dlsym(library, symbol) : nullptr; }

} // namespace platform
