// The saved level's file: its text, its strict reading, and the file written safely.
#include "flow/saved_level.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <span>
#include <vector>

#include "flow/settings.h"
#include "platform/os/files.h"
#include "rules/tables.h"

namespace flow {

namespace {

constexpr std::string_view magic = "kalotta-level ";
constexpr std::string_view version = "1";
constexpr std::size_t fileLimit = 16 * 1024; // what we write is about 600 bytes

// FNV-1a: enough to tell a file cut short or edited from one we wrote.
std::uint32_t checksum(std::string_view text)
{
    std::uint32_t h = 2166136261u;
    for (const char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

std::string hex(std::uint32_t v)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08x", v);
    return text;
}

std::string rowKey(int row) { return "row" + std::to_string(row); }

// The lines of the text, each without its line end (LF, or CR LF).
std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// A whole decimal number within [lo, hi], nothing before or after it.
template <class T>
bool number(std::string_view s, T lo, T hi, T& out)
{
    if (s.empty() || s.front() == '+') return false;
    T v{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Reads the lines in the order they are written; the first fault ends it.
class Reader {
public:
    explicit Reader(const std::vector<std::string_view>& lines) : lines_(lines) {}

    // The value of the next line, which must be key "=" value.
    bool value(std::string_view key, std::string_view& out)
    {
        if (next_ >= lines_.size()) return false;
        const std::string_view line = lines_[next_++];
        if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != '=') return false;
        out = line.substr(key.size() + 1);
        return true;
    }
    template <class T>
    bool number(std::string_view key, T lo, T hi, T& out)
    {
        std::string_view v;
        return value(key, v) && flow::number(v, lo, hi, out);
    }
    bool flag(std::string_view key, bool& out)
    {
        int v = 0;
        if (!number(key, 0, 1, v)) return false;
        out = v == 1;
        return true;
    }
    // A board row: its cells separated by single spaces.
    bool row(int r, rules::Cells<std::int32_t, rules::boardColumns>& out)
    {
        std::string_view v;
        if (!value(rowKey(r), v)) return false;
        for (int c = 0; c < rules::boardColumns; ++c) {
            const std::size_t space = v.find(' ');
            const std::string_view cell = v.substr(0, space);
            if (!flow::number(cell, rules::emptyCell, rules::blackBall, out[c])) return false;
            if (c == rules::boardColumns - 1) return space == std::string_view::npos;
            if (space == std::string_view::npos) return false;
            v.remove_prefix(space + 1);
        }
        return true;
    }
    bool atEnd() const { return next_ == lines_.size(); }

private:
    const std::vector<std::string_view>& lines_;
    std::size_t next_ = 1; // after the version line
};

} // namespace

std::string savedLevelPath(const std::string& mrk) { return besideSettingsFile(mrk, savedLevelFileName); }

std::string serializeLevel(const SavedLevel& l)
{
    std::string t = std::string(magic) + std::string(version) + "\n";
    auto put = [&t](std::string_view key, long long v) {
        t += key;
        t += '=';
        t += std::to_string(v);
        t += '\n';
    };
    const rules::Position& p = l.position;
    put("variant", l.varianz);
    put("difficulty", l.grad);
    put("level", l.level);
    put("points", p.pkt);
    put("shots", p.shots);
    put("last-bottom", p.mu);
    put("random", p.RandSeed);
    put("time-limit", l.zeitein ? 1 : 0);
    put("seconds-left", l.zeit);
    put("seconds-played", l.diff);
    put("aided", l.aided ? 1 : 0);
    for (int r = 0; r < rules::boardRows; ++r) {
        t += rowKey(r) + "=";
        for (int c = 0; c < rules::boardColumns; ++c) {
            if (c) t += ' ';
            t += std::to_string(p.gitter[r][c]);
        }
        t += '\n';
    }
    t += "checksum=" + hex(checksum(t)) + "\n";
    return t;
}

SavedLevelRead parseLevel(std::string_view text, SavedLevel& out)
{
    if (text.empty()) return SavedLevelRead::none;
    const std::vector<std::string_view> lines = splitLines(text);
    if (lines.front().substr(0, magic.size()) != magic) return SavedLevelRead::foreign;
    // A later version may hold what this one cannot show: not ours to read.
    if (lines.front().substr(magic.size()) != version) return SavedLevelRead::foreign;

    // The checksum covers every byte before its own line.
    const std::size_t sumAt = text.rfind("checksum=");
    if (sumAt == std::string_view::npos || (sumAt > 0 && text[sumAt - 1] != '\n')) return SavedLevelRead::damaged;
    std::string_view sumText = text.substr(sumAt + 9);
    while (!sumText.empty() && (sumText.back() == '\n' || sumText.back() == '\r')) sumText.remove_suffix(1);
    if (sumText != hex(checksum(text.substr(0, sumAt)))) return SavedLevelRead::damaged;

    SavedLevel l;
    rules::Position& p = l.position;
    Reader r(lines);
    constexpr std::int32_t maxInt = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t minInt = std::numeric_limits<std::int32_t>::min();
    std::string_view ignored;
    const bool sound =
        r.number("variant", 0, 2, l.varianz) && r.number("difficulty", 0, 2, l.grad) &&
        r.number("level", 1, rules::maxlevel, l.level) && r.number("points", 1, maxInt, p.pkt) &&
        r.number("shots", 0, maxInt, p.shots) && r.number("last-bottom", rules::emptyCell, rules::blackBall, p.mu) &&
        r.number("random", minInt, maxInt, p.RandSeed) && r.flag("time-limit", l.zeitein) &&
        r.number("seconds-left", 0, rules::timeLimit(l.grad, l.level), l.zeit) &&
        r.number("seconds-played", std::uint32_t(0), std::numeric_limits<std::uint32_t>::max(), l.diff) &&
        r.flag("aided", l.aided);
    if (!sound) return SavedLevelRead::damaged;
    for (int row = 0; row < rules::boardRows; ++row)
        if (!r.row(row, p.gitter[row])) return SavedLevelRead::damaged;
    if (!r.value("checksum", ignored) || !r.atEnd()) return SavedLevelRead::damaged;
    // A limit with no second left has run out: that level is over.
    if (l.zeitein && l.zeit < 1) return SavedLevelRead::damaged;
    out = l;
    return SavedLevelRead::read;
}

SavedLevelRead readSavedLevel(const std::string& path, SavedLevel& out)
{
    if (path.empty()) return SavedLevelRead::none;
    std::vector<std::uint8_t> bytes;
    switch (platform::readWholeFile(path, fileLimit, bytes)) {
    case platform::FileRead::Read: break;
    case platform::FileRead::Missing: return SavedLevelRead::none;
    case platform::FileRead::Unreadable:
    case platform::FileRead::TooLarge: return SavedLevelRead::damaged;
    }
    const std::string text(bytes.begin(), bytes.end());
    return parseLevel(text, out);
}

namespace {

bool replace(const std::string& path, std::string_view text, bool makeFolder)
{
    if (path.empty()) return false;
    platform::ReplaceRules rules;
    rules.makeFolders = makeFolder;
    // Through a link only onto a file of ours (or an empty one), never onto anything else.
    rules.linkTargetAccepted = [](std::span<const std::uint8_t> current) {
        const std::string_view t(reinterpret_cast<const char*>(current.data()), current.size());
        return t.empty() || t.substr(0, magic.size()) == magic;
    };
    rules.linkTargetLimit = fileLimit;
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    return platform::replaceFileSafely(path, std::span<const std::uint8_t>(data, text.size()), rules);
}

} // namespace

bool writeSavedLevel(const std::string& path, const SavedLevel& l, bool makeFolder)
{
    return replace(path, serializeLevel(l), makeFolder);
}

bool emptySavedLevel(const std::string& path, bool makeFolder) { return replace(path, {}, makeFolder); }

} // namespace flow
