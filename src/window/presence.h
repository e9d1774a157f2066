// Whether the player is here, as the activation finds it: the application's focus and the
// pause. The parts that count time only while the game is seen read it.
#pragma once

#include "platform/application.h"

namespace window {

struct Presence {
    bool deactivated = false; // between mydeactivate and myactivate
    bool paused = false;      // P or Pause, until a key or a click on the cover

    // The application has lost the focus to another program, is minimised, or is paused: no
    // level time passes.
    bool away() const { return deactivated || paused || platform::app().minimized(); }
};

} // namespace window
