// The panel right of the board: the start button, the points, the level digit, the choices of
// difficulty, variant and time limit, the volume slider, the clocks, with the timers of the
// digit's pulse and of the clock. It makes its controls (the window calls each step in its paint
// order), lays them out from the board's rows and shows the points; the options, the clock, the
// sound and the level's life work its controls (their handlers are theirs).
#pragma once

#include <cstdint>
#include <string_view>

#include "controls/slider.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/timer.h"
#include "window/board.h"
#include "window/owned.h"

namespace window {

// The font of the panel's captions ("Punkte:", the hint line), height px high.
platform::Font captionFont(int height);

class RightPanel {
public:
    // In window, right of board, inside the window's frame band of band px.
    RightPanel(platform::Form& window, const Board& board, int band) : window_(window), board_(board), band_(band) {}

    // ---- Made in the window's paint order ----
    void createGlow();
    void createStartButton();
    void createPoints();          // "Punkte:" and the points
    void createOptionControls();  // "Level:", the volume, the difficulty, the level digit, the switch
    void createClocks();          // the countdown, the elapsed clock, the variant
    void configureVolumeSlider(); // the slider's stored properties, before it is loaded

    // ---- Laid out by the window's creation ----
    void placeRows();            // top to bottom, measured from the board rows
    void placeColumns(bool ton); // the buttons at its right, the captions centred, the choices in a row
    // The left edge that centres something this wide in the panel, and the panel's width.
    int centredLeft(int width) const { return board_.hig->right() + (panelWidth() - width) / 2; }
    int panelWidth() const { return window_.clientWidth() - 2 * band_ - board_.hig->right(); }

    // The points in their colour, centred.
    void showPoints(std::string_view text, std::uint32_t colour);

    // ---- The controls, under their given names ----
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

private:
    platform::Form& window_;
    const Board& board_;
    int band_;
};

} // namespace window
