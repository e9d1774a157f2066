// The system calls that replacing a file is made of (see replaceFileSafely). The program uses
// the system's own; tests put their own in place to make any single step fail or to slow it down.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace platform {

struct FileCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void* data, std::size_t size);
    int (*fchmod)(int fd, mode_t mode);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
};

// The calls of the system.
const FileCalls& systemFileCalls();
// Every replacement from now on uses `calls` (copied), until resetFileCalls().
void setFileCalls(const FileCalls& calls);
void resetFileCalls();

} // namespace platform
