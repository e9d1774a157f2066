// The entry routine.
#include "startup/entry.h"

#include <cstdio>
#include <memory>

#include "platform/application.h"
#include "platform/os/services.h"
#include "startup/message_windows.h"
#include "startup/screen_error_window.h"
#include "window/main_window.h"

namespace startup {

Outcome Kalo(platform::Host& host, RaiseRequestSink raiseRequests, const std::string& uniqueName,
             const std::string& screenMessage)
{
    platform::SingleInstance mh(uniqueName);
    if (mh.result() == platform::SingleInstance::Result::AlreadyRunning) {
        // The first instance restores and raises its main window; nothing is shown here. When
        // it cannot be reached, the one who started this should hear why nothing came up.
        if (!mh.askFirstToRaise(std::string(window::MyCaption)))
            std::fputs("kalotta: the game is already running, but it did not take the request to come to the "
                       "front\n",
                       stderr);
        return Outcome::alreadyRunning;
    }

    if (raiseRequests) mh.onRaiseRequest(std::move(raiseRequests));

    const platform::Size screen = host.screenSize();
    if (screen.width < minScreenWidth || screen.height < minScreenHeight) {
        auto Formy = screenMessage.empty() ? std::make_unique<TFormy>() : std::make_unique<TFormy>(screenMessage);
        Formy->showModal();
        Formy.reset();
        return Outcome::screenTooSmall;
    }

    GameWindows windows = createGameWindows();
    platform::app().run(*windows.main);
    return Outcome::played;
}

} // namespace startup
