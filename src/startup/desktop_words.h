// What keeps the desktop from the game in its own words (the text table), as the entry gives
// them to the backends before it opens a desktop.
#pragma once

#include <string>

#include "platform/desktop_trouble.h"

namespace startup {

std::string desktopTroubleWords(platform::DesktopTrouble trouble, const std::string& first, const std::string& second);

} // namespace startup
