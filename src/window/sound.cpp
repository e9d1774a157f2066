// Sound and volume: the sounds from the executable, silenced by the sound switch; the volume
// slider sets the program's own output volume and shows its value.
#include <string>

#include "platform/application.h"
#include "window/main_window.h"
#include "window/pointers.h"

namespace window {

namespace {
constexpr int normalLoudness = 55; // the volume a click on its value returns to
} // namespace

void TForm1::sound(std::string_view was, int wie)
{
    if (!state.ton) return;
    // Bit 0 of the mode asks for playing in the background.
    platform::app().playSound(was, (wie & 1) == 0);
}

// Not through sound(): switching the sound off must stop what plays.
void TForm1::stopSound() { platform::app().stopSound(); }

void TForm1::Trackbar1Position(controls::TSlider& Sender)
{
    const int p = Sender.Position();
    // Both channels alike; fak is still 0 for the report made while the window is being built.
    const std::uint32_t i = std::uint32_t(p) * std::uint32_t(fak);
    vol = i * 65536u + i;
    platform::app().setWaveVolume(vol);
    panel.Label7->setCaption(std::to_string(p));
    panel.Label7->setLeft(rightPanelLeft(panel.Label7->width()));
}

void TForm1::Trackbar1MouseUp(controls::TSlider& Sender, platform::MouseButton, platform::ShiftState, int, int)
{
    sound("blub", 1);
    dazu("Laut", std::to_string(Sender.Position()));
}

// The slider first shows the system's volume, then the saved loudness.
void TForm1::placeVolumeSlider()
{
    panel.Trackbar1->setpo(int(vol & 0xFFFF) / fak);
    panel.Trackbar1->setLeft(title.frage->left());
    panel.Trackbar1->setWidth(4 * title.frage->width() + 3);
    panel.Trackbar1->setTop(board.hig->top() + 15);
    panel.Trackbar1->setpo(tpos);
}

void TForm1::Label7Click(platform::Control&)
{
    if (panel.Trackbar1->Position() == normalLoudness) return;
    sound("blub", 1);
    panel.Trackbar1->setpo(normalLoudness);
}

void TForm1::Label7MouseMove(platform::Control&, platform::ShiftState, int, int)
{
    panel.Label7->setCursor(panel.Trackbar1->Position() == normalLoudness ? pointerNorm : rules::pointerFinger);
    board.Kursor(); // the platform drops the refresh this very move would cause, so no loop
}

} // namespace window
