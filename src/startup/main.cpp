// The program: the command line, the real desktop, the application object, the embedded
// assets, the game.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "platform/application.h"
#include "platform/os/memory.h"
#include "platform/os/services.h"
#include "startup/command_line.h"
#include "startup/entry.h"
#include "startup/open_desktop.h"
#include "startup/screen_error_window.h"
#include "text/texts.h"
#include "window/settings_place.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    const startup::CommandLine line = startup::parseCommandLine(args);
    switch (line.action) {
    case startup::CommandLine::Action::Help: std::fputs(startup::helpText().c_str(), stdout); return 0;
    case startup::CommandLine::Action::Version: std::fputs(startup::versionText().c_str(), stdout); return 0;
    case startup::CommandLine::Action::Error:
        std::fputs(text::fill(text::Id::commandLineError, {line.error}).c_str(), stderr);
        return 2;
    case startup::CommandLine::Action::Play: break;
    }

    platform::tuneAllocator();
    // One instance per desktop session (another display may run its own), found before any
    // display is opened: a later start only hands over to the first and ends.
    const std::string session = startup::desktopSessionName();
    platform::SingleInstance mh(std::string(startup::UniqueStr) + (session.empty() ? "" : "@" + session));
    if (mh.result() == platform::SingleInstance::Result::AlreadyRunning) {
        startup::askFirstToRaise(mh);
        startup::tellLaterStart();
        return 0;
    }
    std::string error;
    std::unique_ptr<platform::DesktopHost> host = startup::openDesktop(error);
    if (!host) {
        std::fprintf(stderr, "kalotta: %s\n", error.c_str());
        return 1;
    }
    // The zoom is known before the first window: the screen check and every window use it.
    const platform::Size window{startup::minScreenWidth, startup::minScreenHeight};
    const startup::ZoomChoice zoom =
        startup::chooseZoom(line.zoom, startup::parseZoom(window::readSetting("Zoom")), host->desktopScale(),
                            host->workAreaPixels(), window, host->screenPixels());
    if (zoom.notFitting)
        std::fputs(
            text::fill(text::Id::zoomFitted, {std::to_string(zoom.notFitting), std::to_string(zoom.percent)}).c_str(),
            stderr);
    host->setZoom(zoom.percent);
    // A factor the player named that the screen cannot hold is told as such, unless the screen
    // holds the window at no factor at all.
    std::string screenMessage;
    const platform::Size held = host->screenSize(), screen = host->screenPixels(); // at the zoom; the screen's own
    const bool fits = held.width >= window.width && held.height >= window.height;
    if (zoom.explicitPercent && !fits &&
        flow::fitsAt(startup::minZoom, {window.width, window.height}, {screen.width, screen.height}))
        screenMessage = startup::TFormy::zoomTooLargeText(zoom.percent, flow::zoomedLength(window.width, zoom.percent),
                                                          flow::zoomedLength(window.height, zoom.percent));
    platform::Application application(*host);
    assets::registerAll();
    platform::DesktopHost* h = host.get();
    startup::Kalo(
        *host, mh,
        [h](std::string caption, std::string token) { h->postRaiseRequest(std::move(caption), std::move(token)); },
        screenMessage);
    return 0;
}
