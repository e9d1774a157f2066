// Sound and volume: the sounds from the executable, silenced by the sound switch; the volume
// slider sets the program's own output volume and shows its value.
#include "window/sound.h"

#include <string>

#include "platform/application.h"
#include "window/pointers.h"

namespace window {

namespace {
constexpr int normalLoudness = 55; // the volume a click on its value returns to
} // namespace

void SoundVolume::wire()
{
    panel_.Trackbar1->OnPosition = [this](controls::TSlider& s) { Trackbar1Position(s); };
    panel_.Trackbar1->OnMouseUp = [this](controls::TSlider& s, platform::MouseButton b, platform::ShiftState sh, int x,
                                         int y) { Trackbar1MouseUp(s, b, sh, x, y); };
    panel_.Label7->onClick = [this](platform::Control& c) { Label7Click(c); };
    panel_.Label7->onMouseMove = [this](platform::Control& c, platform::ShiftState s, int x, int y) {
        Label7MouseMove(c, s, x, y);
    };
}

void SoundVolume::sound(std::string_view was, int wie)
{
    if (!state_.ton) return;
    // Bit 0 of the mode asks for playing in the background.
    platform::app().playSound(was, (wie & 1) == 0);
}

// Not through sound(): switching the sound off must stop what plays.
void SoundVolume::stopSound() { platform::app().stopSound(); }

void SoundVolume::readVolume()
{
    fak = 65535 / panel_.Trackbar1->Max();
    vol = platform::app().waveVolume();
}

void SoundVolume::placeVolumeSlider(int left, int width, int top)
{
    panel_.Trackbar1->setpo(int(vol & 0xFFFF) / fak);
    panel_.Trackbar1->setLeft(left);
    panel_.Trackbar1->setWidth(width);
    panel_.Trackbar1->setTop(top);
    panel_.Trackbar1->setpo(tpos);
}

void SoundVolume::showSoundSwitch()
{
    panel_.Label7->setVisible(state_.ton);
    panel_.Trackbar1->setEnabled(state_.ton);
}

void SoundVolume::Trackbar1Position(controls::TSlider& Sender)
{
    const int p = Sender.Position();
    // Both channels alike; fak is still 0 for the report made while the window is being built.
    const std::uint32_t i = std::uint32_t(p) * std::uint32_t(fak);
    vol = i * 65536u + i;
    platform::app().setWaveVolume(vol);
    panel_.Label7->setCaption(std::to_string(p));
    panel_.Label7->setLeft(events_.rightPanelLeft(panel_.Label7->width()));
}

void SoundVolume::Trackbar1MouseUp(controls::TSlider& Sender, platform::MouseButton, platform::ShiftState, int, int)
{
    sound("blub", 1);
    events_.dazu("Laut", std::to_string(Sender.Position()));
}

void SoundVolume::Label7Click(platform::Control&)
{
    if (panel_.Trackbar1->Position() == normalLoudness) return;
    sound("blub", 1);
    panel_.Trackbar1->setpo(normalLoudness);
}

void SoundVolume::Label7MouseMove(platform::Control&, platform::ShiftState, int, int)
{
    panel_.Label7->setCursor(panel_.Trackbar1->Position() == normalLoudness ? pointerNorm : rules::pointerFinger);
    events_.launcherUnderPointer(); // the platform drops the refresh this very move would cause, so no loop
}

} // namespace window
