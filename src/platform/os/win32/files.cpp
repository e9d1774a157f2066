// Files on Windows: UTF-16 paths at every call, both separators understood, and a file replaced
// through a new file that is flushed to the disk and then put in the old one's place
// (ReplaceFileW, which keeps the old file's attributes and access rights; MoveFileExW with
// write-through where there is no old file).
#include "platform/os/files.h"

#include <windows.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/os/win32/file_calls.h"
#include "platform/os/win32/wide.h"

namespace platform {

bool isPathSeparator(char c) { return c == '\\' || c == '/'; }

namespace {

bool isSep(wchar_t c) { return c == L'\\' || c == L'/'; }

// The length of the part of `p` that is its root: "C:\", "\\server\share\", "\" or nothing.
std::size_t rootLength(std::wstring_view p)
{
    if (p.size() >= 3 && p[1] == L':' && isSep(p[2])) return 3;
    if (p.size() >= 2 && isSep(p[0]) && isSep(p[1])) {
        std::size_t i = 2, parts = 0;
        while (i < p.size() && parts < 2) {
            while (i < p.size() && !isSep(p[i])) ++i;
            ++parts;
            if (i < p.size()) ++i;
        }
        return i;
    }
    if (!p.empty() && isSep(p[0])) return 1;
    return 0;
}

std::wstring folderOfWide(const std::wstring& p)
{
    const std::size_t slash = p.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return L".";
    if (slash + 1 <= rootLength(p)) return p.substr(0, slash + 1); // the root keeps its separator
    return p.substr(0, slash);
}

// Windows takes '/' in most calls, but not in every form of path; the program's own paths
// always reach it with '\'.
std::wstring systemPath(const std::string& path)
{
    std::wstring w = widen(path);
    for (wchar_t& c : w)
        if (c == L'/') c = L'\\';
    return w;
}

DWORD attributesOf(const std::wstring& p) { return GetFileAttributesW(p.c_str()); }

bool isFolderWide(const std::wstring& p)
{
    const DWORD a = attributesOf(p);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

struct Handle {
    HANDLE h = INVALID_HANDLE_VALUE;
    ~Handle()
    {
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
};

} // namespace

std::string folderOf(const std::string& path) { return narrow(folderOfWide(widen(path))); }

bool isAbsolutePath(const std::string& path)
{
    const std::wstring w = widen(path);
    return (w.size() >= 3 && w[1] == L':' && isSep(w[2])) || (w.size() >= 2 && isSep(w[0]) && isSep(w[1]));
}

FileRead readWholeFile(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    Handle f;
    f.h = CreateFileW(systemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f.h == INVALID_HANDLE_VALUE) {
        // A folder in the way gives "access denied": like any other failure to look, it may
        // hide a file we cannot see.
        const DWORD err = GetLastError();
        return err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND ? FileRead::Missing : FileRead::Unreadable;
    }
    // Only a file on a disk: a console, a pipe or a device is neither read nor replaced.
    if (GetFileType(f.h) != FILE_TYPE_DISK) return FileRead::Unreadable;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(f.h, &size) || size.QuadPart < 0) return FileRead::Unreadable;
    if (std::uint64_t(size.QuadPart) > limit) return FileRead::TooLarge;
    bytes.resize(std::size_t(size.QuadPart) + 1);
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > limit) break;
            bytes.resize(limit + 1);
        }
        DWORD n = 0;
        if (!ReadFile(f.h, bytes.data() + got, DWORD(bytes.size() - got), &n, nullptr)) {
            bytes.clear();
            return FileRead::Unreadable;
        }
        if (n == 0) break;
        got += n;
    }
    if (got > limit) {
        bytes.clear();
        return FileRead::TooLarge;
    }
    bytes.resize(got);
    return FileRead::Read;
}

namespace {

FileCalls& currentCalls()
{
    static FileCalls calls = systemFileCalls();
    return calls;
}

// Makes the missing folders of `dir` (each takes the access rights its parent passes on).
// A file in the way makes this fail.
bool makeFolders(const std::wstring& dir)
{
    if (isFolderWide(dir)) return true;
    std::size_t pos = rootLength(dir);
    while (pos <= dir.size()) {
        std::size_t next = dir.find_first_of(L"\\/", pos);
        if (next == std::wstring::npos) next = dir.size();
        const std::wstring prefix = dir.substr(0, next);
        pos = next + 1;
        if (prefix.empty() || isSep(prefix.back()) || isFolderWide(prefix)) continue;
        if (attributesOf(prefix) != INVALID_FILE_ATTRIBUTES) return false; // a file
        if (!CreateDirectoryW(prefix.c_str(), nullptr) &&
            !(GetLastError() == ERROR_ALREADY_EXISTS && isFolderWide(prefix)))
            return false;
    }
    return isFolderWide(dir);
}

// The file a replacement replaces: `path` itself, or for a symbolic link the file it leads to,
// which must exist. Empty when there is none to replace; `hadOld` says whether one is there.
std::wstring fileToReplace(const std::wstring& path, bool& hadOld, const ReplaceRules& rules)
{
    hadOld = false;
    const DWORD a = attributesOf(path);
    if (a == INVALID_FILE_ATTRIBUTES) {
        const DWORD err = GetLastError();
        if (err != ERROR_FILE_NOT_FOUND && err != ERROR_PATH_NOT_FOUND) return {};
        if (!rules.makeFolders) return isFolderWide(folderOfWide(path)) ? path : std::wstring();
        return makeFolders(folderOfWide(path)) ? path : std::wstring();
    }
    if (a & FILE_ATTRIBUTE_DIRECTORY) return {};
    hadOld = true;
    if (!(a & FILE_ATTRIBUTE_REPARSE_POINT)) return path;
    Handle f;
    f.h = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (f.h == INVALID_HANDLE_VALUE) return {}; // a link to nothing
    std::wstring to(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n =
            GetFinalPathNameByHandleW(f.h, to.data(), DWORD(to.size()), FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (n == 0) return {};
        if (n < to.size()) {
            to.resize(n);
            break;
        }
        to.resize(n + 1);
    }
    if (to.rfind(L"\\\\?\\UNC\\", 0) == 0)
        to = L"\\\\" + to.substr(8);
    else if (to.rfind(L"\\\\?\\", 0) == 0)
        to = to.substr(4);
    const DWORD ta = attributesOf(to);
    if (ta == INVALID_FILE_ATTRIBUTES || (ta & FILE_ATTRIBUTE_DIRECTORY)) return {};
    if (rules.linkTargetAccepted) {
        // The file a link leads to is replaced only when it holds what the rules accept.
        std::vector<std::uint8_t> current;
        if (readWholeFile(narrow(to), rules.linkTargetLimit, current) != FileRead::Read ||
            !rules.linkTargetAccepted(current))
            return {};
    }
    return to;
}

std::wstring randomSuffix()
{
    static constexpr wchar_t chars[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937_64 gen{(std::uint64_t(std::random_device{}()) << 32) ^ std::random_device{}() ^
                               std::uint64_t(GetCurrentProcessId()) ^ GetTickCount64()};
    std::wstring s(6, L'x');
    for (wchar_t& c : s) c = chars[gen() % (sizeof chars / sizeof chars[0] - 1)];
    return s;
}

bool replaceAt(const std::wstring& target, bool hadOld, std::span<const std::uint8_t> bytes)
{
    const FileCalls& io = currentCalls();
    const std::wstring dir = folderOfWide(target);
    const std::size_t slash = target.find_last_of(L"\\/");
    const std::wstring base = slash == std::wstring::npos ? target : target.substr(slash + 1);
    const std::wstring stem = dir + (isSep(dir.back()) ? L"" : L"\\") + L"." + base + L"-";

    std::wstring tmp;
    HANDLE h = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
        tmp = stem + randomSuffix();
        h = io.createNew(tmp.c_str());
        if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
    }
    if (h == INVALID_HANDLE_VALUE) return false;

    bool ok = true;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        const DWORD chunk = DWORD(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        DWORD n = 0;
        if (!io.write(h, bytes.data() + done, chunk, &n) || n == 0) {
            ok = false;
            break;
        }
        done += n;
    }
    ok = ok && io.flush(h); // a full disk may only show here
    ok = io.close(h) && ok;
    if (ok) {
        if (!hadOld) {
            ok = io.move(tmp.c_str(), target.c_str());
        } else if (!io.replace(target.c_str(), tmp.c_str())) {
            // Without a backup name a failed replacement can leave the old file gone and the new
            // one under its own name: then the new one is moved into the place. While the old
            // file is there, nothing was lost and the save has failed.
            ok = attributesOf(target) == INVALID_FILE_ATTRIBUTES && io.move(tmp.c_str(), target.c_str());
            if (!ok && attributesOf(target) == INVALID_FILE_ATTRIBUTES)
                return false; // the new file stays: all there is
        }
    }
    if (!ok) {
        DeleteFileW(tmp.c_str());
        return false;
    }
    return true;
}

} // namespace

const FileCalls& systemFileCalls()
{
    static const FileCalls calls{
        [](const wchar_t* path) {
            return CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        },
        [](HANDLE file, const void* data, DWORD size, DWORD* written) {
            return WriteFile(file, data, size, written, nullptr);
        },
        [](HANDLE file) { return FlushFileBuffers(file); },
        [](HANDLE file) { return CloseHandle(file); },
        [](const wchar_t* replaced, const wchar_t* replacement) {
            return ReplaceFileW(replaced, replacement, nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
        },
        [](const wchar_t* from, const wchar_t* to) {
            return MoveFileExW(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        },
    };
    return calls;
}

void setFileCalls(const FileCalls& calls) { currentCalls() = calls; }
void resetFileCalls() { currentCalls() = systemFileCalls(); }

bool replaceFileSafely(const std::string& path, std::span<const std::uint8_t> bytes, const ReplaceRules& rules)
{
    if (path.empty()) return false;
    bool hadOld = false;
    const std::wstring target = fileToReplace(systemPath(path), hadOld, rules);
    if (target.empty()) return false;
    return replaceAt(target, hadOld, bytes);
}

bool folderWritable(const std::string& dir)
{
    const std::wstring d = systemPath(dir);
    if (d.empty() || !isFolderWide(d)) return false;
    // A new file of its own name, made exclusively and gone again when it is closed.
    const std::wstring stem = d + (isSep(d.back()) ? L"" : L"\\") + L".probe-";
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::wstring probe = stem + randomSuffix();
        const HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            CloseHandle(h);
            DeleteFileW(probe.c_str());
            return true;
        }
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) return false;
    }
    return false;
}

// Windows decides by access lists that only an attempt answers truly; a folder that takes a
// new file now is taken as one that allows it.
bool folderAllowsWriting(const std::string& dir) { return folderWritable(dir); }

bool pathExists(const std::string& path)
{
    return !path.empty() && attributesOf(systemPath(path)) != INVALID_FILE_ATTRIBUTES;
}

bool isPlainFile(const std::string& path)
{
    if (path.empty()) return false;
    const DWORD a = attributesOf(systemPath(path));
    return a != INVALID_FILE_ATTRIBUTES && !(a & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

} // namespace platform
