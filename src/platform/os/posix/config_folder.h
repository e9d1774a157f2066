// The Linux rule for the user's settings folder, apart from the environment it reads.
#pragma once

#include <string>
#include <vector>

namespace platform {

// <config>/kalotta/ with <config> = xdgConfigHome when it is an absolute path, else
// home + "/.config" when home is one; empty when neither is.
std::string configFolderFrom(const std::string& xdgConfigHome, const std::string& home);

// <dir>/kalotta/ for each absolute <dir> of the colon-separated list xdgConfigDirs, in its order;
// /etc/xdg/kalotta/ when the list is empty. Relative entries do not count.
std::vector<std::string> systemFoldersFrom(const std::string& xdgConfigDirs);

} // namespace platform
