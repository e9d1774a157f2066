// Sound and volume: the sounds from the executable, silenced by the sound switch; the volume
// slider sets the program's own output volume and shows its value.
#include "window/sound.h"

#include <string>

#include "platform/application.h"
#include "text/texts.h"
#include "window/make_controls.h"
#include "window/pointers.h"

namespace window {

namespace {
constexpr int normalLoudness = 55; // the volume a click on its value returns to
} // namespace

void SoundVolume::createVolume()
{
    Trackbar1 = std::make_unique<controls::TSlider>(window_);
    Label7 = makeLabel(window_, "00", captionFont(16));
}

void SoundVolume::loadSlider()
{
    Trackbar1->beginConfigure();
    Trackbar1->setwaagsenk(true);
    Trackbar1->setmi(10);
    Trackbar1->setma(100);
    Trackbar1->setpo(50);
    Trackbar1->setbFarbe(0x0039D200);
    Trackbar1->setbc(0x00000040);
    Trackbar1->setFarbe(0x0089E08D);
    Trackbar1->seta(true);
    Trackbar1->setau(-2147483647);
    Trackbar1->setao(2147483647);
    Trackbar1->setCursor(rules::pointerFinger);
    Trackbar1->setHint(text::str(text::Id::volumeHint));
    Label7->setHint(Trackbar1->hint());

    Trackbar1->OnPosition = [this](controls::TSlider& s) { Trackbar1Position(s); };
    Trackbar1->OnMouseUp = [this](controls::TSlider& s, platform::MouseButton b, platform::ShiftState sh, int x,
                                  int y) { Trackbar1MouseUp(s, b, sh, x, y); };
    Label7->onClick = [this](platform::Control& c) { Label7Click(c); };
    Label7->onMouseMove = [this](platform::Control& c, platform::ShiftState s, int x, int y) {
        Label7MouseMove(c, s, x, y);
    };
    Trackbar1->loaded();
}

void SoundVolume::sound(std::string_view was, int wie)
{
    if (!ton) return;
    // Bit 0 of the mode asks for playing in the background.
    platform::app().playSound(was, (wie & 1) == 0);
}

// Not through sound(): switching the sound off must stop what plays.
void SoundVolume::stopSound() { platform::app().stopSound(); }

void SoundVolume::readVolume()
{
    fak = 65535 / Trackbar1->Max();
    vol = platform::app().waveVolume();
}

void SoundVolume::placeVolumeSlider(int left, int width, int top)
{
    Trackbar1->setpo(int(vol & 0xFFFF) / fak);
    Trackbar1->setLeft(left);
    Trackbar1->setWidth(width);
    Trackbar1->setTop(top);
    Trackbar1->setpo(tpos);
}

void SoundVolume::showSoundSwitch()
{
    Label7->setVisible(ton);
    Trackbar1->setEnabled(ton);
}

void SoundVolume::Trackbar1Position(controls::TSlider& Sender)
{
    const int p = Sender.Position();
    // Both channels alike; fak is still 0 for the report made while the window is being built.
    const std::uint32_t i = std::uint32_t(p) * std::uint32_t(fak);
    vol = i * 65536u + i;
    platform::app().setWaveVolume(vol);
    Label7->setCaption(std::to_string(p));
    Label7->setLeft(panel_.centredLeft(Label7->width()));
}

void SoundVolume::Trackbar1MouseUp(controls::TSlider& Sender, platform::MouseButton, platform::ShiftState, int, int)
{
    sound("blub", 1);
    settings_.dazu("Laut", std::to_string(Sender.Position()));
}

void SoundVolume::Label7Click(platform::Control&)
{
    if (Trackbar1->Position() == normalLoudness) return;
    sound("blub", 1);
    Trackbar1->setpo(normalLoudness);
}

void SoundVolume::Label7MouseMove(platform::Control&, platform::ShiftState, int, int)
{
    Label7->setCursor(Trackbar1->Position() == normalLoudness ? pointerNorm : rules::pointerFinger);
    board_.Kursor(); // the platform drops the refresh this very move would cause, so no loop
}

} // namespace window
