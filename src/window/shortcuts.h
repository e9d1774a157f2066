// The keys players look for beyond the game's own: P and Pause lay the grey cover and hold the
// clock as switching away does (any key or click goes on), and Ctrl+Plus, Ctrl+Minus and
// Ctrl+0 zoom the windows in steps, the choice kept in the settings file. Placing the window on
// the screen is the window's (ShortcutEvents).
#pragma once

#include <string>
#include <string_view>

#include "platform/form.h"
#include "platform/input.h"
#include "window/activation.h"
#include "window/lifecycle.h"
#include "window/message_windows.h"
#include "window/settings.h"
#include "window/sound.h"

namespace window {

class ShortcutEvents {
public:
    virtual ~ShortcutEvents() = default;
    virtual void centreOnScreen() = 0;
};

class Shortcuts {
public:
    struct Parts {
        Activation& activation;
        MessageWindows& messages;
        SoundVolume& sounds;
        SettingsFile& settings;
        LevelLifecycle& lifecycle; // takes back the last shot (Ctrl+Z)
    };
    Shortcuts(platform::Form& window, Parts parts, ShortcutEvents& events)
        : window_(window), activation_(parts.activation), messages_(parts.messages), sounds_(parts.sounds),
          settings_(parts.settings), lifecycle_(parts.lifecycle), events_(events)
    {}

    // A key for these: handled (the keyboard's play and the window's Escape do not see it).
    bool shortcutKeyDown(int key, platform::ShiftState shift);
    bool shortcutKeyUp(int key);

private:
    void zoomStep(int direction); // +1 larger, -1 smaller, 0 back to 100 % (or the fitted size)

    platform::Form& window_;
    Activation& activation_;
    MessageWindows& messages_;
    SoundVolume& sounds_;
    SettingsFile& settings_;
    LevelLifecycle& lifecycle_;
    ShortcutEvents& events_;
    int resumeKey = 0; // the key that ended the pause: its release does nothing more
};

} // namespace window
