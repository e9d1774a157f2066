// Our own Wayland client: the pointer's pictures, our own at the windows' zoom or the
// desktop's arrow from its cursor theme.
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-cursor.h>

#include <algorithm>
#include <cstdlib>

#include "platform/os/places.h"
#include "platform/wayland/wayland_internal.h"

namespace platform {

// Turns the pointer shape the program asks for into what the compositor shows. A request is stored
// first and then applied, and with no pointer over a window it just stays stored. Applying picks
// one of three outcomes: no surface for a hidden pointer, a scaled picture from the cache for a
// shape of our own, or the theme's arrow when there is none. Both pictures go through the same
// cursor surface, whose buffer scale is fixed when it is created, so buffer sizes and hot spots
// must fit that scale.
void WaylandHost::setPointerShape(const CursorImage* shape, bool hidden)
{
    cursorHidden_ = hidden;
    if (shape) {
        // Copied because shape_ outlives this call and applyCursor reads it later; the caller's
        // image need not live on.
        shapeCopy_ = *shape;
        shape_ = &shapeCopy_;
    } else {
        shape_ = nullptr;
    }
    applyCursor();
    flush();
}

WaylandHost::CursorPicture::~CursorPicture()
{
    if (pixels) munmap(pixels, bytes);
}

// Our own pointer pictures, at the windows' zoom and the screen's resolution; made once per
// picture and kept.
WaylandHost::CursorPicture* WaylandHost::cursorPicture(const CursorImage& shape)
{
    // Compared by content, not by address: shape_ points at the same shapeCopy_ for every picture.
    for (auto& c : cursors_)
        if (c->source.width == shape.width && c->source.height == shape.height && c->source.hotSpot == shape.hotSpot &&
            c->source.rgba == shape.rgba)
            return c.get();
    // The copying loop below indexes rgba by width and height, so a short array is refused here.
    if (shape.width <= 0 || shape.height <= 0 ||
        shape.rgba.size() < std::size_t(shape.width) * std::size_t(shape.height) * 4)
        return nullptr;
    const Zoom zoom(zoom_.percent() * outputScale_);
    // A buffer's sides are whole multiples of its scale.
    const int width = (std::max(1, zoom.toScreen(shape.width)) + outputScale_ - 1) / outputScale_ * outputScale_;
    const int height = (std::max(1, zoom.toScreen(shape.height)) + outputScale_ - 1) / outputScale_ * outputScale_;
    auto c = std::make_unique<CursorPicture>();
    c->source = shape;
    c->bytes = std::size_t(width) * std::size_t(height) * 4;
    const int fd = memfd_create("kalotta-pointer", MFD_CLOEXEC);
    if (fd < 0) return nullptr;
    // A new memfd is empty; it gets its length before mapping, since touching pages beyond the end
    // would raise SIGBUS.
    void* p = ftruncate(fd, off_t(c->bytes)) == 0 ? mmap(nullptr, c->bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                                                  : MAP_FAILED;
    if (p == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    c->pixels = p;
    auto* out = static_cast<std::uint32_t*>(p);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Goes backwards from each buffer pixel to its source pixel, so enlarging leaves no
            // holes; padding beyond the source stays transparent.
            const int sx = zoom.toWindow(x), sy = zoom.toWindow(y);
            std::uint32_t v = 0;
            if (sx < shape.width && sy < shape.height) {
                const std::uint8_t* s = &shape.rgba[(std::size_t(sy) * std::size_t(shape.width) + std::size_t(sx)) * 4];
                const std::uint32_t a = s[3]; // the compositor wants it premultiplied
                // For example, red 200 at alpha 128 is stored as 200 * 128 / 255 = 100.
                v = (a << 24) | ((s[0] * a / 255) << 16) | ((s[1] * a / 255) << 8) | (s[2] * a / 255);
            }
            out[std::size_t(y) * std::size_t(width) + std::size_t(x)] = v;
        }
    {
        // The pool can go at the end of this block: the buffer keeps its memory alive at the
        // compositor.
        const wayland::Handle<wl_shm_pool> pool(wl_shm_create_pool(shm_.get(), fd, int(c->bytes)));
        c->buffer.reset(wl_shm_pool_create_buffer(pool.get(), 0, width, height, width * 4, WL_SHM_FORMAT_ARGB8888));
    }
    close(fd);
    // The hot spot is given in surface units, not buffer pixels: pixel 31 at scale 2 becomes 15.
    c->hotSpot = {std::min(width - 1, zoom.toScreen(shape.hotSpot.x)) / outputScale_,
                  std::min(height - 1, zoom.toScreen(shape.hotSpot.y)) / outputScale_};
    cursors_.push_back(std::move(c));
    return cursors_.back().get();
}

// The desktop's arrow, from its cursor theme (the library's own when it has none).
bool WaylandHost::defaultCursor()
{
    if (!themeTried_) {
        // Set before loading, so a theme that fails to load is not tried again on every pointer
        // change.
        themeTried_ = true;
        int size = 24;
        if (const int s = std::atoi(environmentValue("XCURSOR_SIZE").c_str()); s > 0 && s <= 256) size = s;
        const std::string name = environmentValue("XCURSOR_THEME");
        theme_.reset(wl_cursor_theme_load(name.empty() ? nullptr : name.c_str(), size * outputScale_, shm_.get()));
    }
    wl_cursor* arrow = theme_.get() ? wl_cursor_theme_get_cursor(theme_.get(), "left_ptr") : nullptr;
    if (!arrow && theme_) arrow = wl_cursor_theme_get_cursor(theme_.get(), "default");
    if (!arrow || arrow->image_count < 1) return false;
    wl_cursor_image* image = arrow->images[0];
    wl_buffer* buffer = wl_cursor_image_get_buffer(image);
    // The buffer belongs to the theme, so it is not destroyed here. Sides that the scale does not
    // divide would be a protocol error.
    if (!buffer || image->width % unsigned(outputScale_) || image->height % unsigned(outputScale_)) return false;
    wl_pointer_set_cursor(pointer_.get(), enterSerial_, cursorSurface_.get(), int(image->hotspot_x) / outputScale_,
                          int(image->hotspot_y) / outputScale_);
    wl_surface_attach(cursorSurface_.get(), buffer, 0, 0);
    wl_surface_damage_buffer(cursorSurface_.get(), 0, 0, int(image->width), int(image->height));
    wl_surface_commit(cursorSurface_.get());
    return true;
}

void WaylandHost::applyCursor()
{
    if (!pointer_ || !pointerWindow_) return; // set on the next enter
    if (cursorHidden_) {
        wl_pointer_set_cursor(pointer_.get(), enterSerial_, nullptr, 0, 0);
        return;
    }
    if (!cursorSurface_) {
        cursorSurface_.reset(wl_compositor_create_surface(compositor_.get()));
        wl_surface_set_buffer_scale(cursorSurface_.get(), outputScale_);
    }
    if (!shape_) {
        if (!defaultCursor()) wl_pointer_set_cursor(pointer_.get(), enterSerial_, nullptr, 0, 0);
        return;
    }
    CursorPicture* c = cursorPicture(*shape_);
    if (!c) return;
    wl_pointer_set_cursor(pointer_.get(), enterSerial_, cursorSurface_.get(), c->hotSpot.x, c->hotSpot.y);
    wl_surface_attach(cursorSurface_.get(), c->buffer.get(), 0, 0);
    // Larger than the picture on purpose: 16384 each way covers it whole, and the compositor clips
    // the rest.
    wl_surface_damage_buffer(cursorSurface_.get(), 0, 0, 1 << 14, 1 << 14);
    wl_surface_commit(cursorSurface_.get());
}

} // namespace platform
