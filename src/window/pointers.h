// Pointer shapes registered by the main window.
#pragma once

namespace window {

constexpr int pointerNorm = 99; // "norm": the window's own pointer
constexpr int pointerPfl = 98;  // "pfl": the title strip
constexpr int pointerEi = 96;   // "ei": while the info document is being opened
constexpr int pointerCur4 = 95; // "cur4": the grey cover, locked option controls

} // namespace window
