// placeholder until the flow helper replaces this file
#include "window/form1.h"

namespace window {

void TForm1::makezeit() {}
void TForm1::L12(std::int32_t) {}
void TForm1::L13() {}
void TForm1::Timer3Timer() {}
void TForm1::zeitbMouseDown(platform::Control&, platform::MouseButton, platform::ShiftState, int, int) {}
void TForm1::zeitbMouseUp(platform::Control&, platform::MouseButton, platform::ShiftState, int, int) {}
void TForm1::zeitbild() {}
void TForm1::zeithint() {}

} // namespace window
