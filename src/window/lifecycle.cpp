// placeholder until the flow helper replaces this file
#include "window/form1.h"

namespace window {

void TForm1::startMouseUp(platform::Control&, platform::MouseButton, platform::ShiftState, int, int) {}
void TForm1::neulevel(bool) {}
void TForm1::Timer1Timer() {}
void TForm1::makeenabled(bool) {}
void TForm1::abdecken() {}
void TForm1::maketop() {}

} // namespace window
