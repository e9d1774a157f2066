// Paths as POSIX writes them, on Linux and in the browser alike (its storage keys are such paths).
#include "platform/os/files.h"

namespace platform {

bool isPathSeparator(char c) { return c == '/'; }

std::string folderOf(const std::string& p)
{
    const std::size_t slash = p.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return p.substr(0, slash);
}

bool isAbsolutePath(const std::string& path) { return !path.empty() && path.front() == '/'; }

} // namespace platform
