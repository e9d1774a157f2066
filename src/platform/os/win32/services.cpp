// Desktop services on Windows: the single-instance mutex in the session's own namespace, the
// running instance's window found by its caption, the executable's VERSIONINFO resource, and
// the primary screen from the system.
#include "platform/os/services.h"

#include <windows.h>

#include <vector>

#include "platform/os/win32/wide.h"

namespace platform {

struct SingleInstance::Impl {
    HANDLE mutex = nullptr;
    ~Impl()
    {
        if (mutex) CloseHandle(mutex);
    }
};

SingleInstance::SingleInstance(const std::string& uniqueName) : impl_(std::make_unique<Impl>())
{
    // "Local\": the namespace of this desktop session, so that every session runs its own game.
    impl_->mutex = CreateMutexW(nullptr, FALSE, widen("Local\\" + uniqueName).c_str());
    const DWORD err = GetLastError();
    if (!impl_->mutex) {
        result_ = Result::Failed; // runs as the first
    } else {
        // The handle stays open also for a second instance, until it ends.
        result_ = err == ERROR_ALREADY_EXISTS ? Result::AlreadyRunning : Result::First;
    }
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::askFirstToRaise(const std::string& caption)
{
    // The first instance sets its caption once its main window is built; a start right after it
    // waits that moment. One that shows no such window (its start-up error window) is left alone.
    const std::wstring wanted = widen(caption);
    constexpr int attempts = 20, pauseMs = 50;
    HWND nf = nullptr;
    for (int i = 0; i < attempts && !nf; ++i) {
        nf = FindWindowW(nullptr, wanted.c_str());
        if (!nf) Sleep(pauseMs);
    }
    if (!nf) return false;
    if (IsIconic(nf)) ShowWindow(nf, SW_RESTORE);
    SetForegroundWindow(nf);
    return true;
}

// The second instance raises the first's window itself (above): no request ever comes.
void SingleInstance::onRaiseRequest(std::function<void(std::string caption)>) {}

std::optional<FileVersion> readFileVersion(const std::string& path)
{
    const std::wstring file = widen(path);
    DWORD unused = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &unused);
    if (size == 0) return std::nullopt;
    std::vector<unsigned char> info(size);
    if (!GetFileVersionInfoW(file.c_str(), 0, size, info.data())) return std::nullopt;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) || !fixed ||
        length < sizeof(VS_FIXEDFILEINFO) || fixed->dwSignature != 0xFEEF04BD)
        return std::nullopt;
    return FileVersion{int(HIWORD(fixed->dwFileVersionMS)), int(LOWORD(fixed->dwFileVersionMS)),
                       int(HIWORD(fixed->dwFileVersionLS)), int(LOWORD(fixed->dwFileVersionLS))};
}

bool systemHasOwnDesktop() { return true; }

bool systemIsBrowser() { return false; }

std::optional<Size> systemScreenSize()
{
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    if (w <= 0 || h <= 0) return std::nullopt;
    return Size{w, h};
}

std::optional<Size> systemWorkArea()
{
    RECT r{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0) || r.right <= r.left || r.bottom <= r.top)
        return std::nullopt;
    return Size{int(r.right - r.left), int(r.bottom - r.top)};
}

} // namespace platform
