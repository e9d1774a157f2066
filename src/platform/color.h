// Colours are 32-bit values written $00BBGGRR: red in the lowest byte, blue in the third.
#pragma once

#include <cstdint>

namespace platform {

using Color = std::uint32_t;

constexpr Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return Color(r) | (Color(g) << 8) | (Color(b) << 16);
}
constexpr std::uint8_t redOf(Color c) { return std::uint8_t(c & 0xFF); }
constexpr std::uint8_t greenOf(Color c) { return std::uint8_t((c >> 8) & 0xFF); }
constexpr std::uint8_t blueOf(Color c) { return std::uint8_t((c >> 16) & 0xFF); }

constexpr Color clWhite = 0x00FFFFFF;
constexpr Color clBlack = 0x00000000;

} // namespace platform
