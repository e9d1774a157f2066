// The page has no stop signals and no second thread: it ends when its tab closes, and a start
// that hangs shows as a page that stays blank, which the browser itself reports.
#include "platform/os/start_watch.h"

namespace platform {

void endOnStopSignals() {}

void askOnStopSignals(void (*)()) {}

// Nothing watches: the deadline is over as it is set.
StartDeadline::StartDeadline(std::chrono::milliseconds, std::string) { over_ = true; }

StartDeadline::~StartDeadline() = default;

} // namespace platform
