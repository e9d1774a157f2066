// A window of the window layer shown through shared memory: its image at the zoom, its
// key-coloured pixels see-through, the pointer taken only where it is not (as both desktop
// backends show a window on Wayland).
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/bitmap.h"
#include "platform/color.h"
#include "platform/geometry.h"
#include "platform/shm/shm_surface.h"
#include "platform/zoom.h"

namespace platform::shm {

struct WindowPicture {
    Size pixels;                             // the picture's size in the screen's own pixels
    Zoom zoom;                               // the window's pixels against those
    Zoom unitZoom;                           // ... against the compositor's units, where the pointer is counted
    std::optional<Color> key;                // the shape's key colour, if the window has a shape
    bool takesPointer = true;                // a shaped window's surface takes the pointer itself
    std::vector<Rect>* inputAreas = nullptr; // where it took the pointer so far (the units')
};

// Draws `image` where it changed (`dirty`, window areas; none: all of it) and hands it to the
// compositor; a changed shape goes with it. False when nothing could be shown.
bool presentWindow(ShmSurface& surface, const Bitmap& image, std::span<const Rect> dirty, const WindowPicture& how);

// The window's shape from now on (none: the window is plain): its pictures with see-through
// pixels or without, the pointer taken where the next picture says (a plain one takes it
// everywhere). The next picture must be drawn whole.
void reshapeWindow(ShmSurface& surface, std::optional<Color> key, const WindowPicture& how);

} // namespace platform::shm
