// The system calls that saving the settings file is made of. The game uses the system's own;
// tests put their own in place to make any single step fail or to slow it down.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace flow {

struct SettingsIo {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void* data, std::size_t size);
    int (*fchmod)(int fd, mode_t mode);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
};

// The calls of the system.
const SettingsIo& systemSettingsIo();
// Every save from now on uses `io` (copied), until resetSettingsIo().
void setSettingsIo(const SettingsIo& io);
void resetSettingsIo();

} // namespace flow
