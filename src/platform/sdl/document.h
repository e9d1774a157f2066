// Opening a document with the desktop's handler for its type.
#pragma once

#include <string>

namespace platform {

// Starts the desktop's opener (xdg-open) for `path`, without a shell. False when the path
// does not exist, the opener cannot be started, or it reports at once that it found no handler.
bool openWithDesktop(const std::string& path);

} // namespace platform
