// placeholder until the chrome helper replaces this file
#include "window/form1.h"

namespace window {

void TForm1::leseEinstellungen() {}
void TForm1::leseOptionen() {}
void TForm1::dazu(const std::string&, const std::string&) {}
void TForm1::schreibeEinstellungen() {}

} // namespace window
