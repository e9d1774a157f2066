// A later tab's request to raise the game, heard on the page's channel while the program slept:
// handed to the single-instance guard's handler on the program's own turn.
#pragma once

namespace platform::web {

// The requests heard so far, each to the handler given to SingleInstance::onRaiseRequest.
void deliverRaiseRequests();

} // namespace platform::web
