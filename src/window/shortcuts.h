// The keys players look for beyond the game's own: P and Pause lay the grey cover and hold the
// clock as switching away does (any key or click goes on), and Ctrl+Plus, Ctrl+Minus and
// Ctrl+0 zoom the windows in steps, the choice kept in the settings. The sound, saving and
// placing the window on the screen are the window's (ShortcutEvents).
#pragma once

#include <string>
#include <string_view>

#include "platform/form.h"
#include "platform/input.h"
#include "window/activation.h"
#include "window/message_windows.h"

namespace window {

class ShortcutEvents {
public:
    virtual ~ShortcutEvents() = default;
    virtual void sound(std::string_view was, int wie) = 0;
    virtual void dazu(const std::string& Name, const std::string& was) = 0; // saves one setting
    virtual void centreOnScreen() = 0;
};

class Shortcuts {
public:
    Shortcuts(platform::Form& window, Activation& activation, MessageWindows& messages, ShortcutEvents& events)
        : window_(window), activation_(activation), messages_(messages), events_(events)
    {}

    // A key for these: handled (the keyboard's play and the window's Escape do not see it).
    bool shortcutKeyDown(int key, platform::ShiftState shift);
    bool shortcutKeyUp(int key);

private:
    void zoomStep(int direction); // +1 larger, -1 smaller, 0 back to 100 % (or the fitted size)

    platform::Form& window_;
    Activation& activation_;
    MessageWindows& messages_;
    ShortcutEvents& events_;
    int resumeKey = 0; // the key that ended the pause: its release does nothing more
};

} // namespace window
