// What SDL leaves wrong on X11 and we do ourselves: the skip-taskbar state of a window that is
// shown again, the legacy title WM_NAME in the encoding its type names, and the pointer's
// place on the screen as it is now; and what the X11 desktop offers beyond SDL. All do nothing
// on other video drivers.
#pragma once

#include <cstdint>
#include <span>
#include <string>

struct SDL_Window;

namespace platform::sdlx11 {

// Call right before the window is mapped: window managers drop the state of a hidden window.
void keepOffTaskbar(SDL_Window* window);
// Call after every SDL_SetWindowTitle (and window creation), which types UTF-8 bytes as STRING.
void setLegacyTitle(SDL_Window* window, const std::string& utf8);

// The window's icons (_NET_WM_ICON): `argb` holds, per picture, its width, its height and its
// pixels as 0xAARRGGBB, each a little-endian 32-bit number. SDL sets one size only.
void setIcons(SDL_Window* window, std::span<const std::uint8_t> argb);
// Marks `window` as belonging to `owner` (WM_TRANSIENT_FOR), so that window managers keep it
// above its owner and out of the window lists.
void setTransientFor(SDL_Window* window, SDL_Window* owner);

// The pointer on the screen, asked of the X server (through any window of ours). SDL's global
// mouse state is updated from raw motion events and lags behind when those come late.
bool pointerOnScreen(SDL_Window* window, int& x, int& y);

// Call before SDL's video start (later calls do nothing). Xlib's own handler of protocol errors
// ends the program with status 1, yet an error only says that the server refused one request: a
// focus asked for a window that stopped being viewable (BadMatch), a window that went meanwhile
// (BadWindow; SDL's timer and other threads wake the event wait by posting to one of our windows,
// which at the end of the program may be gone). Such an error is said once on stderr and the
// program goes on; a lost connection still ends it (Xlib's I/O error handler). SDL puts its own handler
// on top while its video runs and, as it ends, puts back the one it found: only a handler set
// before the start is still in force when SDL closes that connection and the answer comes in.
void playOnRefusedRequests();

// Whether a window manager runs that moves a window on the client's request (the extended
// window manager hints' move-resize message). False for a window of another driver.
bool windowManagerMoves(SDL_Window* window);

// The X resource Xft.dpi of the display (the desktop's font and scale setting); 0 when it is
// not set or not an X11 display. Any window of the display will do, also none.
int resourceDpi(SDL_Window* window);

} // namespace platform::sdlx11
