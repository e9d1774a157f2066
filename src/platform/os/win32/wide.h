// Text at the Win32 calls: the program holds UTF-8, Windows' wide calls take UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// UTF-8 to UTF-16 and back; a broken sequence becomes U+FFFD.
std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

} // namespace platform
