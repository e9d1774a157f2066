// The settings file: reading every line in any of the encodings it may come in, the key rules,
// setting a key, and writing the list back without ever losing a line.
#include "flow/settings.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/os/files.h"

namespace flow {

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
    const std::size_t n = b.size() / 2; // an odd last byte is half a character: kept apart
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

// UTF-16 without its byte order mark, as some editors write it: the first units (up to 64) are
// all plain ASCII characters, none of them NUL, with the zero byte on one side. Nothing else is
// taken for it (a plain text never holds a NUL, so it is never mistaken).
std::optional<bool> bomlessUtf16BigEndian(std::span<const std::uint8_t> b)
{
    const std::size_t units = std::min<std::size_t>(b.size() / 2, 64);
    if (units < 2) return std::nullopt;
    bool le = true, be = true;
    for (std::size_t i = 0; i < units; ++i) {
        const std::uint8_t lo = b[2 * i], hi = b[2 * i + 1];
        le = le && hi == 0 && lo != 0 && lo < 0x80;
        be = be && lo == 0 && hi != 0 && hi < 0x80;
    }
    if (le) return false;
    if (be) return true;
    return std::nullopt;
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
    hasOddByte_ = false;
    oddByte_ = 0;
}

void SettingsList::parse(std::span<const std::uint8_t> bytes)
{
    clear();
    std::string text;
    // A UTF-16 file's odd last byte is kept, to be written back.
    const auto utf16 = [&](TextEncoding e, bool bigEndian, std::size_t bom = 2) {
        encoding_ = e;
        hasOddByte_ = bytes.size() % 2 != 0;
        if (hasOddByte_) oddByte_ = bytes.back();
        return decodeUtf16(bytes.subspan(bom), bigEndian);
    };
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        encoding_ = TextEncoding::Utf8Bom;
        text.assign(bytes.begin() + 3, bytes.end());
    } else if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        text = utf16(TextEncoding::Utf16LeBom, false);
    } else if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
        text = utf16(TextEncoding::Utf16BeBom, true);
    } else if (const std::optional<bool> bigEndian = bomlessUtf16BigEndian(bytes)) {
        // Written back whole with its mark, never with lines of another encoding beside it.
        text = utf16(*bigEndian ? TextEncoding::Utf16BeBom : TextEncoding::Utf16LeBom, *bigEndian, 0);
    } else {
        text.assign(bytes.begin(), bytes.end());
    }
    // CR LF, a lone LF and a lone CR each end a line; a last line without an end counts too.
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines_.emplace_back(text, start, i - start);
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2u : 1u;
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
        if (hasOddByte_) out.push_back(oddByte_);
        break;
    }
    }
    return out;
}

namespace {

// Where the line is that setting the key replaces: the first "key=" line of exactly that
// spelling; lines.size() when there is none (the key is appended).
std::size_t lineToSet(const std::vector<std::string>& lines, std::string_view key)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        if (l.size() > key.size() && l.compare(0, key.size(), key) == 0 && l[key.size()] == '=') return i;
    }
    return lines.size();
}

// The keys the game sets, and the longest value it may give one (any int, for the loudness).
constexpr std::string_view gameKeys[] = {"Ton", "Varianz", "Grad", "Level", "Zeit", "Laut"};
constexpr std::size_t longestValue = 11;

// How much the written file can still grow when the game sets its keys: a key that is missing
// is appended, a key's first line can become as long as the longest value makes it. Setting a
// key never takes more than its share of this, so a file that fits with this room fits again
// after every save.
std::size_t roomForGameKeys(const std::vector<std::string>& lines, TextEncoding encoding)
{
    const bool utf16 = encoding == TextEncoding::Utf16LeBom || encoding == TextEncoding::Utf16BeBom;
    const std::size_t unit = utf16 ? 2 : 1;
    std::size_t room = 0;
    for (std::string_view key : gameKeys) {
        const std::size_t longest = (key.size() + 1 + longestValue) * unit;
        const std::size_t at = lineToSet(lines, key);
        const std::string* first = at < lines.size() ? &lines[at] : nullptr;
        if (!first) {
            room += longest + 2 * unit; // with its line end
            continue;
        }
        std::size_t now = first->size();
        if (utf16) {
            std::vector<std::uint8_t> enc;
            encodeUtf16(enc, *first, false);
            now = enc.size();
        }
        if (longest > now) room += longest - now;
    }
    return room;
}

} // namespace

SettingsList::ReadResult SettingsList::read(const std::string& path)
{
    clear();
    // Only a plain file is read: a folder, a pipe or a device is neither read nor replaced, and
    // any failure to look other than a missing file means there may be a file we cannot see,
    // which must not be replaced either.
    std::vector<std::uint8_t> bytes;
    switch (platform::readWholeFile(path, maxSettingsFileSize, bytes)) {
    case platform::FileRead::Missing: return ReadResult::NoFile; // the normal first start
    case platform::FileRead::Unreadable: protected_ = true; return ReadResult::Unreadable;
    case platform::FileRead::TooLarge: protected_ = true; return ReadResult::TooLarge;
    case platform::FileRead::Read: break;
    }
    parse(bytes);
    // Decided against the size the game would write (CR LF line ends, its keys set), so that a
    // file it reads can always be saved and a file it saves is always read again.
    if (serialize().size() + roomForGameKeys(lines_, encoding_) > maxSettingsFileSize) {
        clear();
        protected_ = true;
        return ReadResult::TooLarge;
    }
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
    std::string g = name + "=" + was;
    const std::size_t at = lineToSet(lines_, name);
    if (at < lines_.size())
        lines_[at] = std::move(g);
    else
        lines_.push_back(std::move(g));
}

namespace {

// A key of the settings or of the results (which the results file "ktbest" holds, each
// "Schuesse." or "Zeit." and what was played), in any letter case, as the game reads them.
bool isGamesKey(std::string_view key)
{
    const auto same = [key](std::string_view k) { return key.size() == k.size() && startsWithNoCase(key, k); };
    const auto under = [key](std::string_view stem) { return key.size() > stem.size() && startsWithNoCase(key, stem); };
    return std::any_of(std::begin(gameKeys), std::end(gameKeys), same) || same("Zoom") || under("Schuesse.") ||
           under("Zeit.");
}

// "key=value": a key without blanks or control characters before the first "=".
bool isKeyLine(std::string_view line, std::string_view& key)
{
    const std::size_t eq = line.find('=');
    if (eq == 0 || eq == std::string_view::npos) return false;
    key = line.substr(0, eq);
    return std::none_of(key.begin(), key.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7F; });
}

} // namespace

bool readsAsSettingsFile(std::span<const std::uint8_t> bytes)
{
    const bool utf16 =
        (bytes.size() >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF))) ||
        bomlessUtf16BigEndian(bytes).has_value();
    if (!utf16 && std::find(bytes.begin(), bytes.end(), std::uint8_t(0)) != bytes.end()) return false;
    SettingsList list;
    list.parse(bytes);
    bool any = false, ours = false;
    for (const std::string& line : list.lines()) {
        if (std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; })) continue;
        std::string_view key;
        if (!isKeyLine(line, key)) return false;
        any = true;
        ours = ours || isGamesKey(key);
    }
    return ours || !any; // an empty file is one the game may have begun
}

bool SettingsList::write(const std::string& path, bool makeFolder) const
{
    if (protected_) return false;
    const std::vector<std::uint8_t> bytes = serialize();
    // Never a file that the game would then refuse to read.
    if (bytes.size() > maxSettingsFileSize) return false;
    platform::ReplaceRules rules;
    rules.makeFolders = makeFolder;
    rules.linkTargetAccepted = readsAsSettingsFile;
    rules.linkTargetLimit = maxSettingsFileSize;
    return platform::replaceFileSafely(path, bytes, rules);
}

bool readSound(const SettingsList& sl) { return sl.value("Ton") != "aus"; }
int readVariant(const SettingsList& sl) { return readChoice(sl, "Varianz", 0, 1, 2); }
int readDifficulty(const SettingsList& sl) { return readChoice(sl, "Grad", 0, 1, 2); }
int readLevelChoice(const SettingsList& sl) { return readChoice(sl, "Level", 1, 2, 3); }
bool readTimeLimit(const SettingsList& sl) { return sl.value("Zeit") == "1"; }

int readLoudness(const SettingsList& sl)
{
    const std::string v = sl.value("Laut");
    int loudness = 55;
    if (v.empty() || !parseDecimal(v, loudness)) return 55;
    return loudness;
}

SettingsPlace settingsPlace(const std::string& exeDir, const std::string& userFolder, bool installed,
                            const std::vector<std::string>& systemFolders)
{
    const std::string beside = exeDir + "ktmrk";
    if (!installed && platform::folderAllowsWriting(exeDir)) return {beside, beside, false};
    const auto startingSettings = [&]() -> std::string {
        if (!installed) return platform::isPlainFile(beside) ? beside : std::string();
        for (const std::string& folder : systemFolders)
            if (platform::isPlainFile(folder + "ktmrk")) return folder + "ktmrk";
        return {};
    };
    if (userFolder.empty()) {
        // An installed game never writes into its own installation: without a folder of the
        // user's it plays on unsaved, from its starting settings.
        if (installed) return {std::string(), startingSettings(), false};
        return {beside, beside, false};
    }
    const std::string mrk = userFolder + "ktmrk";
    if (platform::pathExists(mrk)) return {mrk, mrk, true};
    const std::string start = startingSettings();
    return {mrk, start.empty() ? mrk : start, true};
}

std::string besideSettingsFile(const std::string& mrk, std::string_view name)
{
    if (mrk.empty()) return {};
    const auto slash = mrk.find_last_of("/\\");
    const std::string dir = slash == std::string::npos ? std::string() : mrk.substr(0, slash + 1);
    return dir + std::string(name);
}

} // namespace flow
