// A windowed program on Windows gets no SIGINT or SIGTERM (it is closed through its windows);
// the start's deadline is shared (start_deadline.cpp).

#include "platform/os/start_watch.h"

namespace platform {

void endOnStopSignals() {}
void askOnStopSignals(void (*)()) {}

} // namespace platform
