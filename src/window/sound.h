// Sound and volume: the sound switch (ton) and the sounds from the executable, silenced by it,
// and the volume slider with its value, which set the program's own output volume (vol, fak)
// and keep the loudness (tpos). The parts that play a sound get this part. Saving the loudness
// is the settings file's, the centre line the right panel's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "controls/slider.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/input.h"
#include "rules/level_events.h"
#include "window/board.h"
#include "window/owned.h"
#include "window/right_panel.h"
#include "window/settings.h"

namespace window {

class SoundVolume : public rules::Sounds {
public:
    SoundVolume(platform::Form& window, const RightPanel& panel, SettingsFile& settings, Board& board)
        : window_(window), panel_(panel), settings_(settings), board_(board)
    {}

    // ---- Made in the window's paint order ----
    void createVolume(); // the slider, then its value
    // The slider's stored properties and its handlers; then it reports its designed position.
    void loadSlider();

    void sound(std::string_view was, int wie) override; // wie 0 synchronous, 1 asynchronous; nothing while ton is off
    void stopSound();                                   // ends the playing sound, also while ton is off
    // The sound switch, as the settings or the sound button set it.
    bool soundOn() const { return ton; }
    void setSound(bool on) { ton = on; }

    // The system's volume and the slider's scale (fak), read once the slider is made.
    void readVolume();
    // The saved loudness from the settings.
    void setSavedLoudness(int loudness) { tpos = loudness; }
    // The slider at left, width wide, at top: first the system's volume, then the saved loudness.
    void placeVolumeSlider(int left, int width, int top);
    // The slider and its value usable and seen exactly while the sound is on.
    void showSoundSwitch();

    // ---- The controls, under their given names ----
    Owned<controls::TSlider> Trackbar1; // volume
    Owned<platform::Label> Label7;      // volume value

private:
    void Trackbar1Position(controls::TSlider& Sender);
    void Trackbar1MouseUp(controls::TSlider& Sender, platform::MouseButton Button, platform::ShiftState Shift, int X,
                          int Y);
    void Label7Click(platform::Control& Sender);
    void Label7MouseMove(platform::Control& Sender, platform::ShiftState Shift, int X, int Y);

    platform::Form& window_;
    const RightPanel& panel_;
    SettingsFile& settings_;
    Board& board_; // the launcher under a resting pointer looks again after a pointer shape

    bool ton = true;       // sound on
    std::uint32_t vol = 0; // wave volume, low 16 bits left, high 16 bits right
    int fak = 0;           // 65535 div the slider's maximum
    int tpos = 55;         // saved loudness
};

} // namespace window
