// The choice of the desktop backend, and the session name a later start looks for.
#include "startup/open_desktop.h"

#include "platform/desktop_choice.h"
#include "platform/desktop_trouble.h"
#include "platform/os/places.h"
#if KALOTTA_SDL
#include "platform/sdl/sdl_host.h"
#endif
#include "startup/desktop_words.h"
#include "text/texts.h"
#if KALOTTA_WAYLAND
#include "platform/wayland/wayland_host.h"
#endif
#if KALOTTA_WEB
#include "platform/web/web_host.h"
#endif

namespace startup {

namespace {

std::string env(const char* name) { return platform::environmentValue(name); }

} // namespace

void tellLaterStart()
{
#if KALOTTA_WEB
    platform::WebHost::showLaterTabNotice(text::str(text::Id::laterTab));
#endif
}

std::unique_ptr<platform::DesktopHost> openDesktop(std::string& error)
{
    platform::setDesktopTroubleWords(&desktopTroubleWords);
    const platform::DesktopChoice choice = platform::chooseDesktop(platform::desktopEnvironment());
#if KALOTTA_WEB
    if (choice.desktop == platform::Desktop::Browser) return platform::WebHost::create(error);
#endif
#if KALOTTA_WAYLAND
    if (choice.ownWaylandClient) {
        if (std::unique_ptr<platform::WaylandHost> host = platform::WaylandHost::create(error)) return host;
        // A compositor our client cannot use (one without subsurfaces, say): SDL's own way
        // there, or the session's X11 server.
        std::string sdlError;
        if (std::unique_ptr<platform::DesktopHost> host = platform::SdlHost::create(sdlError)) return host;
        return nullptr;
    }
#endif
#if KALOTTA_SDL
    return platform::SdlHost::create(error);
#else
    (void)choice;
    error = platform::desktopTroubleText(platform::DesktopTrouble::noBackend);
    return nullptr;
#endif
}

std::string desktopSessionName()
{
    const platform::Desktop desktop = platform::chooseDesktop(platform::desktopEnvironment()).desktop;
    if (desktop == platform::Desktop::Windows) return {};
    if (desktop == platform::Desktop::Browser) return "browser";
    if (desktop == platform::Desktop::Wayland) {
        const std::string w = env("WAYLAND_DISPLAY");
        return "wayland:" + (w.empty() ? std::string("wayland-0") : w);
    }
    // ":0", ":0.0" and "unix:0" are one display; its screens share one desktop session.
    std::string d = env("DISPLAY");
    const auto colon = d.rfind(':');
    if (colon != std::string::npos) {
        if (const auto dot = d.find('.', colon); dot != std::string::npos) d.erase(dot);
        if (d.compare(0, colon, "unix") == 0) d.erase(0, colon);
    }
    return "x11:" + d;
}

} // namespace startup
