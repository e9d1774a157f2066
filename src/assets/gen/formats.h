// File formats the game's resources come in: BMP, CUR, ICO, WAVE, PNG and the version record.
#pragma once

#include "art.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gen {

using Bytes = std::vector<std::uint8_t>;

Bytes bmp24(const Picture& p);
// 8 bits per pixel with `palette` (its size is written as the colours used).
Bytes bmp8(const Picture& p, const std::vector<Rgb>& palette);

enum class CursorDepth { Alpha32, Paletted8, Rgb24 };
Bytes cursor(const AlphaPicture& p, CursorDepth depth, int hotX, int hotY);

// One icon image: PNG when `png`, else a 32-bit bitmap with its alpha (and the 1-bit mask that
// older readers use).
struct IconImage {
    AlphaPicture picture;
    bool png = false;
};
Bytes icon(const std::vector<IconImage>& images);

Bytes png(const AlphaPicture& p);

struct Wave {
    int rate = 0;
    int bits = 16; // 8 (unsigned) or 16 (signed)
    bool factChunk = false;
    std::vector<double> samples; // -1 .. 1
};
Bytes wave(const Wave& w);

Bytes versionRecord();

void writeFile(const std::string& path, const Bytes& data);

} // namespace gen
