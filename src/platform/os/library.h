// A shared library loaded at run time, for what the program can do without.
#pragma once

namespace platform {

// The loaded library of this file name (searched where the system searches), or nullptr. It
// stays loaded for the rest of the run.
void* loadLibrary(const char* name);
// The address of `symbol` in `library`, or nullptr.
void* librarySymbol(void* library, const char* symbol);

} // namespace platform
