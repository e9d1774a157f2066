// The version record carried in the executable: layout and the values written into it.
// Layout: "KALVERS1", four little-endian 16-bit numbers (major, minor, patch, build), a
// little-endian 32-bit checksum (the sum of the first 16 bytes, XOR 0x5A5A5A5A), then
// UTF-8 "Key=Value" fields each ending in a NUL, the list ending in one more NUL.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "assets/project_version.h"
#include "text/texts.h"

namespace assets::version_record {

inline constexpr std::string_view magic = "KALVERS1";
inline constexpr std::size_t headerSize = 20; // magic, four numbers, checksum
inline constexpr std::uint16_t major = project_version::major;
inline constexpr std::uint16_t minor = project_version::minor;
inline constexpr std::uint16_t patch = project_version::patch;
inline constexpr std::uint16_t build = project_version::build;
inline constexpr std::uint32_t checksumMask = 0x5A5A5A5Au;

inline constexpr std::array<std::pair<std::string_view, std::string_view>, 5> fields{{
    {"CompanyName", text::get(text::Id::maker)},
    {"FileDescription", text::get(text::Id::appTitle)},
    {"ProductName", text::get(text::Id::appTitle)},
    {"FileVersion", project_version::full},
    {"LegalCopyright", text::get(text::Id::copyright)},
}};

// The checksum over the first 16 bytes of a record.
inline constexpr std::uint32_t checksum(const std::uint8_t* first16)
{
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < 16; ++i) sum += first16[i];
    return sum ^ checksumMask;
}

} // namespace assets::version_record
