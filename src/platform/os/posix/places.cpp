// Where things are on Linux: the executable from /proc, the settings folder by the XDG rule.
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/os/places.h"
#include "platform/os/posix/config_folder.h"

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

std::string environmentValue(const char* name)
{
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

bool environmentHas(const char* name) { return std::getenv(name) != nullptr; }

void setEnvironmentValue(const char* name, const std::string& value, bool replace)
{
    setenv(name, value.c_str(), replace ? 1 : 0);
}

void removeEnvironmentValue(const char* name) { unsetenv(name); }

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

std::string userSettingsFolder()
{
    return configFolderFrom(environmentValue("XDG_CONFIG_HOME"), environmentValue("HOME"));
}

} // namespace platform
