// The program's entry routine: one instance per user, the screen check, and the game's
// windows created in their order, then the event loop until the main window closes.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/host.h"

namespace startup {

// Name of the single-instance guard of the logged-on user.
inline constexpr std::string_view UniqueStr = "[0576C1FC-QMV-211218-87BC-5D7C20EF84D1]";

// Smallest primary screen the game starts on: exactly the main window's size.
constexpr int minScreenWidth = 993;
constexpr int minScreenHeight = 981;

enum class Outcome { alreadyRunning, screenTooSmall, played };

// Hands a later instance's request to raise the window with this caption to the user-interface
// thread (it is called on a thread of its own).
using RaiseRequestSink = std::function<void(std::string caption)>;

// Runs the game on `host`; the application object must exist and the resources be added.
// `uniqueName` lets tests run beside a real game. `screenMessage`, when not empty, is what the
// start-up error window says instead of naming the smallest screen (for a zoom the player
// asked for). Returns what happened; the process exit code is 0 in every case.
Outcome Kalo(platform::Host& host, RaiseRequestSink raiseRequests,
             const std::string& uniqueName = std::string(UniqueStr), const std::string& screenMessage = {});

} // namespace startup
