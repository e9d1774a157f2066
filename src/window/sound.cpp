// placeholder until the chrome helper replaces this file
#include "window/form1.h"

namespace window {

void TForm1::sound(std::string_view, int) {}
void TForm1::stopSound() {}
void TForm1::Trackbar1Position(controls::TSlider&) {}
void TForm1::Trackbar1MouseUp(controls::TSlider&, platform::MouseButton, platform::ShiftState, int, int) {}

} // namespace window
