// Opening a document with the program Windows has for its type (the shell's "open"), on a
// thread of its own: the shell may take its time (a handler that starts slowly, a share that
// does not answer), and the window goes on meanwhile. A failure it reports is handed on.
#include <objbase.h>
#include <shellapi.h>
#include <windows.h>

#include <thread>

#include "platform/os/services.h"
#include "platform/os/win32/wide.h"

namespace platform {

namespace {

// Whether `file` is a file on a disk that this program may read (a folder, a pipe or a device
// is never handed on).
bool readableDiskFile(const std::wstring& file)
{
    const DWORD a = GetFileAttributesW(file.c_str());
    if (a == INVALID_FILE_ATTRIBUTES || (a & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))) return false;
    const HANDLE h = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    const bool disk = GetFileType(h) == FILE_TYPE_DISK;
    CloseHandle(h);
    return disk;
}

} // namespace

bool openWithDesktop(const std::string& path, std::function<void()> failed)
{
    if (path.empty()) return false;
    std::wstring file = widen(path);
    for (wchar_t& c : file)
        if (c == L'/') c = L'\\';
    if (!readableDiskFile(file)) return false;
    try {
        std::thread([file = std::move(file), failed = std::move(failed)] {
            // Some handlers are shell extensions that need COM on the calling thread; the call
            // waits for them (SEE_MASK_NOASYNC), since the thread ends after it. The shell shows
            // no message of its own: the game tells the player.
            const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
            SHELLEXECUTEINFOW info{};
            info.cbSize = sizeof info;
            info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
            info.lpVerb = L"open";
            info.lpFile = file.c_str();
            info.nShow = SW_SHOWNORMAL;
            const bool opened = ShellExecuteExW(&info) != 0;
            if (SUCCEEDED(com)) CoUninitialize();
            if (!opened && failed) failed();
        }).detach();
    } catch (const std::system_error&) {
        return false; // no thread to be had
    }
    return true;
}

} // namespace platform
