// The text engine behind Canvas and Label: the embedded Liberation Sans through FreeType,
// measured like SDL2_ttf measures (hinted advances, kerning, ink box united with the line).
#pragma once

#include <span>
#include <string_view>

#include "platform/canvas.h"
#include "platform/resources.h"

namespace platform {

class Bitmap;

// The fonts and their licence, compiled in at build time.
std::span<const Resource> fontResources();

namespace text {

// Draws one or more lines (a carriage return breaks the line) with the top-left of the text
// box at (x, y) of the target, blended onto what is there; nothing outside `clip` is touched.
void draw(Bitmap& target, const Rect& clip, int x, int y, const Font& font, std::string_view utf8);

} // namespace text
} // namespace platform
