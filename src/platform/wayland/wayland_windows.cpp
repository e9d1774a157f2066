// Our own Wayland client: the windows, the main one a toplevel, the others subsurfaces of it,
// their pictures, their stacking and where the keys go, and the activation.
#include <algorithm>
#include <utility>

#include "platform/shm/shm_surface.h"
#include "platform/shm/window_picture.h"
#include "platform/wayland/wayland_internal.h"

namespace platform {

// --- windows ---

WaylandHost::Window* WaylandHost::find(std::uint32_t id)
{
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : &it->second;
}

WaylandHost::Window* WaylandHost::mainWindow() { return find(mainId_); }

std::uint32_t WaylandHost::idOfSurface(wl_surface* s) const
{
    for (const auto& [id, w] : windows_)
        if (w.surface.get() == s) return id;
    return 0;
}

Size WaylandHost::unitsOf(const Window& w) const
{
    return {std::max(1, zoom_.toScreen(w.bounds.width())), std::max(1, zoom_.toScreen(w.bounds.height()))};
}

std::uint32_t WaylandHost::createWindow(const WindowSpec& spec)
{
    Window w;
    w.caption = spec.caption;
    w.bounds = spec.bounds;
    // The program's first window is its main window: the desktop's toplevel with the taskbar
    // entry. The later ones come and go over it, where the program places them.
    Window* main = mainWindow();
    w.toplevel = !main;
    w.surface.reset(wl_compositor_create_surface(compositor_.get()));
    if (!w.surface) return 0;
    wl_surface_set_buffer_scale(w.surface.get(), outputScale_);
    if (!w.toplevel) {
        w.sub.reset(wl_subcompositor_get_subsurface(subcompositor_.get(), w.surface.get(), main->surface.get()));
        // Its own pictures show as it draws them, not with the main window's next one.
        wl_subsurface_set_desync(w.sub.get());
        // It takes no input itself: a compositor would hand it the keyboard at a click and,
        // when it goes, to nobody; the main surface takes the pointer for it (it stands over
        // the main window).
        const wayland::Handle<wl_region> none(wl_compositor_create_region(compositor_.get()));
        wl_surface_set_input_region(w.surface.get(), none.get());
    }
    w.shm = shm::ShmSurface::create(display_.get(), w.surface.get());
    if (!w.shm) return 0;
    const std::uint32_t id = nextId_++;
    if (w.toplevel) mainId_ = id;
    windows_.emplace(id, std::move(w));
    return id;
}

void WaylandHost::destroyWindow(std::uint32_t id)
{
    Window* w = find(id);
    if (!w) return;
    showWindow(id, false);
    if (drag_ && drag_->window == id) drag_.reset();
    if (pressWindow_ == id) pressWindow_ = 0;
    if (pointerWindow_ == id) pointerWindow_ = 0;
    if (id == mainId_) mainId_ = 0;
    windows_.erase(id);
    flush();
}

void WaylandHost::setWindowBounds(std::uint32_t id, const Rect& b)
{
    Window* w = find(id);
    if (!w) return;
    const bool resized = b.width() != w->bounds.width() || b.height() != w->bounds.height();
    w->bounds = b;
    if (w->top && resized) {
        const Size u = unitsOf(*w);
        xdg_toplevel_set_min_size(w->top.get(), u.width, u.height);
        xdg_toplevel_set_max_size(w->top.get(), u.width, u.height);
    }
    if (w->sub && w->visible) placeSub(id, *w);
}

Rect WaylandHost::windowBounds(std::uint32_t id)
{
    Window* w = find(id);
    return w ? w->bounds : Rect{};
}

void WaylandHost::setWindowCaption(std::uint32_t id, const std::string& caption)
{
    Window* w = find(id);
    if (!w) return;
    w->caption = caption;
    if (w->top) xdg_toplevel_set_title(w->top.get(), caption.c_str());
}

// A toplevel is shown by giving its surface the role and waiting for the compositor's first
// word on it; its first picture follows that (an Expose once it came).
void WaylandHost::mapToplevel(Window& w)
{
    w.xdg.reset(xdg_wm_base_get_xdg_surface(wmBase_.get(), w.surface.get()));
    xdg_surface_add_listener(w.xdg.get(), &Listeners::xdgSurface, this);
    w.top.reset(xdg_surface_get_toplevel(w.xdg.get()));
    xdg_toplevel_add_listener(w.top.get(), &Listeners::toplevel, this);
    xdg_toplevel_set_title(w.top.get(), w.caption.c_str());
    xdg_toplevel_set_app_id(w.top.get(), KALOTTA_APP_ID);
    // Of one size only: tiling desktops let it float, others offer no resizing.
    const Size u = unitsOf(w);
    xdg_toplevel_set_min_size(w.top.get(), u.width, u.height);
    xdg_toplevel_set_max_size(w.top.get(), u.width, u.height);
    w.configured = false;
    wl_surface_commit(w.surface.get());
}

void WaylandHost::unmapToplevel(Window& w)
{
    w.top.reset();
    w.xdg.reset();
    w.configured = false;
    wl_surface_attach(w.surface.get(), nullptr, 0, 0);
    wl_surface_commit(w.surface.get());
}

void WaylandHost::onXdgConfigure(xdg_surface* s, std::uint32_t serial)
{
    xdg_surface_ack_configure(s, serial);
    for (auto& [id, w] : windows_)
        if (w.xdg.get() == s && !w.configured) {
            w.configured = true;
            if (w.toplevel && !activationToken_.empty()) activate(w, std::exchange(activationToken_, std::string()));
            events_.push(HostEvent::Type::Expose, id);
        }
}

void WaylandHost::onToplevelClose(xdg_toplevel* t)
{
    for (auto& [id, w] : windows_)
        if (w.top.get() == t) {
            events_.push(HostEvent::Type::CloseRequest, id);
        }
}

// A subsurface stands where the program put it relative to the main window, in the
// compositor's units; the main surface's next commit takes the place on.
void WaylandHost::placeSub(std::uint32_t, Window& w)
{
    const Window* main = mainWindow();
    if (!main) return;
    const Point at{zoom_.toScreen(w.bounds.left - main->bounds.left), zoom_.toScreen(w.bounds.top - main->bounds.top)};
    if (at == w.at) return;
    w.at = at;
    wl_subsurface_set_position(w.sub.get(), at.x, at.y);
    commitMain();
}

void WaylandHost::commitMain()
{
    if (Window* main = mainWindow()) wl_surface_commit(main->surface.get());
}

// The subsurface above all others of ours.
void WaylandHost::stackSub(std::uint32_t id, Window& w)
{
    std::erase(stack_, id);
    const Window* below = stack_.empty() ? mainWindow() : find(stack_.back());
    if (below) wl_subsurface_place_above(w.sub.get(), below->surface.get());
    stack_.push_back(id);
    commitMain();
}

std::uint32_t WaylandHost::topVisibleSub(std::uint32_t except) const
{
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
        if (*it != except) return *it;
    return 0;
}

// Keys go to the window on top, as a window that comes over its owner takes them; the
// application keeps the desktop's keyboard throughout.
void WaylandHost::setKeyTarget(std::uint32_t id)
{
    if (id == keyTarget_) return;
    keyTarget_ = id;
    if (repeatKey_) repeatKey_ = 0;
    if (!appActive_ || !id) return;
    events_.push(HostEvent::Type::WindowActivated, id);
}

void WaylandHost::showWindow(std::uint32_t id, bool visible)
{
    Window* w = find(id);
    if (!w || w->visible == visible) return;
    w->visible = visible;
    if (visible) {
        if (w->toplevel) {
            mapToplevel(*w);
            setKeyTarget(topVisibleSub(0) ? topVisibleSub(0) : id);
        } else {
            w->at = Point{-1 << 20, -1 << 20};
            w->firstPicture = true;
            placeSub(id, *w);
            stackSub(id, *w);
            setKeyTarget(id);
            events_.push(HostEvent::Type::Expose, id); // it shows with its first picture
        }
    } else {
        if (drag_ && drag_->window == id) drag_.reset();
        if (w->toplevel) {
            unmapToplevel(*w);
        } else {
            wl_surface_attach(w->surface.get(), nullptr, 0, 0);
            wl_surface_commit(w->surface.get());
            std::erase(stack_, id);
            if (keyTarget_ == id) setKeyTarget(topVisibleSub(id) ? topVisibleSub(id) : mainId_);
        }
        w->shm->forget();
    }
    routePointer();
    flush();
}

void WaylandHost::raiseWindow(std::uint32_t id)
{
    Window* w = find(id);
    if (!w || !w->visible) return;
    if (w->sub) {
        stackSub(id, *w);
        setKeyTarget(id);
    } else {
        const std::string token = std::exchange(activationToken_, std::string());
        if (!appActive_) activate(*w, token);
        setKeyTarget(topVisibleSub(0) ? topVisibleSub(0) : id);
    }
    flush();
}

// To the front with the keyboard: with the token a later start brought from its launcher,
// else with one of our own (which a desktop grants only to the program the player last used;
// others may mark the window instead). Without the protocol there is no way to ask.
void WaylandHost::activate(Window& w, const std::string& token)
{
    if (!activation_ || !w.surface) return;
    if (!token.empty()) {
        xdg_activation_v1_activate(activation_.get(), token.c_str(), w.surface.get());
        return;
    }
    xdg_activation_token_v1* t = xdg_activation_v1_get_activation_token(activation_.get());
    xdg_activation_token_v1_add_listener(t, &Listeners::activationToken, this);
    if (seat_ && inputSerial_) xdg_activation_token_v1_set_serial(t, inputSerial_, seat_.get());
    xdg_activation_token_v1_set_app_id(t, KALOTTA_APP_ID);
    xdg_activation_token_v1_set_surface(t, w.surface.get());
    xdg_activation_token_v1_commit(t);
}

void WaylandHost::onActivationToken(std::string token)
{
    Window* main = mainWindow();
    if (main && main->visible && !token.empty())
        xdg_activation_v1_activate(activation_.get(), token.c_str(), main->surface.get());
}

void WaylandHost::setWindowShapeKey(std::uint32_t id, std::optional<Color> key)
{
    Window* w = find(id);
    if (!w) return;
    w->shapeKey = key;
    // See-through pixels of the window's own picture, and the pointer only where it is not
    // see-through.
    shm::WindowPicture how;
    how.takesPointer = w->toplevel; // a subsurface's pointer is the main surface's
    how.inputAreas = &w->inputAreas;
    shm::reshapeWindow(*w->shm, key, how);
    events_.push(HostEvent::Type::Expose, id);
}

void WaylandHost::setWindowMoveArea(std::uint32_t id, std::function<bool(Point client)> area)
{
    if (Window* w = find(id)) w->moveArea = std::move(area);
}

// Only a subsurface is ours to move: it follows the pointer while the left button is held.
// The toplevel is moved by the compositor (its move area).
void WaylandHost::startWindowMove(std::uint32_t id)
{
    Window* w = find(id);
    if (!w || !w->sub || !(buttons_ & ssLeft) || pressWindow_ != id) return;
    // Held where the press was: moves that came before this call count too.
    drag_ = Drag{id, pressAt_};
    followDrag();
}

// Straight into the compositor's shared memory at the screen's own resolution (the zoom times
// the output scale), so that an integer product is drawn pixel for pixel.
void WaylandHost::present(std::uint32_t id, const Bitmap& image, std::span<const Rect> dirty)
{
    Window* w = find(id);
    if (!w || image.empty() || !w->visible || (w->toplevel && !w->configured)) return;
    const Size u = unitsOf(*w);
    shm::WindowPicture how;
    how.pixels = {u.width * outputScale_, u.height * outputScale_};
    how.zoom = Zoom(zoom_.percent() * outputScale_);
    how.unitZoom = zoom_;
    how.key = w->shapeKey;
    how.takesPointer = w->toplevel; // a subsurface's pointer is the main surface's
    how.inputAreas = &w->inputAreas;
    const bool shown = shm::presentWindow(*w->shm, image, dirty, how);
    // A subsurface shown again comes back with the main surface's next commit (weston adds it
    // to the main window's picture then): that commit must follow its first picture.
    if (shown && w->sub && w->firstPicture) {
        w->firstPicture = false;
        commitMain();
        flush();
    }
}

void WaylandHost::minimizeApp()
{
    Window* main = mainWindow();
    if (!main || !main->top) return;
    xdg_toplevel_set_minimized(main->top.get());
    flush();
    // The compositor says nothing of it; the window comes back with the keyboard.
    if (!minimized_) {
        minimized_ = true;
        events_.push(HostEvent::Type::Minimized, mainId_);
    }
}

// A client cannot restore itself on Wayland; asking to come to the front is the nearest.
void WaylandHost::restoreApp()
{
    if (Window* main = mainWindow(); main && main->visible) activate(*main, activationToken_);
}

bool WaylandHost::appMinimized() { return minimized_; }

} // namespace platform
