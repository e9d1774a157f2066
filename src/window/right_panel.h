// The panel right of the board: its layout and the points. It makes its own captions (the
// points, "Level:"), lays out the controls of the parts that sit in it (the start button, the
// choices, the volume, the clocks) from the board's rows, knows its centre line and shows the
// points; each of those controls belongs to the part that drives it.
#pragma once

#include <cstdint>
#include <string_view>

#include "controls/slider.h"
#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "rules/level_events.h"
#include "window/board.h"
#include "window/owned.h"

namespace window {

// The font of the panel's captions ("Punkte:", the hint line), height px high.
platform::Font captionFont(int height);
// The panel's bold Arial in colour.
platform::Font panelFont(int height, platform::Color colour);

// The controls of the parts in the panel, as its layout places them.
struct PanelControls {
    platform::Image& start;             // the level's life
    platform::Image& zeitb;             // the options
    platform::Label& Label8;            // "Schwierig:"
    platform::Label& Label9;            // " N "
    platform::Label& Label10;           // " M "
    platform::Label& Label11;           // " H "
    platform::Label& Label14;           // "Variante:"
    platform::Label& Label15;           // the variant
    platform::Label& Label7;            // the sound: the volume value
    const controls::TSlider& Trackbar1; // and its slider, placed before
};

class RightPanel : public rules::PointsDisplay {
public:
    // In window, right of board, inside the window's frame band of band px.
    RightPanel(platform::Form& window, const Board& board, int band) : window_(window), board_(board), band_(band) {}

    // ---- Made in the window's paint order ----
    void createPoints();       // "Punkte:" and the points
    void createLevelCaption(); // "Level:"

    // ---- Laid out by the window's creation ----
    void placeRows(PanelControls c); // top to bottom, measured from the board rows
    void placeColumns(PanelControls c,
                      bool ton); // the buttons at its right, the captions centred, the choices in a row
    // The left edge that centres something this wide in the panel, and the panel's width.
    int centredLeft(int width) const { return board_.hig->right() + (panelWidth() - width) / 2; }
    int panelWidth() const { return window_.clientWidth() - 2 * band_ - board_.hig->right(); }

    // The points in their colour, centred.
    void showPoints(std::string_view text, std::uint32_t colour) override;

    // ---- The controls, under their given names ----
    Owned<platform::Label> Label4; // "Punkte:"
    Owned<platform::Label> Label5; // points value
    Owned<platform::Label> Label6; // "Level:"

private:
    platform::Form& window_;
    const Board& board_;
    int band_;
};

} // namespace window
