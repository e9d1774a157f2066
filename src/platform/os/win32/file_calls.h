// The Win32 calls that replacing a file is made of (see replaceFileSafely). The program uses the
// system's own; tests put their own in place to make any single step fail.
#pragma once

#include <windows.h>

namespace platform {

struct FileCalls {
    // CreateFileW for the new file beside the old one (written and marked for deletion only,
    // shared with nobody, made new).
    HANDLE (*createNew)(const wchar_t* path);
    BOOL (*write)(HANDLE file, const void* data, DWORD size, DWORD* written);
    BOOL (*flush)(HANDLE file);
    BOOL (*close)(HANDLE file);
    // The new file takes the old one's attributes and access rights of its own, and its place in
    // one rename (MoveFileExW with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH).
    BOOL (*replace)(const wchar_t* replaced, const wchar_t* replacement);
    // MoveFileExW with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH: where there is no old file.
    BOOL (*move)(const wchar_t* from, const wchar_t* to);
};

// The calls of the system.
const FileCalls& systemFileCalls();
// Every replacement from now on uses `calls` (copied), until resetFileCalls().
void setFileCalls(const FileCalls& calls);
void resetFileCalls();

} // namespace platform
