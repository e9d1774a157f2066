// placeholder until the flow helper replaces this file
#include "window/form1.h"

namespace window {

void TForm1::Label9MouseDown(platform::Control&, platform::MouseButton, platform::ShiftState, int, int) {}
void TForm1::Label9MouseUp(platform::Control&, platform::MouseButton, platform::ShiftState, int, int) {}
void TForm1::gradschalten() {}
void TForm1::makegrad() {}
void TForm1::Label15MouseDown(platform::Control&, platform::MouseButton, platform::ShiftState, int, int) {}
void TForm1::Label15MouseUp(platform::Control&, platform::MouseButton, platform::ShiftState, int, int) {}
void TForm1::makevarianz(std::int32_t) {}
void TForm1::zahlMouseDown(platform::Control&, platform::MouseButton, platform::ShiftState, int, int) {}
void TForm1::zahlMouseUp(platform::Control&, platform::MouseButton, platform::ShiftState, int, int) {}
void TForm1::makelevel() {}
void TForm1::makepunkte() {}
void TForm1::anzeige() {}
void TForm1::zahlgr() {}
void TForm1::Timer2Timer() {}

} // namespace window
