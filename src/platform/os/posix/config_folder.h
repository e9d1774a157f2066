// The Linux rule for the user's settings folder, apart from the environment it reads.
#pragma once

#include <string>

namespace platform {

// <config>/kalotta/ with <config> = xdgConfigHome when it is an absolute path, else
// home + "/.config" when home is one; empty when neither is.
std::string configFolderFrom(const std::string& xdgConfigHome, const std::string& home);

} // namespace platform
