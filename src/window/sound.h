// Sound and volume: the sounds from the executable, silenced by the sound switch, and the volume
// slider with its value, which set the program's own output volume (vol, fak) and keep the
// loudness (tpos). Its controls are the right panel's; its handlers are its own, wired to them
// by wire(). Saving the loudness, the panel's centre line and the launcher under the pointer are
// the window's (SoundEvents).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "controls/slider.h"
#include "platform/controls.h"
#include "platform/input.h"
#include "rules/game_state.h"
#include "window/right_panel.h"

namespace window {

class SoundEvents {
public:
    virtual ~SoundEvents() = default;
    virtual void dazu(const std::string& Name, const std::string& was) = 0; // saves one setting
    // The left edge that centres something this wide in the panel right of the board.
    virtual int rightPanelLeft(int width) const = 0;
    // The launcher under a resting pointer looks again.
    virtual void launcherUnderPointer() = 0;
};

class SoundVolume {
public:
    SoundVolume(const rules::GameState& state, RightPanel& panel, SoundEvents& events)
        : state_(state), panel_(panel), events_(events)
    {}

    // The slider's and the volume value's handlers (before the slider reports its first position).
    void wire();

    void sound(std::string_view was, int wie); // wie 0 synchronous, 1 asynchronous; nothing while ton is off
    void stopSound();                          // ends the playing sound, also while ton is off

    // The system's volume and the slider's scale (fak), read once the slider is made.
    void readVolume();
    // The saved loudness from the settings.
    void setSavedLoudness(int loudness) { tpos = loudness; }
    // The slider at left, width wide, at top: first the system's volume, then the saved loudness.
    void placeVolumeSlider(int left, int width, int top);
    // The slider and its value usable and seen exactly while the sound is on.
    void showSoundSwitch();

private:
    void Trackbar1Position(controls::TSlider& Sender);
    void Trackbar1MouseUp(controls::TSlider& Sender, platform::MouseButton Button, platform::ShiftState Shift, int X,
                          int Y);
    void Label7Click(platform::Control& Sender);
    void Label7MouseMove(platform::Control& Sender, platform::ShiftState Shift, int X, int Y);

    const rules::GameState& state_;
    RightPanel& panel_;
    SoundEvents& events_;

    std::uint32_t vol = 0; // wave volume, low 16 bits left, high 16 bits right
    int fak = 0;           // 65535 div the slider's maximum
    int tpos = 55;         // saved loudness
};

} // namespace window
