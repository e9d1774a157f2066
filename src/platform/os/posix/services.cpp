// Desktop services on Linux: the single-instance guard and the reader of the version record
// that the build puts into the executable.
//
// The guard is a lock file and a socket in the user's runtime folder ($XDG_RUNTIME_DIR): a
// path socket reaches across network namespaces (sandboxes that share no network), the folder
// is the user's alone, and the lock dies with its process, so a crashed instance leaves nothing
// that blocks the next start. Without a usable runtime folder it is an abstract socket (which
// also vanishes with its process, but lives in one network namespace). The lock file names the
// socket: whatever the user's own programs leave at its usual path (a folder, a file), the first
// instance listens at another and a second finds it there. The lock itself is only ever a
// regular file of the user's, opened without following a link or waiting on a pipe; anything
// else at its name is moved aside. Requests are served side by side,
// each within a deadline, so a client that never finishes holds nobody up.
#include "platform/os/services.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {

constexpr std::size_t maxRequest = 4096;
constexpr int answerTimeoutMs = 2000;
constexpr int requestDeadlineMs = 2000; // a client's whole request, from its connection on
constexpr std::size_t maxClients = 32;  // served at once; later ones wait in the backlog
constexpr char answerOk[] = "ok";

std::string hashOf(const std::string& text)
{
    std::uint64_t h = 1469598103934665603ull; // FNV-1a
    for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    std::string hex(16, '0');
    for (int i = 0; i < 16; ++i) hex[std::size_t(i)] = "0123456789abcdef"[(h >> (60 - 4 * i)) & 0xF];
    return hex;
}

// The abstract socket address of a name for this user: per user like a session-local name.
// Names too long for a socket address are replaced by a hash of them.
sockaddr_un addressOf(const std::string& uniqueName, socklen_t& length)
{
    std::string name = "kalotta-" + std::to_string(getuid()) + "-";
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::size_t room = sizeof(addr.sun_path) - 1; // the leading NUL marks it abstract
    name += name.size() + uniqueName.size() <= room ? uniqueName : hashOf(uniqueName);
    std::memcpy(addr.sun_path + 1, name.data(), name.size());
    length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return addr;
}

// The socket address of a path.
sockaddr_un addressOfPath(const std::string& path, socklen_t& length)
{
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.data(), path.size());
    length = socklen_t(offsetof(sockaddr_un, sun_path) + path.size() + 1);
    return addr;
}

// The runtime folder, when it is an absolute path to a folder of this user that nobody else
// may enter, and short enough for the socket paths in it; none otherwise.
std::string runtimeFolder()
{
    const char* d = std::getenv("XDG_RUNTIME_DIR");
    if (!d || d[0] != '/') return {};
    struct stat st {};
    if (stat(d, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077) != 0) return {};
    const std::string dir(d);
    constexpr std::size_t stem = 1 + 8 + 16 + 5; // "/kalotta-" hash ".sock"
    if (dir.size() + stem >= sizeof(sockaddr_un::sun_path)) return {};
    return dir;
}

bool waitReadable(int fd, int timeoutMs)
{
    pollfd p{fd, POLLIN, 0};
    for (;;) {
        const int r = poll(&p, 1, timeoutMs);
        if (r >= 0) return r > 0;
        if (errno != EINTR) return false;
    }
}

bool writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            pollfd p{fd, POLLOUT, 0};
            if (poll(&p, 1, answerTimeoutMs) <= 0) return false;
            continue;
        }
        if (n <= 0) return false;
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

// Reads until the peer closes its side, at most `limit` bytes, giving up after `timeoutMs`
// without data. False on a timeout or an error.
bool readAll(int fd, std::string& out, std::size_t limit, int timeoutMs)
{
    char buf[512];
    for (;;) {
        if (!waitReadable(fd, timeoutMs)) return false;
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        out.append(buf, std::size_t(n));
        if (out.size() > limit) return false;
    }
}

std::int64_t nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * std::int64_t{1000} + t.tv_nsec / 1000000;
}

bool isSocket(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

// The file name the lock file gives for the socket, if it is one of this guard's names.
std::string socketNameIn(int lockFd, const std::string& stemName)
{
    char buf[256];
    const ssize_t n = pread(lockFd, buf, sizeof buf - 1, 0);
    if (n <= 0) return {};
    std::string name(buf, std::size_t(n));
    if (const auto end = name.find('\n'); end != std::string::npos) name.resize(end);
    if (!name.starts_with(stemName) || !name.ends_with(".sock") || name.find('/') != std::string::npos) return {};
    return name;
}

// The file at `path` opened as `flags` say, only when it is a regular file of this user: never
// through a link, never waiting (a named pipe would hold an open for as long as nobody opens
// its other end), and nothing else is even opened (a device may act on an open). -1 otherwise,
// with errno EEXIST when something else is there.
int openOwnFile(const std::string& path, int flags)
{
    const auto own = [](const struct stat& st) { return S_ISREG(st.st_mode) && st.st_uid == geteuid(); };
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0 && !own(st)) {
        errno = EEXIST;
        return -1;
    }
    const int fd = open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
    if (fd < 0) {
        if (errno == ELOOP || errno == EISDIR || errno == ENXIO) errno = EEXIST; // put there meanwhile
        return -1;
    }
    // What was opened, not what was looked at: it may have been swapped in between.
    if (fstat(fd, &st) != 0 || !own(st)) {
        close(fd);
        errno = EEXIST;
        return -1;
    }
    return fd;
}

// The guard's lock file at `path`, made where it is missing. Whatever else the user's own
// programs left at its name (a named pipe, a link, a folder, a device, a file of another user)
// is moved aside, under a name of its own beside it, as a new one is never made at the
// socket's usual path when that is taken; then the lock file is made anew.
int openLockFile(const std::string& path)
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int fd = openOwnFile(path, O_RDWR | O_CREAT);
        if (fd >= 0 || errno != EEXIST) return fd;
        const std::string aside = path + "-aside-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
        if (rename(path.c_str(), aside.c_str()) != 0 && errno != ENOENT) return -1;
    }
    return -1;
}

// A request being read: served once the client has closed its side, dropped at its deadline.
struct Client {
    int fd = -1;
    std::string request;
    std::int64_t deadline = 0;
};

} // namespace

struct SingleInstance::Impl {
    std::string name;
    std::string folder;     // the runtime folder, when the guard is there
    std::string stemName;   // the file names' common start in it
    std::string socketPath; // the guard in the runtime folder; empty: the abstract socket
    std::string lockPath;   // its lock beside it
    int lockFd = -1;
    int listenFd = -1;
    int stopPipe[2] = {-1, -1};
    std::thread listener;
    std::mutex mutex;
    std::function<void(std::string)> handler;

    ~Impl()
    {
        if (listener.joinable()) {
            const char c = 0;
            (void)!write(stopPipe[1], &c, 1);
            listener.join();
        }
        // The socket goes while the lock is still held, so it never removes a successor's.
        if (listenFd >= 0 && lockFd >= 0) unlink(socketPath.c_str());
        for (int fd : {listenFd, stopPipe[0], stopPipe[1], lockFd})
            if (fd >= 0) close(fd);
    }

    // Whether some instance holds the lock of the runtime folder's guard; `socket` is then
    // where it said it listens (its usual path until it has said so).
    bool held(std::string& socket) const
    {
        // Something else at its name holds no lock: a named pipe put there would hold this
        // open for ever.
        const int fd = openOwnFile(lockPath, O_RDONLY);
        if (fd < 0) return false;
        const bool free = flock(fd, LOCK_SH | LOCK_NB) == 0;
        const std::string named = socketNameIn(fd, stemName);
        socket = folder + "/" + (named.empty() ? stemName + ".sock" : named);
        close(fd);
        return !free;
    }

    // As the holder of the lock: listens at the usual path, or where that is taken by
    // something that is no socket (left there by another program), at one of its own beside
    // it; the lock file names it for later starts.
    void listenInFolder()
    {
        // A socket of an earlier holder is dead: the lock says so.
        const std::string earlier = socketNameIn(lockFd, stemName);
        if (!earlier.empty() && isSocket(folder + "/" + earlier)) unlink((folder + "/" + earlier).c_str());
        const std::string usual = folder + "/" + stemName + ".sock";
        if (isSocket(usual)) unlink(usual.c_str());
        for (int attempt = 0; attempt < 8 && listenFd < 0; ++attempt) {
            const std::string fileName =
                stemName +
                (attempt == 0 ? std::string() : "-" + std::to_string(getpid()) + "-" + std::to_string(attempt)) +
                ".sock";
            socketPath = folder + "/" + fileName;
            if (attempt > 0 && isSocket(socketPath)) unlink(socketPath.c_str());
            listenFd = listenHere();
            if (listenFd < 0) continue;
            const std::string line = fileName + "\n";
            if (ftruncate(lockFd, 0) != 0 || pwrite(lockFd, line.data(), line.size(), 0) != ssize_t(line.size())) {
                // Unnamed, only the usual path is found.
                if (attempt > 0) {
                    close(listenFd);
                    listenFd = -1;
                    unlink(socketPath.c_str());
                }
            }
        }
        if (listenFd < 0) socketPath = usual; // still the first; later starts cannot reach it
    }

    sockaddr_un address(socklen_t& length) const
    {
        return socketPath.empty() ? addressOf(name, length) : addressOfPath(socketPath, length);
    }

    // A socket listening at this guard's address, or -1 with errno saying why.
    int listenHere() const
    {
        // Non-blocking: the listener takes what is waiting and goes back to its poll.
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) return -1;
        socklen_t len = 0;
        const sockaddr_un addr = address(len);
        if (bind(fd, reinterpret_cast<const sockaddr*>(&addr), len) == 0 && listen(fd, 8) == 0) return fd;
        const int err = errno;
        close(fd);
        errno = err;
        return -1;
    }

    void answer(const std::string& caption, int client)
    {
        std::function<void(std::string)> h;
        {
            std::lock_guard lock(mutex);
            h = handler;
        }
        if (h) h(caption);
        // The answer fits the empty socket buffer; a client that is gone misses it.
        (void)!send(client, answerOk, sizeof answerOk - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    }

    // Takes the waiting connections of our own user (another user's program could connect too).
    void acceptClients(std::vector<Client>& clients)
    {
        while (clients.size() < maxClients) {
            const int fd = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd < 0) return;
            ucred cred{};
            socklen_t len = sizeof cred;
            if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != getuid()) {
                close(fd);
                continue;
            }
            clients.push_back({fd, {}, nowMs() + requestDeadlineMs});
        }
    }

    // Reads what the client sent; true when it is done with (served, or dropped).
    bool readClient(Client& c)
    {
        char buf[512];
        for (;;) {
            const ssize_t n = recv(c.fd, buf, sizeof buf, 0);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return errno != EAGAIN;
            if (n == 0) {
                answer(c.request, c.fd);
                return true;
            }
            c.request.append(buf, std::size_t(n));
            if (c.request.size() > maxRequest) return true;
        }
    }

    void run()
    {
        std::vector<Client> clients;
        std::vector<pollfd> p;
        for (;;) {
            const bool room = clients.size() < maxClients;
            p.assign({{stopPipe[0], POLLIN, 0}, {room ? listenFd : -1, POLLIN, 0}});
            std::int64_t next = -1;
            for (const Client& c : clients) {
                p.push_back({c.fd, POLLIN, 0});
                if (next < 0 || c.deadline < next) next = c.deadline;
            }
            const int timeout = next < 0 ? -1 : int(std::max<std::int64_t>(0, next - nowMs()));
            if (poll(p.data(), p.size(), timeout) < 0 && errno != EINTR) break;
            if (p[0].revents) break;
            const std::int64_t now = nowMs();
            std::vector<Client> still;
            for (std::size_t i = 0; i < clients.size(); ++i) {
                Client& c = clients[i];
                const bool done = (p[i + 2].revents != 0 && readClient(c)) || now >= c.deadline;
                if (done)
                    close(c.fd);
                else
                    still.push_back(std::move(c));
            }
            clients = std::move(still);
            if (p[1].revents & POLLIN) acceptClients(clients);
        }
        for (const Client& c : clients) close(c.fd);
    }
};

SingleInstance::SingleInstance(const std::string& uniqueName) : impl_(std::make_unique<Impl>())
{
    impl_->name = uniqueName;
    if (const std::string dir = runtimeFolder(); !dir.empty()) {
        impl_->folder = dir;
        impl_->stemName = "kalotta-" + hashOf(uniqueName);
        impl_->lockPath = dir + "/" + impl_->stemName + ".lock";
        const int lock = openLockFile(impl_->lockPath);
        if (lock >= 0) {
            impl_->socketPath = dir + "/" + impl_->stemName + ".sock";
            if (flock(lock, LOCK_EX | LOCK_NB) == 0) {
                impl_->lockFd = lock;
                result_ = Result::First;
                impl_->listenInFolder();
                return;
            }
            const int err = errno;
            close(lock);
            if (err == EWOULDBLOCK) {
                result_ = Result::AlreadyRunning;
                return;
            }
            impl_->socketPath.clear();
        }
    }
    impl_->listenFd = impl_->listenHere();
    if (impl_->listenFd >= 0) {
        result_ = Result::First;
        return;
    }
    // The name is taken by a running instance; any other failure: it runs as if it were the first.
    result_ = errno == EADDRINUSE ? Result::AlreadyRunning : Result::Failed;
}

SingleInstance::~SingleInstance() = default;

void SingleInstance::onRaiseRequest(std::function<void(std::string caption)> handler)
{
    {
        std::lock_guard lock(impl_->mutex);
        impl_->handler = std::move(handler);
    }
    // Requests that came before are waiting in the socket's backlog and are served now.
    if (result_ != Result::First || impl_->listener.joinable()) return;
    if (pipe2(impl_->stopPipe, O_CLOEXEC) != 0) return;
    impl_->listener = std::thread([impl = impl_.get()] { impl->run(); });
}

bool SingleInstance::askFirstToRaise(const std::string& caption)
{
    // The first instance takes its lock a moment before its socket listens and names it; a
    // backlog full of other clients empties within their deadline.
    constexpr int attempts = 40, pauseMs = 50;
    for (int i = 0; i < attempts; ++i) {
        if (!impl_->socketPath.empty() && !impl_->held(impl_->socketPath)) return false;
        socklen_t len = 0;
        const sockaddr_un addr = impl_->address(len);
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) return false;
        if (connect(fd, reinterpret_cast<const sockaddr*>(&addr), len) != 0) {
            const int err = errno;
            close(fd);
            const bool later = err == EAGAIN || (!impl_->socketPath.empty() && (err == ENOENT || err == ECONNREFUSED));
            if (!later) return false;
            poll(nullptr, 0, pauseMs);
            continue;
        }
        std::string answer;
        const bool ok = writeAll(fd, caption.data(), caption.size()) && shutdown(fd, SHUT_WR) == 0 &&
                        readAll(fd, answer, 16, answerTimeoutMs) && answer == answerOk;
        close(fd);
        return ok;
    }
    return false;
}

namespace {

// The record as the build writes it: magic, four little-endian 16-bit numbers (major, minor,
// patch, build), a little-endian 32-bit check value = (sum of the 16 bytes before) ^ mask.
// The check value sets the real record apart from other copies of the magic in the file,
// such as this reader's own constant.
constexpr std::array<char, 8> versionMagic = {'K', 'A', 'L', 'V', 'E', 'R', 'S', '1'};
constexpr std::size_t versionHeader = 20;
constexpr std::uint32_t versionMask = 0x5A5A5A5Au;

std::uint16_t le16(const unsigned char* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
std::uint32_t le32(const unsigned char* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

std::optional<FileVersion> recordAt(const unsigned char* p)
{
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < 16; ++i) sum += p[i];
    if ((sum ^ versionMask) != le32(p + 16)) return std::nullopt;
    return FileVersion{le16(p + 8), le16(p + 10), le16(p + 12), le16(p + 14)};
}

} // namespace

std::optional<FileVersion> readFileVersion(const std::string& path)
{
    // The file is mapped and searched in place: the record lies megabytes into the
    // executable, and reading that much through a buffer took milliseconds of the start.
    // Pages of a mapping that is let go again leave nothing resident behind.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < off_t(versionHeader)) {
        close(fd);
        return std::nullopt;
    }
    const std::size_t size = std::size_t(st.st_size);
    void* const map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (map == MAP_FAILED) return std::nullopt;
    const auto* const begin = static_cast<const unsigned char*>(map);
    const unsigned char* const end = begin + size;
    std::optional<FileVersion> found;
    for (const unsigned char* p = begin;; ++p) {
        p = static_cast<const unsigned char*>(
            memmem(p, std::size_t(end - p), versionMagic.data(), versionMagic.size()));
        if (p == nullptr || std::size_t(end - p) < versionHeader) break;
        if ((found = recordAt(p))) break;
    }
    munmap(map, size);
    return found;
}

bool systemHasOwnDesktop() { return false; }

bool systemIsBrowser() { return false; }

std::optional<Size> systemScreenSize() { return std::nullopt; }
std::optional<Size> systemWorkArea() { return std::nullopt; }

} // namespace platform
