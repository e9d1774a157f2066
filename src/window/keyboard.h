// Keyboard play on the main window: a cursor that selects one of the 26 launchers, keys that
// press and release it through the launchers' own handlers, and keys for the start button and
// the choices, each handed to the same handlers a mouse click on that control reaches.
#pragma once

#include <bitset>
#include <memory>
#include <optional>

#include "platform/controls.h"
#include "platform/input.h"
#include "rules/stage.h"

namespace window {

class TForm1;

// One launcher: its side and its column.
struct LauncherRef {
    rules::Side side = rules::Side::top;
    int col = 0;
    friend bool operator==(const LauncherRef&, const LauncherRef&) = default;
};

class KeyboardPlay {
public:
    explicit KeyboardPlay(TForm1& form) : f_(form) {}

    // Creates the selection frame (hidden) on the main window; place() shows it.
    void createFrame();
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

    TForm1& f_;
    std::unique_ptr<platform::Image> frame_;
    LauncherRef sel_;                   // starts above the first column
    int pressKey_ = 0;                  // Space or Return while it holds the selected launcher
    std::optional<LauncherRef> firing_; // a keyboard release is running its shot
    std::bitset<256> held_;             // option keys down (their auto-repeat is ignored)
};

} // namespace window
