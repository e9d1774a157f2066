// The browser's storage as the page's only lasting place: one key per file, its bytes kept as
// the characters 0 to 255 of one string (so `ktmrk` and `ktbest` stay readable in the storage).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::web {

// The storage key of a file's path.
std::string storageKey(const std::string& path);

enum class StoredRead { Read, Missing, Unreadable };
// The whole value of `key`; Unreadable where the storage is disabled or the value is not bytes.
StoredRead readStored(const std::string& key, std::size_t limit, std::vector<std::uint8_t>& bytes, bool& tooLarge);
// Writes the value whole or not at all (a full or disabled storage keeps the old value).
bool writeStored(const std::string& key, std::span<const std::uint8_t> bytes);
bool storedExists(const std::string& key);
// Whether a value can be written at all (a probe key written and removed).
bool storageWritable();

} // namespace platform::web
