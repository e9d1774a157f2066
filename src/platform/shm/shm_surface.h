// A Wayland surface's pictures in shared memory, handed to the compositor as they are (SDL
// 2.26's own window surface there goes through OpenGL, which without a graphics card costs
// milliseconds of CPU for every picture and a hundred megabytes for its driver).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "platform/geometry.h"

struct wl_display;
struct wl_surface;

namespace platform::shm {

class ShmSurface {
public:
    // For a surface of that connection whose compositor offers shared memory; nullptr
    // otherwise. The surface stays its owner's.
    static std::unique_ptr<ShmSurface> create(wl_display* display, wl_surface* surface);
    ~ShmSurface();
    ShmSurface(const ShmSurface&) = delete;
    ShmSurface& operator=(const ShmSurface&) = delete;

    // Draws a picture of width x height pixels (32 bits each, 0x00RRGGBB) and hands it to the
    // compositor. `draw` fills screen areas of it into pixels whose row is `pitch` bytes long
    // (the pointer is the picture's top-left pixel); it is asked for the areas in `changed`
    // and for whatever the buffer it draws into missed since it was last used (all of it
    // when it is new or the size changed). Returns false when nothing could be shown.
    using Draw = std::function<void(const Rect& area, std::uint8_t* pixels, int pitch)>;
    bool present(int width, int height, std::span<const Rect> changed, const Draw& draw);
    // The window was unmapped: its buffers go, the next picture is drawn whole into new ones.
    void forget();
    // With see-through pixels (alpha 0; the others must have alpha 255) or without (the alpha
    // byte is ignored). A change draws the next picture whole.
    void setTranslucent(bool on);
    // Where the window takes the pointer, in the desktop's units, from the next picture on;
    // cleared: everywhere.
    void setInputRegion(std::span<const Rect> areas);
    void clearInputRegion();

private:
    struct Impl;
    explicit ShmSurface(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace platform::shm
