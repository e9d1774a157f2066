// Where the main window looks for its settings file. Normally the executable's folder decides
// (see flow::settingsPlace); tests point it at a folder of their own.
#pragma once

#include <optional>
#include <string>

namespace window {

// Use `exeDir` (with its trailing separator) in place of the executable's folder for every
// main window built from now on; nullopt returns to the executable's folder.
void setSettingsFolder(std::optional<std::string> exeDir);

} // namespace window
