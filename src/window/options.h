// The options of the panel right of the board: the choices of difficulty, board variant and
// level with their captions, the glow behind the chosen difficulty, the level digit and its
// pulse (Timer2), and the time-limit switch. Each choice is saved at once and refused while a
// level runs. The clock shows the limit of the choice (LevelClock); the cover's tint follows
// the level shown (Cover); the sounds, the settings file and the panel's centre line are those
// parts' own.
#pragma once

#include <cstdint>
#include <string>

#include "flow/clock.h"
#include "flow/pulse.h"
#include "platform/color.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/input.h"
#include "platform/timer.h"
#include "rules/game.h"
#include "rules/game_state.h"
#include "window/cover.h"
#include "window/hint_line.h"
#include "window/level_clock.h"
#include "window/owned.h"
#include "window/right_panel.h"
#include "window/settings.h"
#include "window/sound.h"

namespace window {

class OptionsPanel {
public:
    struct Parts {
        LevelClock& clock;
        const RightPanel& panel;
        Cover& cover;
        SoundVolume& sounds;
        SettingsFile& settings;
        HintLine& hint;
    };
    OptionsPanel(platform::Form& window, rules::GameState& state, const flow::LevelRun& run, rules::Game& game,
                 Parts parts)
        : window_(window), state_(state), run_(run), game_(game), parts_(parts)
    {}

    // ---- Made in the window's paint order, with their handlers ----
    void createGlow();
    void createChoices(); // "Schwierig:", the difficulties, the level digit, the switch
    void createVariant(); // "Variante:" and the variant

    // ---- Laid out by the window's creation ----
    void prepareLevelDigit();                             // mass, the digit's font and first picture
    void placeGlow() { glow->setTop(Label9->top() - 9); } // level with the difficulties

    // ---- Difficulty, variant, level ----
    void makegrad();                                 // the chosen difficulty bright, the glow behind it
    void makevarianz(std::int32_t v);                // the variant after v (-1: as it is), its caption and hint
    void setVariant(std::int32_t v) { varianz = v; } // as the settings say
    std::int32_t variant() const { return varianz; }
    void makelevel();                       // the next level chosen, shown and saved
    void makepunkte();                      // the start points of the level chosen
    void anzeige();                         // the level digit drawn, its pulse from the start
    void makeenabled(bool b);               // the choices unlocked (true) or locked while a level runs
    bool locked() const { return locked_; } // they look refused (greyed)
    void startPulse() { Timer2.setInterval(flow::pulseTickMs); }
    void stopPulse() { Timer2.setInterval(0); }

    // ---- The time-limit switch ----
    void zeitbild(); // its picture for the limit on or off
    void zeithint(); // and its hint

    // ---- The controls and the timer, under their given names ----
    Owned<platform::Image> glow;    // behind the chosen difficulty
    Owned<platform::Label> Label8;  // "Schwierig:"
    Owned<platform::Label> Label9;  // " N "
    Owned<platform::Label> Label10; // " M "
    Owned<platform::Label> Label11; // " H "
    Owned<platform::Image> zahl;    // level digit
    Owned<platform::Image> zeitb;   // time-limit switch
    Owned<platform::Label> Label14; // "Variante:"
    Owned<platform::Label> Label15; // " A ", " B ", " C "
    platform::Timer Timer2;         // pulse of the level digit

private:
    void Label9MouseDown(platform::Control& Sender, platform::MouseButton Button, platform::ShiftState Shift, int X,
                         int Y);
    void Label9MouseUp(platform::Control& Sender, platform::MouseButton Button, platform::ShiftState Shift, int X,
                       int Y);
    void gradschalten();
    void Label15MouseDown(platform::Control& Sender, platform::MouseButton Button, platform::ShiftState Shift, int X,
                          int Y);
    void Label15MouseUp(platform::Control& Sender, platform::MouseButton Button, platform::ShiftState Shift, int X,
                        int Y);
    void zahlMouseDown(platform::Control& Sender, platform::MouseButton Button, platform::ShiftState Shift, int X,
                       int Y);
    void zahlMouseUp(platform::Control& Sender, platform::MouseButton Button, platform::ShiftState Shift, int X, int Y);
    void zahlgr();
    void Timer2Timer();
    // A choice pressed while a level runs: "no", and why, in the hint line's place.
    void refuse();
    void zeitbMouseDown(platform::Control& Sender, platform::MouseButton Button, platform::ShiftState Shift, int X,
                        int Y);
    void zeitbMouseUp(platform::Control& Sender, platform::MouseButton Button, platform::ShiftState Shift, int X,
                      int Y);

    platform::Form& window_;
    rules::GameState& state_;
    const flow::LevelRun& run_;
    rules::Game& game_;
    Parts parts_;

    std::int32_t varianz = 0; // board variant 0 to 2
    int mass = 0;             // side of the level digit (32 after creation)
    int zhl = 0;              // ticks of the current pulse
    bool grs = true;          // the pulse is growing
    bool locked_ = false;     // the choices show greyed while a level runs
};

} // namespace window
