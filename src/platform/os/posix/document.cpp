// xdg-open started directly (posix_spawn, the path as one argument, no shell to misread it).
// The opener may stay alive as long as the viewer it started, and may report its failure only
// then: it is watched on a thread of its own, never by the caller.
#include "platform/os/services.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace platform {

namespace {

// Whether `path` is a regular file this process may read; a pipe or a device is not opened
// to find out.
bool readableRegularFile(const std::string& path)
{
    struct stat st {};
    if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // Non-blocking, and compared again after the open: a file swapped for a pipe in between
    // must not hold the caller.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat opened {};
    const bool same = fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
    close(fd);
    return same;
}

} // namespace

bool openWithDesktop(const std::string& path, std::function<void()> failed)
{
    if (!readableRegularFile(path)) return false;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Its own session, so that a viewer it leaves behind is not tied to our terminal.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);

    char opener[] = "xdg-open";
    std::string arg = path;
    char* argv[] = {opener, arg.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, opener, &actions, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;

    std::thread([pid, failed = std::move(failed)] {
        int status = 0;
        pid_t r;
        while ((r = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
        }
        if (r != pid) return; // reaped elsewhere: nothing to tell
        if ((!WIFEXITED(status) || WEXITSTATUS(status) != 0) && failed) failed();
    }).detach();
    return true;
}

} // namespace platform
