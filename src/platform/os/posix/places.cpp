// Where things are on Linux: the executable from /proc, the settings folders by the XDG rule,
// the installed program's data folder beside the executable's.
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/os/files.h"
#include "platform/os/places.h"
#include "platform/os/posix/config_folder.h"

#ifndef KALOTTA_DATA_FROM_BIN
#error "KALOTTA_DATA_FROM_BIN: the data folder relative to the executable's, set by CMake"
#endif

namespace platform {

std::string executablePath()
{
    std::vector<char> buf(256);
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0) return {};
        if (std::size_t(n) < buf.size()) return std::string(buf.data(), std::size_t(n));
        buf.resize(buf.size() * 2);
    }
}

std::string executableDir()
{
    const std::string path = executablePath();
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::string configFolderFrom(const std::string& xdgConfigHome, const std::string& home)
{
    const auto withSlash = [](std::string d) {
        if (d.back() != '/') d += '/';
        return d;
    };
    if (!xdgConfigHome.empty() && xdgConfigHome.front() == '/') return withSlash(xdgConfigHome) + "kalotta/";
    if (!home.empty() && home.front() == '/') return withSlash(home) + ".config/kalotta/";
    return {};
}

// The user's home: $HOME, and where it is unset (a service, su without -l, a cron job) the
// password database's entry, as the shell itself would find it.
std::string homeFolder()
{
    if (environmentHas("HOME")) return environmentValue("HOME");
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buf(std::size_t(size > 0 ? size : 16384));
    passwd pw{};
    passwd* found = nullptr;
    while (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == ERANGE && buf.size() < (1u << 20))
        buf.resize(buf.size() * 2);
    return found && found->pw_dir ? std::string(found->pw_dir) : std::string();
}

std::vector<std::string> systemFoldersFrom(const std::string& xdgConfigDirs)
{
    std::vector<std::string> folders;
    const std::string dirs = xdgConfigDirs.empty() ? std::string("/etc/xdg") : xdgConfigDirs;
    std::size_t from = 0;
    while (from <= dirs.size()) {
        const std::size_t colon = std::min(dirs.find(':', from), dirs.size());
        std::string d = dirs.substr(from, colon - from);
        from = colon + 1;
        if (d.empty() || d.front() != '/') continue;
        if (d.back() != '/') d += '/';
        folders.push_back(d + "kalotta/");
    }
    return folders;
}

std::vector<std::string> systemSettingsFolders() { return systemFoldersFrom(environmentValue("XDG_CONFIG_DIRS")); }

std::string installedDataFolder()
{
    const std::string exeDir = executableDir();
    if (exeDir.empty() || exeDir.front() != '/') return {};
    // The executable's own path has its links resolved, so the folder above it is the real one.
    const std::string data = std::filesystem::path(exeDir + KALOTTA_DATA_FROM_BIN).lexically_normal().string();
    return pathExists(data + installedMarker) ? data : std::string();
}

std::string userSettingsFolder() { return configFolderFrom(environmentValue("XDG_CONFIG_HOME"), homeFolder()); }

} // namespace platform
