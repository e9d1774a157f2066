// Where the main window looks for its settings file. Normally the executable's folder decides
// (see flow::settingsPlace); tests point it at a folder of their own.
#pragma once

#include <optional>
#include <string>

namespace window {

// Use `exeDir` (with its trailing separator) in place of the executable's folder for every
// main window built from now on; nullopt returns to the executable's folder.
void setSettingsFolder(std::optional<std::string> exeDir);

// The value of `key` in the settings file the main window will read (empty when the key or
// the file is not there), for what must be known before any window exists.
std::string readSetting(const std::string& key);

} // namespace window
