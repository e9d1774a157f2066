// The program: the command line, the real desktop, the application object, the embedded
// assets, the game.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "platform/application.h"
#include "platform/os/memory.h"
#include "platform/sdl/sdl_host.h"
#include "startup/command_line.h"
#include "startup/entry.h"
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
    std::string error;
    std::unique_ptr<platform::SdlHost> host = platform::SdlHost::create(error);
    if (!host) {
        std::fprintf(stderr, "kalotta: %s\n", error.c_str());
        return 1;
    }
    // The zoom is known before the first window: the screen check and every window use it.
    host->setZoom(startup::chooseZoom(line.zoom, startup::parseZoom(window::readSetting("Zoom")), host->desktopScale(),
                                      host->workAreaPixels(), {startup::minScreenWidth, startup::minScreenHeight}));
    platform::Application application(*host);
    assets::registerAll();
    platform::SdlHost* h = host.get();
    // One instance per desktop session: another display may run its own.
    const std::string session = host->sessionName();
    startup::Kalo(
        *host, [h](std::string caption) { h->postRaiseRequest(std::move(caption)); },
        std::string(startup::UniqueStr) + (session.empty() ? "" : "@" + session));
    return 0;
}
