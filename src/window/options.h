// The options of the panel right of the board with the level clock: the choices of difficulty,
// board variant and level, the level digit and its pulse, the time-limit switch, the countdown
// and the elapsed clock with its one-second tick. Each choice is saved at once and refused
// while a level runs. Its controls are the right panel's; its handlers are its own, wired to
// them by wire(). The cover's tint follows the level shown (Cover); saving, sound and layout are
// the window's (OptionsEvents).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/color.h"
#include "platform/controls.h"
#include "platform/input.h"
#include "rules/game.h"
#include "rules/game_state.h"
#include "window/cover.h"
#include "window/right_panel.h"

namespace window {

class LevelLifecycle;

class OptionsEvents {
public:
    virtual ~OptionsEvents() = default;
    virtual void sound(std::string_view was, int wie) = 0;
    virtual void dazu(const std::string& Name, const std::string& was) = 0; // saves one setting
    // The left edge that centres something this wide in the panel right of the board.
    virtual int rightPanelLeft(int width) const = 0;
};

class OptionsPanel {
public:
    OptionsPanel(rules::GameState& state, rules::Game& game, RightPanel& panel, Cover& cover, LevelLifecycle& lifecycle,
                 OptionsEvents& events)
        : state_(state), game_(game), panel_(panel), cover_(cover), lifecycle_(lifecycle), events_(events)
    {}

    // The choices', the digit's and the switch's mouse handlers and the two timers, on the
    // right panel's controls (once they are made).
    void wire();

    // ---- Laid out by the window's creation ----
    void prepareLevelDigit(); // mass, the digit's font and first picture
    void showClock();         // the countdown or the elapsed clock under the time-limit switch

    // ---- Difficulty, variant, level (options.cpp) ----
    void makegrad();                  // the chosen difficulty bright, the glow behind it
    void makevarianz(std::int32_t v); // the variant after v (-1: as it is), its caption and hint
    void makelevel();                 // the next level chosen, shown and saved
    void makepunkte();                // the start points of the level chosen
    void anzeige();                   // the level digit drawn, its pulse from the start
    void makeenabled(bool b);         // the choices unlocked (true) or locked while a level runs

    // ---- Time limit and clock (clock.cpp) ----
    void makezeit();           // the time limit of the choice
    void L12(std::int32_t sk); // the countdown at sk seconds (the elapsed clock without a limit)
    void L13();                // the elapsed clock
    void showLevelTime();      // the time limit of the choice, shown
    void zeitbild();           // the switch's picture for the limit on or off
    void zeithint();           // and its hint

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
    void zeitbMouseDown(platform::Control& Sender, platform::MouseButton Button, platform::ShiftState Shift, int X,
                        int Y);
    void zeitbMouseUp(platform::Control& Sender, platform::MouseButton Button, platform::ShiftState Shift, int X,
                      int Y);
    void Timer3Timer();

    rules::GameState& state_;
    rules::Game& game_;
    RightPanel& panel_;
    Cover& cover_;
    LevelLifecycle& lifecycle_;
    OptionsEvents& events_;

    int mass = 0;    // side of the level digit (32 after creation)
    int zhl = 0;     // ticks of the current pulse
    bool grs = true; // the pulse is growing
};

} // namespace window
