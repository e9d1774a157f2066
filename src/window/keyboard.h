// Keyboard play on the main window: a cursor that selects one of the 26 launchers, keys that
// press and release it as the mouse does, and keys for the start button, the choices and the
// sound, each a click on that control through the control's own mouse handlers.
#pragma once

#include <bitset>
#include <functional>
#include <memory>
#include <optional>

#include "platform/controls.h"
#include "platform/input.h"
#include "rules/game.h"
#include "rules/stage.h"

namespace window {

class Board;

// What the keys reach beyond the board, asked at the moment of the key.
struct KeyTargets {
    std::function<bool()> covered;                      // the grey cover is up: no control takes input
    std::function<platform::Control*(int key)> control; // the control a key clicks, none for others
};

// One launcher: its side and its column.
struct LauncherRef {
    rules::Side side = rules::Side::top;
    int col = 0;
    friend bool operator==(const LauncherRef&, const LauncherRef&) = default;
};

class KeyboardPlay {
public:
    KeyboardPlay(Board& board, rules::Game& game, KeyTargets targets)
        : board_(board), game_(game), targets_(std::move(targets))
    {}

    // Creates the selection frame (hidden) on the window; place() shows it.
    void createFrame(platform::Form& window);
    void place();

    void keyDown(int key, platform::ShiftState shift);
    void keyUp(int key, platform::ShiftState shift);
    // Keys released while the window was away never come back: forget them.
    void forgetKeys() { held_.reset(); }

    // The selected launcher shows the armed picture exactly while it could fire (run before
    // every repaint, so it follows every change of frei and of the feed rows).
    void update();

    LauncherRef selected() const { return sel_; }
    const platform::Image* frame() const { return frame_.get(); }

private:
    void select(LauncherRef to);
    void press(int key);
    void release(int key);
    bool pressOwnsPicture(LauncherRef l) const;

    Board& board_;
    rules::Game& game_;
    KeyTargets targets_;
    std::unique_ptr<platform::Image> frame_;
    LauncherRef sel_;                   // starts above the first column
    int pressKey_ = 0;                  // Space or Return while it holds the selected launcher
    std::optional<LauncherRef> firing_; // a keyboard release is running its shot
    std::bitset<256> held_;             // option keys down (their auto-repeat is ignored)
};

} // namespace window
