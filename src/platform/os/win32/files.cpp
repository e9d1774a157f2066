// Files on Windows: UTF-16 paths at every call, both separators understood, and a file replaced
// through a new file that is flushed to the disk and then renamed over the old one (MoveFileExW
// with write-through, one rename also under Wine, where ReplaceFileW is two renames with no file
// at the name between them). The new file is marked for deletion while it is written, so that
// one a kill leaves behind is always complete; a start that finds no file but such a one beside
// it takes it up.
#include "platform/os/files.h"

#include <windows.h>
// After windows.h, which it needs.
#include <aclapi.h>

#include <algorithm>
#include <cwctype>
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

namespace {

FileRead readFileAt(const std::wstring& path, std::size_t limit, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    Handle f;
    f.h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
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

// The security identifiers a file of this program's is owned by: the user, and the owner the
// token gives new files (for an elevated administrator, the Administrators group).
const std::vector<std::vector<BYTE>>& ownSids()
{
    static const std::vector<std::vector<BYTE>> sids = [] {
        std::vector<std::vector<BYTE>> out;
        HANDLE token = nullptr;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return out;
        for (const TOKEN_INFORMATION_CLASS what : {TokenUser, TokenOwner}) {
            DWORD size = 0;
            GetTokenInformation(token, what, nullptr, 0, &size);
            std::vector<BYTE> info(size);
            if (size == 0 || !GetTokenInformation(token, what, info.data(), size, &size)) continue;
            PSID sid = what == TokenUser ? reinterpret_cast<TOKEN_USER*>(info.data())->User.Sid
                                         : reinterpret_cast<TOKEN_OWNER*>(info.data())->Owner;
            if (!IsValidSid(sid)) continue;
            const BYTE* b = static_cast<const BYTE*>(sid);
            out.emplace_back(b, b + GetLengthSid(sid));
        }
        CloseHandle(token);
        return out;
    }();
    return sids;
}

// The security descriptor of `p` with the parts `what` asks for; empty when it cannot be read.
std::vector<BYTE> securityOf(const std::wstring& p, SECURITY_INFORMATION what)
{
    DWORD size = 0;
    GetFileSecurityW(p.c_str(), what, nullptr, 0, &size);
    std::vector<BYTE> sd(size);
    if (size == 0 || !GetFileSecurityW(p.c_str(), what, sd.data(), size, &size)) return {};
    return sd;
}

// Whether the file or folder `p` belongs to the user running the program; a link is asked about
// itself, not about what it leads to.
bool ownedByUser(const std::wstring& p)
{
    Handle f;
    f.h = CreateFileW(p.c_str(), READ_CONTROL, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (f.h == INVALID_HANDLE_VALUE) return false;
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR sd = nullptr;
    if (GetSecurityInfo(f.h, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr, &sd) !=
        ERROR_SUCCESS)
        return false;
    bool own = false;
    for (const std::vector<BYTE>& sid : ownSids())
        own = own || (owner && EqualSid(owner, const_cast<BYTE*>(sid.data())));
    LocalFree(sd);
    return own;
}

std::wstring joinPath(const std::wstring& dir, const std::wstring& name)
{
    return dir + (dir.empty() || isSep(dir.back()) ? L"" : L"\\") + name;
}

std::wstring baseName(const std::wstring& p)
{
    const std::size_t slash = p.find_last_of(L"\\/");
    return slash == std::wstring::npos ? p : p.substr(slash + 1);
}

// Whether `name` is one of the new files a replacement of `base` makes: "." base "-" and six
// letters or digits.
bool isNewFileName(const std::wstring& name, const std::wstring& base)
{
    const std::wstring stem = L"." + base + L"-";
    return name.size() == stem.size() + 6 && name.compare(0, stem.size(), stem) == 0 &&
           std::all_of(name.begin() + std::ptrdiff_t(stem.size()), name.end(),
                       [](wchar_t c) { return c < 128 && std::iswalnum(c); });
}

// Whether `name` is a backup that Wine's ReplaceFileW makes of the replaced file when it is given
// no name for one: "rf", one to four hexadecimal digits, ".tmp".
bool isWineBackupName(const std::wstring& name)
{
    if (name.size() < 7 || name.size() > 10) return false;
    if (std::towlower(name[0]) != L'r' || std::towlower(name[1]) != L'f') return false;
    const std::wstring ext = name.substr(name.size() - 4);
    if (ext != L".tmp" && ext != L".TMP") return false;
    return std::all_of(name.begin() + 2, name.end() - 4, [](wchar_t c) { return c < 128 && std::iswxdigit(c); });
}

// The plain files in `dir` (no folders, no links), each with its name and last write.
struct Entry {
    std::wstring name;
    ULONGLONG written = 0; // 100 ns since 1601
};
std::vector<Entry> plainFilesIn(const std::wstring& dir)
{
    std::vector<Entry> out;
    WIN32_FIND_DATAW fd{};
    const HANDLE find =
        FindFirstFileExW(joinPath(dir, L"*").c_str(), FindExInfoBasic, &fd, FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) return out;
    do {
        if (fd.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE))
            continue;
        out.push_back(
            {fd.cFileName, (ULONGLONG(fd.ftLastWriteTime.dwHighDateTime) << 32) | fd.ftLastWriteTime.dwLowDateTime});
    } while (FindNextFileW(find, &fd));
    FindClose(find);
    return out;
}

ULONGLONG lastWrite(const std::wstring& p)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(p.c_str(), GetFileExInfoStandard, &data)) return 0;
    return (ULONGLONG(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
}

// A start that finds no file at `path` but a complete new file of a replacement of it that a
// kill left beside it (the user's; while one is written it is marked for deletion, and no other
// program can open it) takes up the newest of them: it is read and put in the file's place. An
// empty one is a new file killed between its making and its mark, never a save.
FileRead takeUpLeftover(const std::wstring& path, std::size_t limit, std::vector<std::uint8_t>& bytes)
{
    const std::wstring dir = folderOfWide(path);
    const std::wstring base = baseName(path);
    std::vector<Entry> found = plainFilesIn(dir);
    std::erase_if(found, [&](const Entry& e) { return !isNewFileName(e.name, base); });
    std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) { return a.written > b.written; });
    for (const Entry& e : found) {
        const std::wstring leftover = joinPath(dir, e.name);
        if (!ownedByUser(leftover) || readFileAt(leftover, limit, bytes) != FileRead::Read || bytes.empty()) continue;
        // Without replacing: a file that a save put there meanwhile is newer still.
        MoveFileExW(leftover.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH);
        return FileRead::Read;
    }
    bytes.clear();
    return FileRead::Missing;
}

} // namespace

FileRead readWholeFile(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes)
{
    const std::wstring p = systemPath(path);
    const FileRead r = readFileAt(p, limit, bytes);
    return r == FileRead::Missing && !p.empty() ? takeUpLeftover(p, limit, bytes) : r;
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

// Whether Windows would start `p` as a program by its name: the types of PATHEXT and the other
// ones the shell runs, or loads into a program, without asking.
bool namesAProgram(const std::wstring& p)
{
    const std::wstring name = baseName(p);
    const std::size_t dot = name.rfind(L'.');
    if (dot == std::wstring::npos) return false;
    std::wstring ext = name.substr(dot);
    for (wchar_t& c : ext) c = wchar_t(std::towupper(c));
    std::wstring list = L".COM;.EXE;.BAT;.CMD;.VBS;.VBE;.JS;.JSE;.WSF;.WSH;.MSC;.MSI;.MSP;.PS1;.SCR;.CPL;.PIF;.LNK;"
                        L".HTA;.DLL;.SYS;.REG;.INF;";
    wchar_t env[2048];
    const DWORD n = GetEnvironmentVariableW(L"PATHEXT", env, DWORD(std::size(env)));
    if (n > 0 && n < std::size(env)) list += std::wstring(env, n) + L";";
    for (wchar_t& c : list) c = wchar_t(std::towupper(c));
    return list.find(ext + L";") != std::wstring::npos;
}

// Whether a link may lead a replacement to the file `to` (the link `link` led there): a plain
// file on a disk, the user's as the link is, no program and no file of the system, and one the
// rules accept by what it holds now.
bool linkTargetAllowed(const std::wstring& link, const std::wstring& to, const ReplaceRules& rules)
{
    const DWORD a = attributesOf(to);
    if (a == INVALID_FILE_ATTRIBUTES ||
        (a & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_SYSTEM)))
        return false;
    if (namesAProgram(to) || !ownedByUser(link) || !ownedByUser(to)) return false;
    if (!rules.linkTargetAccepted) return true;
    std::vector<std::uint8_t> current;
    return readFileAt(to, rules.linkTargetLimit, current) == FileRead::Read && rules.linkTargetAccepted(current);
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
    if (GetFileType(f.h) != FILE_TYPE_DISK) return {};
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
    return linkTargetAllowed(path, to, rules) ? to : std::wstring();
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

// What a crash or a kill left in `dir` of earlier replacements of `target` (its name `base`):
// their new files, and the backups of the old file that Wine's ReplaceFileW made (earlier
// versions of the game replaced with it) where the file is there again, no newer than it, and
// reads as one the rules accept. Only the user's, only ones older than a minute (a replacement
// running now in another instance is younger).
void removeLeftovers(const std::wstring& dir, const std::wstring& base, const std::wstring& target,
                     const ReplaceRules& rules)
{
    constexpr ULONGLONG minAge = 60ull * 10'000'000; // 100 ns units
    FILETIME nowTime{};
    GetSystemTimeAsFileTime(&nowTime);
    const ULONGLONG now = (ULONGLONG(nowTime.dwHighDateTime) << 32) | nowTime.dwLowDateTime;
    const ULONGLONG targetWritten = lastWrite(target);
    for (const Entry& e : plainFilesIn(dir)) {
        if (e.written + minAge > now) continue;
        const std::wstring p = joinPath(dir, e.name);
        if (isNewFileName(e.name, base)) {
            if (ownedByUser(p)) DeleteFileW(p.c_str());
        } else if (isWineBackupName(e.name) && rules.linkTargetAccepted && targetWritten != 0 &&
                   e.written <= targetWritten && ownedByUser(p)) {
            std::vector<std::uint8_t> current;
            if (readFileAt(p, rules.linkTargetLimit, current) == FileRead::Read && rules.linkTargetAccepted(current))
                DeleteFileW(p.c_str());
        }
    }
}

// Marks the open file `h` for deletion when its last handle closes (also when the program is
// killed), or takes the mark back. False where the file system has no such mark.
bool markForDeletion(HANDLE h, bool on)
{
    FILE_DISPOSITION_INFO info{};
    info.DeleteFile = on ? TRUE : FALSE;
    return SetFileInformationByHandle(h, FileDispositionInfo, &info, sizeof info) != 0;
}

bool replaceAt(const std::wstring& target, bool hadOld, std::span<const std::uint8_t> bytes, const ReplaceRules& rules)
{
    const FileCalls& io = currentCalls();
    const std::wstring dir = folderOfWide(target);
    const std::wstring base = baseName(target);
    const std::wstring stem = joinPath(dir, L"." + base + L"-");

    removeLeftovers(dir, base, target, rules);
    std::wstring tmp;
    HANDLE h = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
        tmp = stem + randomSuffix();
        h = io.createNew(tmp.c_str());
        if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
    }
    if (h == INVALID_HANDLE_VALUE) return false;

    // Until it is whole and on the disk, the new file goes with its handle: a kill while it is
    // written leaves nothing, so that a new file found after a kill is always a complete one.
    const bool marked = markForDeletion(h, true);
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
    ok = ok && (!marked || markForDeletion(h, false));
    ok = io.close(h) && ok;
    if (ok) {
        if (!hadOld) {
            ok = io.move(tmp.c_str(), target.c_str());
        } else if (!io.replace(target.c_str(), tmp.c_str())) {
            // A replacement that failed halfway may have left the old file gone and the new one
            // under its own name: then the new one is moved into the place. While the old file
            // is there, nothing was lost and the save has failed.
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

// The replacement over an old file: the new file takes the old one's attributes and, where the
// old one had access rights of its own (not those its folder passes on), those, and is then
// renamed over it in one step. A read-only file is not replaced.
BOOL replaceOld(const wchar_t* replaced, const wchar_t* replacement)
{
    const DWORD a = GetFileAttributesW(replaced);
    if (a == INVALID_FILE_ATTRIBUTES) return FALSE;
    if (a & FILE_ATTRIBUTE_READONLY) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    constexpr DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    SetFileAttributesW(replacement, (a & kept) ? (a & kept) : FILE_ATTRIBUTE_NORMAL);
    std::vector<BYTE> sd = securityOf(replaced, DACL_SECURITY_INFORMATION);
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    BOOL present = FALSE, defaulted = FALSE;
    PACL dacl = nullptr;
    if (!sd.empty() && GetSecurityDescriptorControl(sd.data(), &control, &revision) && (control & SE_DACL_PROTECTED) &&
        GetSecurityDescriptorDacl(sd.data(), &present, &dacl, &defaulted) && present) {
        if (SetNamedSecurityInfoW(const_cast<wchar_t*>(replacement), SE_FILE_OBJECT,
                                  DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                  dacl, nullptr) != ERROR_SUCCESS)
            return FALSE; // rather no save than one that opens the file to others
    }
    return MoveFileExW(replacement, replaced, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

} // namespace

const FileCalls& systemFileCalls()
{
    static const FileCalls calls{
        [](const wchar_t* path) {
            // DELETE: the right to mark it for deletion while it is written.
            return CreateFileW(path, GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        },
        [](HANDLE file, const void* data, DWORD size, DWORD* written) {
            return WriteFile(file, data, size, written, nullptr);
        },
        [](HANDLE file) { return FlushFileBuffers(file); },
        [](HANDLE file) { return CloseHandle(file); },
        replaceOld,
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
    return replaceAt(target, hadOld, bytes, rules);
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

namespace {

// Whether the access list `sd` grants this program's token the right to add a file.
bool accessListAllowsAdding(std::vector<BYTE>& sd)
{
    HANDLE token = nullptr, impersonation = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY | TOKEN_DUPLICATE, &token)) return false;
    const bool duplicated = DuplicateToken(token, SecurityImpersonation, &impersonation) != 0;
    CloseHandle(token);
    if (!duplicated) return false;
    GENERIC_MAPPING mapping{FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE, FILE_ALL_ACCESS};
    DWORD wanted = FILE_ADD_FILE;
    MapGenericMask(&wanted, &mapping);
    alignas(PRIVILEGE_SET) BYTE privileges[256];
    DWORD privilegesSize = sizeof privileges, granted = 0;
    BOOL allowed = FALSE;
    const BOOL checked = AccessCheck(sd.data(), impersonation, wanted, &mapping,
                                     reinterpret_cast<PRIVILEGE_SET*>(privileges), &privilegesSize, &granted, &allowed);
    CloseHandle(impersonation);
    return checked && allowed;
}

} // namespace

bool folderAllowsWriting(const std::string& dir)
{
    // Asked, never tried: a volume that is read-only says no; the folder's access list is asked
    // for the right to add a file with this program's token; and the folder is opened for that
    // right, which makes the system itself check it where the list alone does not tell (a share's
    // own rights, a file system without lists).
    const std::wstring d = systemPath(dir);
    if (d.empty() || !isFolderWide(d)) return false;
    std::wstring volume(MAX_PATH + 1, L'\0');
    DWORD flags = 0;
    if (GetVolumePathNameW(d.c_str(), volume.data(), DWORD(volume.size())) &&
        GetVolumeInformationW(volume.c_str(), nullptr, 0, nullptr, nullptr, &flags, nullptr, 0) &&
        (flags & FILE_READ_ONLY_VOLUME))
        return false;
    std::vector<BYTE> sd =
        securityOf(d, OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION);
    if (!sd.empty() && !accessListAllowsAdding(sd)) return false;
    Handle f;
    f.h = CreateFileW(d.c_str(), FILE_ADD_FILE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    return f.h != INVALID_HANDLE_VALUE;
}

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
