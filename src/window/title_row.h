// The title row of the main window: the close, minimise, sound and info buttons, the title
// strip that moves the window, the maker's name and the version. Each button has its own
// release handler; what a button does for the whole window is the window's (TitleRowEvents).
#pragma once

#include <memory>
#include <string>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/input.h"
#include "window/level_clock.h"
#include "window/owned.h"

namespace window {

class TitleRowEvents {
public:
    virtual ~TitleRowEvents() = default;
    virtual void closeProgram() = 0;    // aus
    virtual void minimiseProgram() = 0; // mini
    virtual void switchSound() = 0;     // tonb
    virtual void openInfo() = 0;        // frage
};

class TitleRow {
public:
    // Each button's release forgets the seconds the clock kept for a resume.
    TitleRow(platform::Form& window, LevelClock& clock, TitleRowEvents& events)
        : window_(window), clock_(clock), events_(events)
    {}

    // ---- Made in the window's paint order ----
    void createButtons();     // aus, mini, Image1, Label1, Label2, frage
    void createSoundButton(); // tonb
    // ---- Laid out by the window's creation ----
    // The close button in the top right corner of a window clientWidth wide with frame band rand.
    void placeCloseButton(int clientWidth, int rand);
    void placeButtons(); // right to left from the close button
    // The title strip centred over the board, the maker's name left, the version right of it.
    void placeTexts(int boardLeft, int boardWidth, int rand);
    void showVersion(const std::string& version);
    // The sound button's picture and hint for sound on or off.
    void showSoundSwitch(bool ton);

    // ---- The controls, under their given names ----
    Owned<platform::Image> aus;    // close button
    Owned<platform::Image> mini;   // minimise button
    Owned<platform::Image> Image1; // title strip, drag handle
    Owned<platform::Label> Label1; // "QMV-Software"
    Owned<platform::Label> Label2; // version
    Owned<platform::Image> frage;  // info button
    Owned<platform::Image> tonb;   // sound on / off

private:
    void ausMouseDown(platform::Control& Sender); // the press effect of every title button
    void ausMouseUp();
    void miniMouseUp();
    void tonbMouseUp();
    void frageMouseUp();
    void Image1MouseDown(platform::MouseButton Button);
    // The release of a title button: the press effect undone and seen before the action runs.
    void released(platform::Image& button);
    void wire(platform::Image& button, void (TitleRow::*up)());

    platform::Form& window_;
    LevelClock& clock_;
    TitleRowEvents& events_;
};

} // namespace window
