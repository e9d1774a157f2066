// localStorage through a few lines of JavaScript: every access may throw (storage disabled,
// full, or denied to the page), and each one says so by its result instead.
#include "platform/os/web/storage.h"

#include <emscripten.h>

#include <climits>

namespace platform::web {

namespace {

// -1: no such key; -2: the storage cannot be read; -3: the value holds a character above 255.
// (The JavaScript is kept from the formatter, which would split its operators, and
// quotes its strings with double quotes: a single quote would be a C character constant.)
// clang-format off
EM_JS(int, storedLength, (const char* key), {
    try {
        const v = window.localStorage.getItem(UTF8ToString(key));
        if (v === null) return -1;
        for (let i = 0; i < v.length; ++i)
            if (v.charCodeAt(i) > 255) return -3;
        return v.length;
    } catch (e) {
        return -2;
    }
});

EM_JS(int, copyStored, (const char* key, unsigned char* to, int size), {
    try {
        const v = window.localStorage.getItem(UTF8ToString(key));
        if (v === null || v.length !== size) return 0;
        for (let i = 0; i < size; ++i) {
            const c = v.charCodeAt(i);
            if (c > 255) return 0;
            HEAPU8[to + i] = c;
        }
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, storeValue, (const char* key, const unsigned char* from, int size), {
    try {
        let s = "";
        for (let i = 0; i < size; i += 8192)
            s += String.fromCharCode.apply(null, HEAPU8.subarray(from + i, from + Math.min(size, i + 8192)));
        window.localStorage.setItem(UTF8ToString(key), s);
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, probeStorage, (), {
    try {
        const k = "kalotta:.probe";
        window.localStorage.setItem(k, "1");
        window.localStorage.removeItem(k);
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

} // namespace

std::string storageKey(const std::string& path) { return "kalotta:" + path; }

StoredRead readStored(const std::string& key, std::size_t limit, std::vector<std::uint8_t>& bytes, bool& tooLarge)
{
    tooLarge = false;
    bytes.clear();
    const int n = storedLength(key.c_str());
    if (n == -1) return StoredRead::Missing;
    if (n < 0) return StoredRead::Unreadable;
    if (static_cast<std::size_t>(n) > limit) {
        tooLarge = true;
        return StoredRead::Unreadable;
    }
    bytes.resize(static_cast<std::size_t>(n));
    if (!copyStored(key.c_str(), bytes.data(), n)) {
        bytes.clear();
        return StoredRead::Unreadable;
    }
    return StoredRead::Read;
}

bool writeStored(const std::string& key, std::span<const std::uint8_t> bytes)
{
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return false;
    return storeValue(key.c_str(), bytes.data(), static_cast<int>(bytes.size())) == 1;
}

bool storedExists(const std::string& key) { return storedLength(key.c_str()) != -1; }

bool storageWritable() { return probeStorage() == 1; }

} // namespace platform::web
