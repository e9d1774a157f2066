/* Another program on a Wayland desktop, and a launcher in it: a plain magenta window of
   200 x 150 that takes the focus when it comes; a click into it asks the compositor for an
   activation token as a launcher does for the program it starts, and prints it on a line of its
   own ("none" where the compositor has no activation, "refused" where it gave none). Runs
   until it is ended. */
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include "xdg-activation-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

/* One thread does everything: main binds the globals, builds one picture and one window, then
   lives in the dispatch loop, from which the handlers are called. The first commit carries no
   picture; the compositor's configure event makes on_configure attach it. A button press sends a
   token request, and the reply comes back through on_token in a later dispatch. The handlers get
   no user data and share the statics below, so buffer and surface have to be set before the loop
   starts. */
enum { width = 200, height = 150 };

static struct wl_compositor* compositor;
static struct wl_shm* shm;
static struct xdg_wm_base* wm_base;
static struct wl_seat* seat;
/* Stays NULL where the compositor does not announce it; main accepts that and p_button checks for
   it. */
static struct xdg_activation_v1* activation;
static struct wl_surface* surface;
static struct wl_buffer* buffer;

/* Called once per announced global during main's roundtrip. The compositor is bound at 4 because
   wl_surface_damage_buffer exists from that version on. The first seat wins, at version 5 at most
   (8 offered gives 5, 3 gives 3), which keeps newer pointer events away from pointer_listener. */
static void on_global(void* data, struct wl_registry* r, uint32_t name, const char* interface, uint32_t version)
{
    (void)data;
    if (!strcmp(interface, wl_compositor_interface.name))
        compositor = wl_registry_bind(r, name, &wl_compositor_interface, 4);
    else if (!strcmp(interface, wl_shm_interface.name))
        shm = wl_registry_bind(r, name, &wl_shm_interface, 1);
    else if (!strcmp(interface, xdg_wm_base_interface.name))
        wm_base = wl_registry_bind(r, name, &xdg_wm_base_interface, 1);
    else if (!strcmp(interface, wl_seat_interface.name) && !seat)
        seat = wl_registry_bind(r, name, &wl_seat_interface, version < 5 ? version : 5);
    else if (!strcmp(interface, xdg_activation_v1_interface.name))
        activation = wl_registry_bind(r, name, &xdg_activation_v1_interface, 1);
}
static void on_global_remove(void* data, struct wl_registry* r, uint32_t name) { (void)data, (void)r, (void)name; }
static const struct wl_registry_listener registry_listener = {on_global, on_global_remove};

static void on_ping(void* data, struct xdg_wm_base* b, uint32_t serial)
{
    (void)data;
    /* The pong has to return the ping's serial; a client that does not answer may be treated as
       hung. */
    xdg_wm_base_pong(b, serial);
}
static const struct xdg_wm_base_listener wm_base_listener = {on_ping};

static void on_configure(void* data, struct xdg_surface* s, uint32_t serial)
{
    (void)data;
    /* The acknowledgement must come before the commit that answers this configure. */
    xdg_surface_ack_configure(s, serial);
    /* Every configure attaches the same buffer again, without waiting for its release; that works
       because the pixels do not change after main has filled them. */
    wl_surface_attach(surface, buffer, 0, 0);
    wl_surface_damage_buffer(surface, 0, 0, width, height);
    wl_surface_commit(surface);
}
static const struct xdg_surface_listener xdg_surface_listener = {on_configure};

/* The suggested size is ignored, as the picture has only one. The empty handlers still have to
   exist: libwayland aborts when an event arrives for a NULL listener entry. */
static void on_toplevel_configure(void* d, struct xdg_toplevel* t, int32_t w, int32_t h, struct wl_array* s)
{
    (void)d, (void)t, (void)w, (void)h, (void)s;
}
static void on_toplevel_close(void* d, struct xdg_toplevel* t) { (void)d, (void)t; }
/* This event and the capabilities one belong to later versions than the 1 that wm_base is bound
   at. */
static void on_toplevel_bounds(void* d, struct xdg_toplevel* t, int32_t w, int32_t h)
{
    (void)d, (void)t, (void)w, (void)h;
}
static void on_toplevel_caps(void* d, struct xdg_toplevel* t, struct wl_array* c) { (void)d, (void)t, (void)c; }
static const struct xdg_toplevel_listener toplevel_listener = {on_toplevel_configure, on_toplevel_close,
                                                               on_toplevel_bounds, on_toplevel_caps};

static void on_token(void* data, struct xdg_activation_token_v1* t, const char* token)
{
    (void)data;
    printf("%s\n", token && *token ? token : "refused");
    /* Flushed at once, since a stdout that is a pipe or file would otherwise hold the line back. */
    fflush(stdout);
    xdg_activation_token_v1_destroy(t);
}
static const struct xdg_activation_token_v1_listener token_listener = {on_token};

static void p_enter(void* d, struct wl_pointer* p, uint32_t serial, struct wl_surface* s, wl_fixed_t x, wl_fixed_t y)
{
    (void)d, (void)s, (void)x, (void)y;
    /* A NULL surface hides the pointer over this window; the request is only valid with the serial
       of the enter event. */
    wl_pointer_set_cursor(p, serial, NULL, 0, 0);
}
static void p_leave(void* d, struct wl_pointer* p, uint32_t serial, struct wl_surface* s)
{
    (void)d, (void)p, (void)serial, (void)s;
}
static void p_motion(void* d, struct wl_pointer* p, uint32_t t, wl_fixed_t x, wl_fixed_t y)
{
    (void)d, (void)p, (void)t, (void)x, (void)y;
}
static void p_button(void* d, struct wl_pointer* p, uint32_t serial, uint32_t t, uint32_t button, uint32_t state)
{
    (void)d, (void)p, (void)t, (void)button;
    /* The release is skipped, so one click gives one line. */
    if (state != WL_POINTER_BUTTON_STATE_PRESSED) return;
    if (!activation) {
        printf("none\n");
        fflush(stdout);
        return;
    }
    struct xdg_activation_token_v1* token = xdg_activation_v1_get_activation_token(activation);
    xdg_activation_token_v1_add_listener(token, &token_listener, NULL);
    /* The serial ties the request to this very press, by which the compositor can judge it; serial
       and surface must be set before the commit. */
    xdg_activation_token_v1_set_serial(token, serial, seat);
    xdg_activation_token_v1_set_surface(token, surface);
    xdg_activation_token_v1_commit(token);
}
static void p_axis(void* d, struct wl_pointer* p, uint32_t t, uint32_t a, wl_fixed_t v)
{
    (void)d, (void)p, (void)t, (void)a, (void)v;
}
static void p_frame(void* d, struct wl_pointer* p) { (void)d, (void)p; }
static void p_source(void* d, struct wl_pointer* p, uint32_t s) { (void)d, (void)p, (void)s; }
static void p_stop(void* d, struct wl_pointer* p, uint32_t t, uint32_t a) { (void)d, (void)p, (void)t, (void)a; }
static void p_discrete(void* d, struct wl_pointer* p, uint32_t a, int32_t v) { (void)d, (void)p, (void)a, (void)v; }
/* The entries follow the protocol's event order. The last one may be NULL because its event is
   newer than seat version 5. */
static const struct wl_pointer_listener pointer_listener = {p_enter, p_leave,  p_motion, p_button,   p_axis,
                                                            p_frame, p_source, p_stop,   p_discrete, NULL};

int main(void)
{
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) return 2;
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    /* Waits until the compositor has handled the registry request, so on_global has seen the
       globals before the check below. */
    wl_display_roundtrip(display);
    if (!compositor || !shm || !wm_base || !seat) return 2;
    xdg_wm_base_add_listener(wm_base, &wm_base_listener, NULL);
    struct wl_pointer* pointer = wl_seat_get_pointer(seat);
    wl_pointer_add_listener(pointer, &pointer_listener, NULL);

    const int size = width * height * 4;
    const int fd = memfd_create("other", MFD_CLOEXEC);
    /* A new memfd is empty; it needs its 200 * 150 * 4 = 120000 bytes before the mapping is
       written to. */
    if (fd < 0 || ftruncate(fd, size) != 0) return 2;
    uint32_t* pixels = mmap(NULL, (size_t)size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED) return 2;
    /* Red FF, green 00, blue FF; the top byte is ignored in XRGB8888. */
    for (int i = 0; i < width * height; ++i) pixels[i] = 0xFFFF00FFu;
    struct wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
    buffer = wl_shm_pool_create_buffer(pool, 0, width, height, width * 4, WL_SHM_FORMAT_XRGB8888);
    /* The buffer keeps the pool's memory alive, and libwayland sent a duplicate of the descriptor,
       so both can go now. */
    wl_shm_pool_destroy(pool);
    close(fd);

    surface = wl_compositor_create_surface(compositor);
    struct xdg_surface* xs = xdg_wm_base_get_xdg_surface(wm_base, surface);
    xdg_surface_add_listener(xs, &xdg_surface_listener, NULL);
    struct xdg_toplevel* top = xdg_surface_get_toplevel(xs);
    xdg_toplevel_add_listener(top, &toplevel_listener, NULL);
    xdg_toplevel_set_title(top, "other");
    /* Of one size: a tiling desktop lets it float. */
    xdg_toplevel_set_min_size(top, width, height);
    xdg_toplevel_set_max_size(top, width, height);
    /* Commits without a buffer, which asks for the first configure; attaching a picture before
       that is a protocol error. */
    wl_surface_commit(surface);
    /* Sends queued requests, sleeps until events come and calls their handlers; it turns negative
       when the connection fails, which ends the program with 0. */
    while (wl_display_dispatch(display) >= 0) {
    }
    return 0;
}
