// Where things are: the running executable, the user's folder for this program's settings, and
// the environment's variables.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The running executable's full path and its folder (with the trailing separator), whatever
// the working folder.
std::string executablePath();
std::string executableDir();

// The value of an environment variable as UTF-8; empty when it is unset.
std::string environmentValue(const char* name);
bool environmentHas(const char* name);
// Sets the variable (leaves one that is set alone unless `replace`), or removes it.
void setEnvironmentValue(const char* name, const std::string& value, bool replace = true);
void removeEnvironmentValue(const char* name);

// The user's own folder for this program's settings, with the trailing separator; empty when
// the system names none. On Linux <config>/kalotta/ with <config> = $XDG_CONFIG_HOME when it is
// an absolute path, else <home>/.config (see configFolderFrom), <home> being $HOME or, where that
// is unset, the user's home in the password database; on Windows %APPDATA%\Kalotta\.
std::string userSettingsFolder();

// The marker an installation puts into the program's data folder: a program with it there runs
// installed, and never writes into its own folders, even where the user running it may (root,
// or a prefix in the user's home).
inline constexpr const char* installedMarker = "kalotta.installed";

// The data folder of an installed program, with the trailing separator: on Linux
// <prefix>/share/kalotta/, found from the executable's folder the way the build's install
// folders lie (so a moved or staged installation still finds it), when it holds the marker;
// on Windows, where an installation keeps its files beside the executable, that folder when the
// marker is there; empty for a program that is not installed.
std::string installedDataFolder();

// The system's folders for this program's starting settings, each with the trailing separator,
// in the order they are asked: on Linux <dir>/kalotta/ for each absolute <dir> of
// $XDG_CONFIG_DIRS (unset or empty: /etc/xdg); none on Windows.
std::vector<std::string> systemSettingsFolders();

} // namespace platform
