// The panel right of the board: the start button, the hint line, the points, the level digit,
// the choices of difficulty, variant and time limit, the volume slider, the clocks, and the grey
// cover over the whole window, with the timers of the digit's pulse and of the clock. The
// window makes and lays them out in its paint order and works them; anyone may read them.
#pragma once

#include "controls/slider.h"
#include "platform/controls.h"
#include "platform/timer.h"
#include "window/owned.h"

namespace window {

struct RightPanel {
    Owned<platform::Image> glow;        // behind the chosen difficulty
    Owned<platform::Image> start;       // level start / abort
    Owned<platform::Label> Label4;      // "Punkte:"
    Owned<platform::Label> Label5;      // points value
    Owned<platform::Label> Label6;      // "Level:"
    Owned<controls::TSlider> Trackbar1; // volume
    Owned<platform::Label> Label7;      // volume value
    Owned<platform::Label> Label8;      // "Schwierig:"
    Owned<platform::Label> Label9;      // " N "
    Owned<platform::Label> Label10;     // " M "
    Owned<platform::Label> Label11;     // " H "
    Owned<platform::Image> zahl;        // level digit
    Owned<platform::Image> zeitb;       // time-limit switch
    Owned<platform::Label> Label12;     // countdown
    Owned<platform::Label> Label13;     // elapsed time
    Owned<platform::Label> Label14;     // "Variante:"
    Owned<platform::Label> Label15;     // " A ", " B ", " C "
    platform::Timer Timer2;             // pulse of the level digit
    platform::Timer Timer3;             // clock
};

} // namespace window
