// The entry routine.
#include "startup/entry.h"

#include <cstdio>
#include <memory>

#include "platform/application.h"
#include "platform/os/places.h"
#include "platform/os/services.h"
#include "startup/game_windows.h"
#include "startup/screen_error_window.h"
#include "text/texts.h"

namespace startup {

// The request's text: the caption, then after a line break the token, if there is one. When the
// first cannot be reached, the one who started this should hear why nothing came up.
void askFirstToRaise(platform::SingleInstance& mh)
{
    std::string request(window::MyCaption);
    if (const std::string token = platform::environmentValue("XDG_ACTIVATION_TOKEN"); !token.empty())
        request += '\n' + token;
    if (!mh.askFirstToRaise(request)) std::fputs(text::str(text::Id::raiseNotTaken).c_str(), stderr);
}

Outcome Kalo(platform::Host& host, RaiseRequestSink raiseRequests, const std::string& uniqueName,
             const std::string& screenMessage)
{
    platform::SingleInstance mh(uniqueName);
    if (mh.result() == platform::SingleInstance::Result::AlreadyRunning) {
        // The first instance restores and raises its main window; nothing is shown here.
        askFirstToRaise(mh);
        return Outcome::alreadyRunning;
    }
    return Kalo(host, mh, std::move(raiseRequests), screenMessage);
}

Outcome Kalo(platform::Host& host, platform::SingleInstance& mh, RaiseRequestSink raiseRequests,
             const std::string& screenMessage)
{
    if (raiseRequests)
        mh.onRaiseRequest([sink = std::move(raiseRequests)](std::string request) {
            const auto cut = request.find('\n');
            std::string token = cut == std::string::npos ? std::string() : request.substr(cut + 1);
            request.resize(std::min(cut, request.size()));
            sink(std::move(request), std::move(token));
        });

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
