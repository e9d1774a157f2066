// The panel right of the board: the start button, the hint line, the points, the level digit,
// the choices of difficulty, variant and time limit, the volume slider, the clocks, and the grey
// cover over the whole window, with the timers of the digit's pulse and of the clock. The
// window makes and lays them out in its paint order and works them; anyone may read them.
#pragma once

#include <memory>

#include "controls/slider.h"
#include "platform/controls.h"
#include "platform/timer.h"

namespace window {

struct RightPanel {
    std::unique_ptr<platform::Image> glow;          // behind the chosen difficulty
    std::unique_ptr<platform::Image> start;         // level start / abort
    std::unique_ptr<platform::Label> Label3;        // hint line
    std::unique_ptr<platform::Label> Label4;        // "Punkte:"
    std::unique_ptr<platform::Label> Label5;        // points value
    std::unique_ptr<platform::Label> Label6;        // "Level:"
    std::unique_ptr<controls::TSlider> Trackbar1;   // volume
    std::unique_ptr<platform::Label> Label7;        // volume value
    std::unique_ptr<platform::Label> Label8;        // "Schwierig:"
    std::unique_ptr<platform::Label> Label9;        // " N "
    std::unique_ptr<platform::Label> Label10;       // " M "
    std::unique_ptr<platform::Label> Label11;       // " H "
    std::unique_ptr<platform::Image> zahl;          // level digit
    std::unique_ptr<platform::Image> zeitb;         // time-limit switch
    std::unique_ptr<platform::Label> Label12;       // countdown
    std::unique_ptr<platform::Label> Label13;       // elapsed time
    std::unique_ptr<platform::Label> Label14;       // "Variante:"
    std::unique_ptr<platform::Label> Label15;       // " A ", " B ", " C "
    std::unique_ptr<platform::Label> resultsButton; // opens the best results
    std::unique_ptr<platform::Panel> Panel1;        // grey cover of the inactive window
    std::unique_ptr<platform::Image> grau;          // its picture (child of Panel1)
    platform::Timer Timer2;                         // pulse of the level digit
    platform::Timer Timer3;                         // clock
};

} // namespace window
