// Where things are: the running executable, the user's folder for this program's settings, and
// the environment's variables.
#pragma once

#include <string>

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
// an absolute path, else $HOME/.config (see configFolderFrom); on Windows %APPDATA%\Kalotta\.
std::string userSettingsFolder();

} // namespace platform
