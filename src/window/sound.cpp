// Sound and volume: the sounds from the executable, silenced by the sound switch; the volume
// slider sets the program's own output volume and shows its value.
#include <string>

#include "platform/application.h"
#include "window/main_window.h"

namespace window {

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

} // namespace window
