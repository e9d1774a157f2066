// The program: the real desktop, the application object, the embedded assets, the game.
#include <cstdio>
#include <memory>
#include <string>

#include "assets/assets.h"
#include "platform/application.h"
#include "platform/sdl/sdl_host.h"
#include "startup/entry.h"

int main()
{
    std::string error;
    std::unique_ptr<platform::SdlHost> host = platform::SdlHost::create(error);
    if (!host) {
        std::fprintf(stderr, "kalotta: %s\n", error.c_str());
        return 1;
    }
    platform::Application application(*host);
    assets::registerAll();
    platform::SdlHost* h = host.get();
    startup::Kalo(*host, [h](std::string caption) { h->postRaiseRequest(std::move(caption)); });
    return 0;
}
