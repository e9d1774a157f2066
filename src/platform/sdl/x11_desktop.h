// What the X11 desktop offers beyond SDL, asked on the display SDL opened. Kept apart because
// Xlib's headers define names (Expose, None) that clash with ours.
#pragma once

struct SDL_Window;

namespace platform {

// Whether a window manager runs that moves a window on the client's request (the extended
// window manager hints' move-resize message). False for a window of another driver.
bool x11WindowManagerMoves(SDL_Window* window);

// The X resource Xft.dpi of the display (the desktop's font and scale setting); 0 when it is
// not set or not an X11 display. Any window of the display will do, also none.
int x11ResourceDpi(SDL_Window* window);

} // namespace platform
