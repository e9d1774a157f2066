// The settings file: reading every line in any of the encodings it may come in, the key rules,
// setting a key, and writing the list back without ever losing a line.
#include "flow/settings.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

namespace flow {

namespace fs = std::filesystem;

namespace {

bool startsWithNoCase(std::string_view line, std::string_view prefix)
{
    if (line.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        unsigned char a = static_cast<unsigned char>(line[i]);
        unsigned char b = static_cast<unsigned char>(prefix[i]);
        if (a >= 'a' && a <= 'z') a = static_cast<unsigned char>(a - 'a' + 'A');
        if (b >= 'a' && b <= 'z') b = static_cast<unsigned char>(b - 'a' + 'A');
        if (a != b) return false;
    }
    return true;
}

void appendUtf8(std::string& out, std::uint32_t cp)
{
    // Lone surrogates are written like any other code point, so they come back on writing.
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

std::string decodeUtf16(std::span<const std::uint8_t> b, bool bigEndian)
{
    std::string out;
    out.reserve(b.size());
    const std::size_t n = b.size() / 2; // an odd last byte is half a character: dropped
    auto unit = [&](std::size_t i) -> std::uint32_t {
        return bigEndian ? (std::uint32_t(b[2 * i]) << 8) | b[2 * i + 1]
                         : (std::uint32_t(b[2 * i + 1]) << 8) | b[2 * i];
    };
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t u = unit(i);
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < n) {
            const std::uint32_t v = unit(i + 1);
            if (v >= 0xDC00 && v < 0xE000) {
                appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
                ++i;
                continue;
            }
        }
        appendUtf8(out, u);
    }
    return out;
}

void putUnit(std::vector<std::uint8_t>& out, std::uint32_t u, bool bigEndian)
{
    const auto hi = std::uint8_t(u >> 8), lo = std::uint8_t(u & 0xFF);
    if (bigEndian) {
        out.push_back(hi);
        out.push_back(lo);
    } else {
        out.push_back(lo);
        out.push_back(hi);
    }
}

void encodeUtf16(std::vector<std::uint8_t>& out, std::string_view s, bool bigEndian)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::uint32_t cp = 0xFFFD;
        std::size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
        }
        if (len > 1) {
            bool ok = i + len <= s.size();
            std::uint32_t v = c & (0x7F >> len);
            for (std::size_t k = 1; ok && k < len; ++k) {
                const auto d = static_cast<unsigned char>(s[i + k]);
                if ((d & 0xC0) != 0x80) ok = false;
                v = (v << 6) | (d & 0x3F);
            }
            if (ok) {
                cp = v;
            } else {
                cp = 0xFFFD; // text the game put there itself is ASCII; this is never reached by read lines
                len = 1;
            }
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            putUnit(out, 0xD800 + (cp >> 10), bigEndian);
            putUnit(out, 0xDC00 + (cp & 0x3FF), bigEndian);
        } else {
            putUnit(out, cp, bigEndian);
        }
        i += len;
    }
}

bool parseDecimal(std::string_view t, int& out)
{
    // An optional sign and decimal digits, nothing else, within the 32-bit range.
    bool plus = false;
    if (!t.empty() && t.front() == '+') {
        t.remove_prefix(1);
        plus = true;
    }
    if (t.empty() || t.front() == '+' || (plus && t.front() == '-')) return false;
    int v = 0;
    const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v, 10);
    if (ec != std::errc() || p != t.data() + t.size()) return false;
    out = v;
    return true;
}

int readChoice(const SettingsList& sl, std::string_view key, int fallback, int lowChoice, int highChoice)
{
    const std::string v = sl.value(key);
    for (int c = lowChoice; c <= highChoice; ++c) {
        if (v == std::to_string(c)) return c;
    }
    return fallback;
}

} // namespace

void SettingsList::clear()
{
    lines_.clear();
    encoding_ = TextEncoding::Plain;
    protected_ = false;
}

void SettingsList::parse(std::span<const std::uint8_t> bytes)
{
    lines_.clear();
    protected_ = false;
    std::string text;
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        encoding_ = TextEncoding::Utf8Bom;
        text.assign(bytes.begin() + 3, bytes.end());
    } else if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        encoding_ = TextEncoding::Utf16LeBom;
        text = decodeUtf16(bytes.subspan(2), false);
    } else if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
        encoding_ = TextEncoding::Utf16BeBom;
        text = decodeUtf16(bytes.subspan(2), true);
    } else {
        encoding_ = TextEncoding::Plain;
        text.assign(bytes.begin(), bytes.end());
    }
    // CR LF, a lone LF and a lone CR each end a line; a last line without an end counts too.
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines_.emplace_back(text, start, i - start);
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < text.size()) lines_.emplace_back(text, start);
}

std::vector<std::uint8_t> SettingsList::serialize() const
{
    std::vector<std::uint8_t> out;
    switch (encoding_) {
    case TextEncoding::Plain:
    case TextEncoding::Utf8Bom:
        if (encoding_ == TextEncoding::Utf8Bom) out = {0xEF, 0xBB, 0xBF};
        for (const std::string& l : lines_) {
            out.insert(out.end(), l.begin(), l.end());
            out.push_back('\r');
            out.push_back('\n');
        }
        break;
    case TextEncoding::Utf16LeBom:
    case TextEncoding::Utf16BeBom: {
        const bool be = encoding_ == TextEncoding::Utf16BeBom;
        putUnit(out, 0xFEFF, be);
        for (const std::string& l : lines_) {
            encodeUtf16(out, l, be);
            putUnit(out, '\r', be);
            putUnit(out, '\n', be);
        }
        break;
    }
    }
    return out;
}

SettingsList::ReadResult SettingsList::read(const std::string& path)
{
    clear();
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (ec && !fs::exists(st)) {
        // A missing file is the normal first start; any other failure to look means there may
        // be a file we cannot see, which must not be replaced.
        if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory) return ReadResult::NoFile;
        protected_ = true;
        return ReadResult::Unreadable;
    }
    if (!fs::exists(st)) return ReadResult::NoFile;
    // Only a plain file is read: a folder cannot be, and a named pipe or a device would
    // block the start or never end. Such a thing is not replaced either.
    if (!fs::is_regular_file(st)) {
        protected_ = true;
        return ReadResult::Unreadable;
    }
    std::size_t expected = maxSettingsFileSize;
    if (fs::is_regular_file(st)) {
        const std::uintmax_t size = fs::file_size(path, ec);
        if (!ec && size > maxSettingsFileSize) {
            protected_ = true;
            return ReadResult::TooLarge;
        }
        if (!ec) expected = std::size_t(size);
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        protected_ = true;
        return ReadResult::Unreadable;
    }
    // Read to the end, but never far beyond the limit, so that a file that is not a plain
    // file (or grew meanwhile) is still caught by its size.
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> chunk(expected + 1);
    while (bytes.size() <= maxSettingsFileSize) {
        in.read(reinterpret_cast<char*>(chunk.data()), std::streamsize(chunk.size()));
        if (in.bad()) {
            protected_ = true;
            return ReadResult::Unreadable;
        }
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + in.gcount());
        if (in.eof() || in.gcount() == 0) break;
    }
    if (bytes.size() > maxSettingsFileSize) {
        protected_ = true;
        return ReadResult::TooLarge;
    }
    parse(bytes);
    return ReadResult::Read;
}

std::string SettingsList::value(std::string_view key) const
{
    for (const std::string& l : lines_) {
        if (l.size() > key.size() && l[key.size()] == '=' && startsWithNoCase(l, key)) {
            return l.substr(key.size() + 1);
        }
    }
    return {};
}

void SettingsList::dazu(const std::string& name, const std::string& was)
{
    const std::string s = name + "=";
    std::string g = s + was;
    for (std::string& l : lines_) {
        if (l.compare(0, s.size(), s) == 0) {
            l = std::move(g);
            return;
        }
    }
    lines_.push_back(std::move(g));
}

bool SettingsList::write(const std::string& path) const
{
    if (protected_) return false;
    const std::vector<std::uint8_t> bytes = serialize();
    std::error_code ec;
    fs::path target(path);
    // A link stays a link: its target is what gets replaced (also one that does not exist yet).
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(target, ec)); ++hops) {
        const fs::path to = fs::read_symlink(target, ec);
        if (ec) break;
        target = to.is_absolute() ? to : target.parent_path() / to;
    }
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        ec.clear();
    }
    auto writeTo = [&](const fs::path& p) {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        out.flush();
        const bool ok = bool(out);
        out.close();
        return ok && !out.fail();
    };
    // Written beside the file and then put in its place, so that a full disk or a crash in the
    // middle of writing leaves the old file whole instead of a cut-off one.
    fs::path tmp = target;
    tmp += ".tmp";
    if (writeTo(tmp)) {
        const fs::file_status old = fs::status(target, ec);
        if (!ec && fs::exists(old)) fs::permissions(tmp, old.permissions(), ec);
        ec.clear();
        fs::rename(tmp, target, ec);
        if (!ec) return true;
        fs::remove(tmp, ec);
    } else {
        fs::remove(tmp, ec);
    }
    // A folder we may not add files to, but a file we may write: replace its contents in place.
    return writeTo(target);
}

bool readTon(const SettingsList& sl) { return sl.value("Ton") != "aus"; }
int readVarianz(const SettingsList& sl) { return readChoice(sl, "Varianz", 0, 1, 2); }
int readGrad(const SettingsList& sl) { return readChoice(sl, "Grad", 0, 1, 2); }
int readLevel(const SettingsList& sl) { return readChoice(sl, "Level", 1, 2, 3); }
bool readZeit(const SettingsList& sl) { return sl.value("Zeit") == "1"; }

int readLaut(const SettingsList& sl)
{
    const std::string v = sl.value("Laut");
    int laut = 55;
    if (v.empty() || !parseDecimal(v, laut)) return 55;
    return laut;
}

bool folderWritable(const std::string& dir)
{
    if (dir.empty()) return false;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return false;
    // A name of its own, so that whatever else lies in the folder cannot decide the answer.
    const fs::path probe = fs::path(dir) / (".ktmrk-probe-" + std::to_string(std::random_device{}()));
    bool ok = false;
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        ok = bool(out);
    }
    if (ok) fs::remove(probe, ec);
    return ok;
}

SettingsPlace settingsPlace(const std::string& exeDir, const std::string& xdgConfigHome, const std::string& home)
{
    const std::string beside = exeDir + "ktmrk";
    if (folderWritable(exeDir)) return {beside, beside};
    fs::path config;
    if (!xdgConfigHome.empty() && fs::path(xdgConfigHome).is_absolute()) {
        config = fs::path(xdgConfigHome);
    } else if (!home.empty() && fs::path(home).is_absolute()) {
        config = fs::path(home) / ".config";
    } else {
        return {beside, beside};
    }
    const std::string mrk = (config / "kalotta" / "ktmrk").string();
    std::error_code ec;
    if (!fs::exists(mrk, ec) && fs::is_regular_file(beside, ec)) return {mrk, beside};
    return {mrk, mrk};
}

} // namespace flow
