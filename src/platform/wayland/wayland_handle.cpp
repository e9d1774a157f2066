// How each of the compositor's and xkbcommon's objects is let go.
#include "platform/wayland/wayland_handle.h"

#include <wayland-client.h>
#include <wayland-cursor.h>
#include <xkbcommon/xkbcommon.h>

#include "xdg-activation-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace platform::wayland {

// Maps each pointer type to the library call that ends that object, so that overload resolution
// picks the right one when LetGo runs for a Handle. The bodies stand here because the header only
// forward-declares the types. unique_ptr skips its deleter for null, so no overload gets a null
// pointer from a Handle.
void letGo(wl_buffer* p) { wl_buffer_destroy(p); }
void letGo(wl_compositor* p) { wl_compositor_destroy(p); }
void letGo(wl_cursor_theme* p) { wl_cursor_theme_destroy(p); }
void letGo(wl_display* p) { wl_display_disconnect(p); }
// Release sends the compositor a request, where plain wl_keyboard_destroy would only free the
// client's proxy.
void letGo(wl_keyboard* p) { wl_keyboard_release(p); }
void letGo(wl_output* p) { wl_output_destroy(p); }
void letGo(wl_pointer* p) { wl_pointer_release(p); }
void letGo(wl_region* p) { wl_region_destroy(p); }
void letGo(wl_registry* p) { wl_registry_destroy(p); }
void letGo(wl_seat* p) { wl_seat_destroy(p); }
void letGo(wl_shm* p) { wl_shm_destroy(p); }
void letGo(wl_shm_pool* p) { wl_shm_pool_destroy(p); }
void letGo(wl_subcompositor* p) { wl_subcompositor_destroy(p); }
void letGo(wl_subsurface* p) { wl_subsurface_destroy(p); }
void letGo(wl_surface* p) { wl_surface_destroy(p); }
void letGo(xdg_activation_v1* p) { xdg_activation_v1_destroy(p); }
void letGo(xdg_surface* p) { xdg_surface_destroy(p); }
void letGo(xdg_toplevel* p) { xdg_toplevel_destroy(p); }
void letGo(xdg_wm_base* p) { xdg_wm_base_destroy(p); }
// Drops one reference only; xkbcommon frees the context once no keymap holds it either.
void letGo(xkb_context* p) { xkb_context_unref(p); }
void letGo(xkb_keymap* p) { xkb_keymap_unref(p); }
void letGo(xkb_state* p) { xkb_state_unref(p); }

} // namespace platform::wayland
