// Owning handles of the compositor's objects (and of xkbcommon's): each lets its object go the
// one way that object is let go (destroyed, released, unreferenced, disconnected) when it goes.
#pragma once

#include <memory>

struct wl_buffer;
struct wl_compositor;
struct wl_cursor_theme;
struct wl_display;
struct wl_keyboard;
struct wl_output;
struct wl_pointer;
struct wl_region;
struct wl_registry;
struct wl_seat;
struct wl_shm;
struct wl_shm_pool;
struct wl_subcompositor;
struct wl_subsurface;
struct wl_surface;
struct xdg_activation_v1;
struct xdg_surface;
struct xdg_toplevel;
struct xdg_wm_base;
struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace platform::wayland {

// The way each one goes (wayland_handle.cpp).
void letGo(wl_buffer* p);
void letGo(wl_compositor* p);
void letGo(wl_cursor_theme* p);
void letGo(wl_display* p);
void letGo(wl_keyboard* p);
void letGo(wl_output* p);
void letGo(wl_pointer* p);
void letGo(wl_region* p);
void letGo(wl_registry* p);
void letGo(wl_seat* p);
void letGo(wl_shm* p);
void letGo(wl_shm_pool* p);
void letGo(wl_subcompositor* p);
void letGo(wl_subsurface* p);
void letGo(wl_surface* p);
void letGo(xdg_activation_v1* p);
void letGo(xdg_surface* p);
void letGo(xdg_toplevel* p);
void letGo(xdg_wm_base* p);
void letGo(xkb_context* p);
void letGo(xkb_keymap* p);
void letGo(xkb_state* p);

struct LetGo {
    template <class T>
    void operator()(T* p) const
    {
        letGo(p);
    }
};

template <class T>
using Handle = std::unique_ptr<T, LetGo>;

} // namespace platform::wayland
