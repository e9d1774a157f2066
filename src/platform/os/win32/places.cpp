// Where things are on Windows: the executable from its module, the settings folder in the
// user's roaming application data (%APPDATA%\Kalotta\), the environment in UTF-16.
#include "platform/os/places.h"

#include <shlobj.h>
#include <windows.h>

#include <vector>

#include "platform/os/files.h"
#include "platform/os/win32/wide.h"

namespace platform {

std::string executablePath()
{
    std::vector<wchar_t> buf(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, buf.data(), DWORD(buf.size()));
        if (n == 0) return {};
        if (n < buf.size()) return narrow(std::wstring_view(buf.data(), n));
        buf.resize(buf.size() * 2); // cut short: the path is longer
    }
}

std::string executableDir()
{
    const std::string path = executablePath();
    const auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".\\") : path.substr(0, slash + 1);
}

namespace {

bool readVariable(const char* name, std::wstring& value)
{
    const std::wstring n = widen(name);
    DWORD size = GetEnvironmentVariableW(n.c_str(), nullptr, 0);
    while (size > 0) {
        value.assign(size, L'\0');
        const DWORD got = GetEnvironmentVariableW(n.c_str(), value.data(), size);
        if (got < size) {
            value.resize(got);
            return true;
        }
        size = got; // it grew meanwhile
    }
    value.clear();
    return GetLastError() != ERROR_ENVVAR_NOT_FOUND; // set, but empty
}

} // namespace

std::string environmentValue(const char* name)
{
    std::wstring v;
    return readVariable(name, v) ? narrow(v) : std::string();
}

bool environmentHas(const char* name)
{
    std::wstring v;
    return readVariable(name, v);
}

void setEnvironmentValue(const char* name, const std::string& value, bool replace)
{
    if (!replace && environmentHas(name)) return;
    SetEnvironmentVariableW(widen(name).c_str(), widen(value).c_str());
}

void removeEnvironmentValue(const char* name) { SetEnvironmentVariableW(widen(name).c_str(), nullptr); }

std::string userSettingsFolder()
{
    // The shell's answer first (a roaming profile may be redirected); %APPDATA% where it has none.
    std::string appData;
    wchar_t buf[MAX_PATH];
    if (SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, buf) == S_OK) appData = narrow(buf);
    if (!isAbsolutePath(appData)) appData = environmentValue("APPDATA");
    if (!isAbsolutePath(appData)) return {};
    if (!isPathSeparator(appData.back())) appData += '\\';
    return appData + "Kalotta\\";
}

// An installation on Windows keeps the document beside the executable, and the starting
// settings are the user's alone.
// An installation keeps its files beside the executable, the marker among them.
std::string installedDataFolder()
{
    const std::string dir = executableDir();
    return pathExists(dir + installedMarker) ? dir : std::string();
}

std::vector<std::string> systemSettingsFolders() { return {}; }

} // namespace platform
