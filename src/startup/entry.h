// The program's entry routine: one instance per user, the screen check, and the game's
// windows created in their order, then the event loop until the main window closes.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/host.h"
#include "platform/os/services.h"

namespace startup {

// Name of the single-instance guard of the logged-on user.
inline constexpr std::string_view UniqueStr = "[0576C1FC-QMV-211218-87BC-5D7C20EF84D1]";

// Smallest primary screen the game starts on: exactly the main window's size.
constexpr int minScreenWidth = 993;
constexpr int minScreenHeight = 981;

enum class Outcome { alreadyRunning, screenTooSmall, played };

// Hands a later instance's request to raise the window with this caption to the user-interface
// thread (it is called on a thread of its own), with the activation token the later start
// brought from its launcher (empty: none).
using RaiseRequestSink = std::function<void(std::string caption, std::string activationToken)>;

// As a later instance: asks the first to raise its main window, handing on this start's
// activation token (XDG_ACTIVATION_TOKEN), and shows nothing (a line on stderr when the first
// did not take the request).
void askFirstToRaise(platform::SingleInstance& mh);

// Runs the game on `host`; the application object must exist and the resources be added.
// `uniqueName` lets tests run beside a real game. `screenMessage`, when not empty, is what the
// start-up error window says instead of naming the smallest screen (for a zoom the player
// asked for). Returns what happened; the process exit code is 0 in every case.
Outcome Kalo(platform::Host& host, RaiseRequestSink raiseRequests,
             const std::string& uniqueName = std::string(UniqueStr), const std::string& screenMessage = {});
// The same with the guard already taken (before the display was opened): `mh` is the first.
Outcome Kalo(platform::Host& host, platform::SingleInstance& mh, RaiseRequestSink raiseRequests,
             const std::string& screenMessage = {});

} // namespace startup
