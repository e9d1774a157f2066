// Files on POSIX systems: reading without ever waiting on a pipe, and replacing a file through a
// new file that is synced and renamed over the old one (and the folder synced after it).
#include "platform/os/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <random>
#include <string_view>
#include <vector>

#include "platform/os/posix/file_calls.h"

namespace platform {

namespace {

struct Fd {
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0) ::close(fd);
    }
};

} // namespace

FileRead readWholeFile(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    // Opened without waiting (a named pipe would block for ever), then only a plain file is read.
    Fd f;
    f.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (f.fd < 0) {
        // Any other failure to look means there may be a file we cannot see.
        return errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Unreadable;
    }
    struct stat st {};
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) return FileRead::Unreadable;
    if (std::uintmax_t(st.st_size) > limit) return FileRead::TooLarge;
    // Read to the end, but never beyond the limit, so that a file that grew meanwhile is still
    // caught by its size.
    bytes.resize(std::size_t(st.st_size) + 1);
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > limit) break;
            bytes.resize(limit + 1);
        }
        const ssize_t n = ::read(f.fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            bytes.clear();
            return FileRead::Unreadable;
        }
        if (n == 0) break;
        got += std::size_t(n);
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

bool isFolder(const std::string& p)
{
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes the missing folders of `dir`, as private as a configuration folder should be, but never
// one at the place a dangling link names: a link in the way makes this fail.
bool makeFolders(const std::string& dir)
{
    if (isFolder(dir)) return true;
    std::size_t pos = dir.front() == '/' ? 1 : 0;
    while (pos <= dir.size()) {
        std::size_t next = dir.find('/', pos);
        if (next == std::string::npos) next = dir.size();
        const std::string prefix = dir.substr(0, next);
        pos = next + 1;
        if (prefix.empty() || prefix.back() == '/' || isFolder(prefix)) continue;
        struct stat lst {};
        if (::lstat(prefix.c_str(), &lst) == 0) return false; // a file, or a link to nothing
        if (::mkdir(prefix.c_str(), 0700) != 0 && !(errno == EEXIST && isFolder(prefix))) return false;
    }
    return isFolder(dir);
}

// Whether a link may lead a replacement to the file `p` (lstat gave `st`): the user's own
// regular file that its rights let the user write, no program and no setuid or setgid file, and
// one the rules accept by what it holds now (root's rights would let it write any). A link
// planted by someone else, or one that leads to someone else's file, would make the game write
// where its user did not ask it to (as root: anywhere).
bool linkTargetAllowed(const std::string& p, const struct stat& st, const ReplaceRules& rules)
{
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & (S_ISUID | S_ISGID | 0111)) != 0 ||
        (st.st_mode & S_IWUSR) == 0)
        return false;
    if (!rules.linkTargetAccepted) return true;
    std::vector<std::uint8_t> current;
    return readWholeFile(p, rules.linkTargetLimit, current) == FileRead::Read && rules.linkTargetAccepted(current);
}

// The file a replacement replaces: `path` itself, or for a symbolic link the file at the end of
// its chain, every link of which is the user's own, and which must be there already (a link
// that leads nowhere never makes a file). Empty when there is none to replace.
std::string fileToReplace(const std::string& path, const ReplaceRules& rules)
{
    std::string p = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0) {
            if (errno != ENOENT || hops > 0) return {};
            if (rules.makeFolders) return makeFolders(folderOf(p)) ? p : std::string();
            return isFolder(folderOf(p)) ? p : std::string();
        }
        if (!S_ISLNK(st.st_mode)) {
            if (hops > 0) return linkTargetAllowed(p, st, rules) ? p : std::string();
            return S_ISREG(st.st_mode) ? p : std::string();
        }
        if (st.st_uid != ::geteuid()) return {};
        std::string to(std::size_t(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(p.c_str(), to.data(), to.size());
        if (n <= 0 || std::size_t(n) >= to.size()) return {};
        to.resize(std::size_t(n));
        p = to.front() == '/' ? to : folderOf(p) + "/" + to;
    }
    return {}; // a loop of links
}

std::string randomSuffix()
{
    static constexpr char chars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937_64 gen{(std::uint64_t(std::random_device{}()) << 32) ^ std::random_device{}() ^
                               std::uint64_t(::getpid())};
    std::string s(6, 'x');
    for (char& c : s) c = chars[gen() % (sizeof chars - 1)];
    return s;
}

// New files of earlier replacements of `base` in `dir` that a crash or a kill left between
// their making and their rename: only names of this pattern, only regular files of this user,
// only ones older than a minute (a replacement running now in another instance is younger).
void removeLeftovers(const std::string& dir, const std::string& base)
{
    constexpr time_t minAgeSeconds = 60;
    const std::string stem = "." + base + "-";
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    const time_t now = ::time(nullptr);
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name(e->d_name);
        if (name.size() != stem.size() + 6 || !name.starts_with(stem)) continue;
        const std::string_view tail = name.substr(stem.size());
        if (!std::all_of(tail.begin(), tail.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
            continue;
        struct stat st {};
        if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || now - st.st_mtime < minAgeSeconds) continue;
        ::unlinkat(::dirfd(d), e->d_name, 0);
    }
    ::closedir(d);
}

// Writes `bytes` to a new file beside `target` and renames it over `target`. The new file is
// created exclusively under a name of its own (never through a link, never onto anything that is
// there already), synced before the rename, and the folder is synced after it.
bool replaceAt(const std::string& target, std::span<const std::uint8_t> bytes)
{
    const FileCalls& io = currentCalls();
    const std::string dir = folderOf(target);
    const std::size_t slash = target.rfind('/');
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);

    // The old file's permissions stay; a new file gets what the umask leaves of 0666.
    struct stat old {};
    const bool hadOld = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);

    removeLeftovers(dir, base);
    std::string tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tmp = dir + "/." + base + "-" + randomSuffix();
        fd = io.open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;

    bool ok = !hadOld || io.fchmod(fd, old.st_mode & 07777) == 0;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = io.write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        done += std::size_t(n);
    }
    ok = ok && io.fsync(fd) == 0; // a full disk may only show here (delayed allocation)
    ok = io.close(fd) == 0 && ok;
    ok = ok && io.rename(tmp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // The new file is in place; syncing the folder makes the rename itself last. Where the
    // folder cannot be synced the file has still been replaced whole.
    const int dfd = io.open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (dfd >= 0) {
        io.fsync(dfd);
        io.close(dfd);
    }
    return true;
}

} // namespace

const FileCalls& systemFileCalls()
{
    static const FileCalls calls{
        [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
        [](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); },
        [](int fd, mode_t mode) { return ::fchmod(fd, mode); },
        [](int fd) { return ::fsync(fd); },
        [](int fd) { return ::close(fd); },
        [](const char* from, const char* to) { return ::rename(from, to); },
    };
    return calls;
}

void setFileCalls(const FileCalls& calls) { currentCalls() = calls; }
void resetFileCalls() { currentCalls() = systemFileCalls(); }

bool replaceFileSafely(const std::string& path, std::span<const std::uint8_t> bytes, const ReplaceRules& rules)
{
    if (path.empty()) return false;
    const std::string target = fileToReplace(path, rules);
    if (target.empty()) return false;
    return replaceAt(target, bytes);
}

bool folderWritable(const std::string& dir)
{
    if (dir.empty() || !isFolder(dir)) return false;
    // A new file of its own name, made exclusively: whatever else lies in the folder (a file or
    // a link someone placed under a guessed name) is neither followed nor truncated, and cannot
    // decide the answer. A name that happens to be taken is tried again with another.
    const std::string stem = dir + (dir.back() == '/' ? "" : "/") + ".probe-";
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::string probe = stem + randomSuffix();
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(probe.c_str());
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

bool folderAllowsWriting(const std::string& dir)
{
    // The rights of the effective user, as creating a file would check them; a read-only file
    // system says so too.
    return !dir.empty() && isFolder(dir) && ::faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool pathExists(const std::string& path)
{
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

bool isPlainFile(const std::string& path)
{
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace platform
