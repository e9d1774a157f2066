// Opening a document with the program Windows has for its type (the shell's "open").
#include <objbase.h>
#include <shellapi.h>
#include <windows.h>

#include "platform/os/services.h"
#include "platform/os/win32/wide.h"

namespace platform {

// The shell answers at once; there is no later verdict to report through `failed`.
bool openWithDesktop(const std::string& path, std::function<void()> /*failed*/)
{
    if (path.empty()) return false;
    std::wstring file = widen(path);
    for (wchar_t& c : file)
        if (c == L'/') c = L'\\';
    const DWORD a = GetFileAttributesW(file.c_str());
    if (a == INVALID_FILE_ATTRIBUTES || (a & FILE_ATTRIBUTE_DIRECTORY)) return false;
    // Some handlers are shell extensions that need COM on the calling thread, also after the
    // call returns: it stays for the thread's life. A thread that has it already keeps its own.
    static const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    (void)com;
    const HINSTANCE r = ShellExecuteW(nullptr, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // Values up to 32 are errors, among them "no program for this type".
    return reinterpret_cast<INT_PTR>(r) > 32;
}

} // namespace platform
