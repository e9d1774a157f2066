// The two-band frame every game window paints along its edges, and the tint that turns a
// picture into grey values multiplied by a colour (the grey cover, the message windows).
#pragma once

#include <cstdint>

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/form.h"

namespace window {

// A raised outer band of Breite pixels (light at top and left) along the edges of a
// width x height area and, with Innenrand, a sunken band of the same width inside it.
void border(platform::Canvas& canvas, int width, int height, platform::Color Licht, platform::Color Schatten,
            bool Innenrand, std::uint8_t Breite);
// The same on a form, from inside its onPaint.
void border(platform::Form& frm, platform::Color Licht, platform::Color Schatten, bool Innenrand, std::uint8_t Breite);

// Every pixel becomes its grey value u = (77 r + 151 g + 28 b) / 256, each channel then scaled
// by the tint's channel / 256. Works on the raw rows in one pass, integers only.
void graustufen(platform::Bitmap& Source, platform::Color Farbe);

} // namespace window
