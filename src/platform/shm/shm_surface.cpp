// Shared-memory buffers for a Wayland window: a few, reused as the compositor releases them,
// each redrawn only where it differs from the picture to show.
#include "platform/shm/shm_surface.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstring>
#include <vector>

#include "platform/os/display_watch.h"

namespace platform::shm {

namespace {

// Enough for the compositor to hold one while we draw the next; more only while it is slow.
constexpr std::size_t maxBuffers = 3;

struct Buffer {
    wl_buffer* buffer = nullptr;
    std::uint8_t* pixels = nullptr;
    std::size_t bytes = 0;
    int width = 0, height = 0, pitch = 0;
    bool busy = false;        // the compositor holds it
    std::vector<Rect> missed; // changes since it was last drawn
    bool whole = true;        // drawn never, or for a picture that is gone
    bool translucent = false; // made with an alpha channel

    void release()
    {
        if (buffer) wl_buffer_destroy(buffer);
        if (pixels) munmap(pixels, bytes);
        buffer = nullptr;
        pixels = nullptr;
    }
};

void onRelease(void* data, wl_buffer*) { static_cast<Buffer*>(data)->busy = false; }
const wl_buffer_listener releaseListener{onRelease};

struct Globals {
    wl_shm* shm = nullptr;
    wl_compositor* compositor = nullptr;
};

void onGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t)
{
    auto* g = static_cast<Globals*>(data);
    if (!g->shm && std::strcmp(interface, wl_shm_interface.name) == 0)
        g->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    else if (!g->compositor && std::strcmp(interface, wl_compositor_interface.name) == 0)
        g->compositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 1));
}
void onGlobalRemove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener registryListener{onGlobal, onGlobalRemove};

} // namespace

struct ShmSurface::Impl {
    wl_display* display = nullptr;
    wl_surface* surface = nullptr;
    // Our own queue: the buffers' events are ours to take, whenever SDL reads the connection.
    wl_event_queue* queue = nullptr;
    wl_display* wrapper = nullptr;
    wl_registry* registry = nullptr;
    Globals globals;
    std::vector<std::unique_ptr<Buffer>> buffers;
    bool translucent = false;
    bool shownNothing = true; // nothing on the desktop yet (or no more): all of it is new there

    ~Impl()
    {
        for (auto& b : buffers) b->release();
        if (globals.shm) wl_shm_destroy(globals.shm);
        if (globals.compositor) wl_compositor_destroy(globals.compositor);
        if (registry) wl_registry_destroy(registry);
        if (wrapper) wl_proxy_wrapper_destroy(wrapper);
        if (queue) wl_event_queue_destroy(queue);
    }

    bool make(Buffer& b, int width, int height)
    {
        b.release();
        b.width = width;
        b.height = height;
        b.pitch = 4 * width;
        b.bytes = std::size_t(b.pitch) * std::size_t(height);
        const int fd = memfd_create("kalotta-window", MFD_CLOEXEC);
        if (fd < 0) return false;
        bool ok = ftruncate(fd, off_t(b.bytes)) == 0;
        void* p = ok ? mmap(nullptr, b.bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0) : MAP_FAILED;
        if (p != MAP_FAILED) {
            b.pixels = static_cast<std::uint8_t*>(p);
            wl_shm_pool* pool = wl_shm_create_pool(globals.shm, fd, int(b.bytes));
            b.buffer = wl_shm_pool_create_buffer(pool, 0, width, height, b.pitch,
                                                 translucent ? WL_SHM_FORMAT_ARGB8888 : WL_SHM_FORMAT_XRGB8888);
            wl_shm_pool_destroy(pool);
            wl_buffer_add_listener(b.buffer, &releaseListener, &b);
        }
        close(fd);
        b.busy = false;
        b.whole = true;
        b.translucent = translucent;
        b.missed.clear();
        return b.buffer != nullptr;
    }

    Buffer* freeBuffer(int width, int height)
    {
        for (int attempt = 0; attempt < 2; ++attempt) {
            wl_display_dispatch_queue_pending(display, queue);
            for (auto& b : buffers)
                if (!b->busy) {
                    Buffer* chosen = b.get();
                    // Another free one is only memory (a window's worth): one to draw into and
                    // the one the compositor shows are enough once a burst of pictures is over.
                    std::erase_if(buffers, [chosen](const std::unique_ptr<Buffer>& other) {
                        if (other.get() == chosen || other->busy) return false;
                        other->release();
                        return true;
                    });
                    if (chosen->width != width || chosen->height != height || chosen->translucent != translucent) {
                        if (!make(*chosen, width, height)) return nullptr;
                        shownNothing = true;
                    }
                    return chosen;
                }
            if (buffers.size() < maxBuffers) {
                buffers.push_back(std::make_unique<Buffer>());
                return make(*buffers.back(), width, height) ? buffers.back().get() : nullptr;
            }
            // All held: wait until the compositor has answered what it was sent.
            const DisplayWait waiting;
            if (wl_display_roundtrip_queue(display, queue) < 0) return nullptr;
        }
        return nullptr;
    }
};

ShmSurface::ShmSurface(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ShmSurface::~ShmSurface() = default;

std::unique_ptr<ShmSurface> ShmSurface::create(wl_display* display, wl_surface* surface)
{
    if (!display || !surface) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->display = display;
    impl->surface = surface;
    impl->queue = wl_display_create_queue(impl->display);
    impl->wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(impl->display));
    if (!impl->queue || !impl->wrapper) return nullptr;
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(impl->wrapper), impl->queue);
    impl->registry = wl_display_get_registry(impl->wrapper);
    wl_registry_add_listener(impl->registry, &registryListener, &impl->globals);
    const DisplayWait waiting;
    if (wl_display_roundtrip_queue(impl->display, impl->queue) < 0 || !impl->globals.shm) return nullptr;
    return std::unique_ptr<ShmSurface>(new ShmSurface(std::move(impl)));
}

bool ShmSurface::present(int width, int height, std::span<const Rect> changed, const Draw& draw)
{
    if (width <= 0 || height <= 0) return false;
    Buffer* b = impl_->freeBuffer(width, height);
    if (!b) return false;
    const Rect all = Rect::ofSize(0, 0, width, height);
    std::vector<Rect> areas;
    if (b->whole) {
        areas.push_back(all);
    } else {
        areas = b->missed;
        areas.insert(areas.end(), changed.begin(), changed.end());
    }
    for (const Rect& a : areas)
        if (const Rect r = a.intersect(all); !r.empty()) draw(r, b->pixels, b->pitch);
    b->whole = false;
    b->missed.clear();
    // The others miss this picture's changes.
    for (auto& other : impl_->buffers)
        if (other.get() != b && !other->whole) {
            other->missed.insert(other->missed.end(), changed.begin(), changed.end());
            // Many small changes: soon cheaper to draw it whole.
            if (other->missed.size() > 64) other->whole = true;
        }
    wl_surface_attach(impl_->surface, b->buffer, 0, 0);
    if (impl_->shownNothing) {
        wl_surface_damage_buffer(impl_->surface, 0, 0, width, height);
        impl_->shownNothing = false;
    } else {
        for (const Rect& c : changed)
            if (const Rect r = c.intersect(all); !r.empty())
                wl_surface_damage_buffer(impl_->surface, r.left, r.top, r.width(), r.height());
    }
    wl_surface_commit(impl_->surface);
    b->busy = true;
    wl_display_flush(impl_->display);
    return true;
}

void ShmSurface::setTranslucent(bool on)
{
    if (impl_->translucent == on) return;
    impl_->translucent = on;
    forget();
}

void ShmSurface::setInputRegion(std::span<const Rect> areas)
{
    if (!impl_->globals.compositor) return;
    wl_region* region = wl_compositor_create_region(impl_->globals.compositor);
    for (const Rect& a : areas)
        if (!a.empty()) wl_region_add(region, a.left, a.top, a.width(), a.height());
    wl_surface_set_input_region(impl_->surface, region); // takes effect with the next picture
    wl_region_destroy(region);
}

void ShmSurface::clearInputRegion() { wl_surface_set_input_region(impl_->surface, nullptr); }

void ShmSurface::forget()
{
    // A hidden window keeps no pictures: they are made again for its next showing.
    for (auto& b : impl_->buffers) b->release();
    impl_->buffers.clear();
    impl_->shownNothing = true;
}

} // namespace platform::shm
