// Where things are in the browser: the page is one installed program whose files (the info
// document) lie beside it, and whose settings live in the browser's storage.
#include "platform/os/places.h"

namespace platform {

namespace {

// The folder the page's files appear in; only a name, the storage keys begin with it.
constexpr const char* pageFolder = "/kalotta/";

} // namespace

std::string executablePath() { return std::string(pageFolder) + "kalotta"; }

std::string executableDir() { return pageFolder; }

std::string userSettingsFolder() { return std::string(pageFolder) + "settings/"; }

// The page is always an installation: nothing is written beside the program.
std::string installedDataFolder() { return pageFolder; }

std::vector<std::string> systemSettingsFolders() { return {}; }

} // namespace platform
