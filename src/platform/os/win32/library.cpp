// Libraries loaded at run time on Windows: from the system's own folder only, never from the
// executable's or the working folder, where a planted file of the same name would be taken.
#include "platform/os/library.h"

#include <windows.h>

#include "platform/os/win32/wide.h"

namespace platform {

void* loadLibrary(const char* name)
{
    return reinterpret_cast<void*>(LoadLibraryExW(widen(name).c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
}

void* librarySymbol(void* library, const char* symbol)
{
    return library ? reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), symbol)) : nullptr;
}

} // namespace platform
