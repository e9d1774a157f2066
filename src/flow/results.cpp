// The best results and their file.
#include "flow/results.h"

#include <charconv>
#include <cstdio>

namespace flow {

namespace {

constexpr const char* variants[] = {"A", "B", "C"};
constexpr const char* grades[] = {"N", "M", "H"};

std::string combination(const ResultKey& k)
{
    // The range check comes first because varianz and grad index the three-element tables below.
    // Variant 0, grade 0, level 1 with the limit gives "A.N.1.Limit".
    if (k.varianz < 0 || k.varianz > 2 || k.grad < 0 || k.grad > 2 || k.level < 1 || k.level > 3) return "?";
    return std::string(variants[k.varianz]) + "." + grades[k.grad] + "." + std::to_string(k.level) +
           (k.zeitein ? ".Limit" : ".Uhr");
}

// A sound date: YYYY-MM-DD with a month and a day that can be.
bool soundDate(std::string_view d)
{
    // The length is tested first, so the fixed positions read here and below all exist.
    if (d.size() != 10 || d[4] != '-' || d[7] != '-') return false;
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (d[i] < '0' || d[i] > '9') return false;
    const int month = (d[5] - '0') * 10 + (d[6] - '0');
    const int day = (d[8] - '0') * 10 + (d[9] - '0');
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

} // namespace

std::string resultsPath(const std::string& mrk)
{
    if (mrk.empty()) return {};
    const auto slash = mrk.find_last_of("/\\");
    // The separator stays in dir, so "saves/ktmrk" becomes "saves/ktbest"; a bare file name leaves
    // dir empty and the result relative.
    const std::string dir = slash == std::string::npos ? std::string() : mrk.substr(0, slash + 1);
    return dir + std::string(resultsFileName);
}

std::vector<ResultKey> allResultKeys()
{
    std::vector<ResultKey> keys;
    for (int v = 0; v < 3; ++v)
        for (int g = 0; g < 3; ++g)
            for (int l = 1; l <= 3; ++l)
                for (bool limit : {true, false}) keys.push_back({v, g, l, limit});
    return keys;
}

std::string shotsKey(const ResultKey& k) { return "Schuesse." + combination(k); }
std::string timeKey(const ResultKey& k) { return "Zeit." + combination(k); }

std::optional<Best> Results::best(const std::string& key) const
{
    // "VALUE;DATE": a value of at most six digits and a sound date; anything else is no result.
    const std::string v = lines_.value(key);
    const auto semi = v.find(';');
    // semi is also the length of the value, so one to six characters are let through and the
    // number stays far inside the range of int.
    if (semi == std::string::npos || semi == 0 || semi > 6) return std::nullopt;
    int value = 0;
    const auto [p, ec] = std::from_chars(v.data(), v.data() + semi, value);
    // from_chars stops at the first character it can't use, so the end pointer must reach the
    // semicolon: "12x;" fails here. It also accepts a minus sign, hence the test for negative
    // values.
    if (ec != std::errc() || p != v.data() + semi || value < 0) return std::nullopt;
    const std::string_view date = std::string_view(v).substr(semi + 1);
    if (!soundDate(date)) return std::nullopt;
    return Best{value, std::string(date)};
}

std::optional<Best> Results::fewestShots(const ResultKey& k) const { return best(shotsKey(k)); }
std::optional<Best> Results::shortestTime(const ResultKey& k) const { return best(timeKey(k)); }

Results::Set Results::enter(const ResultKey& k, int shots, int seconds, const std::string& date)
{
    Set set;
    const auto s = fewestShots(k);
    // Strictly smaller, so a tie keeps the earlier entry and its date. Shots and time are judged
    // separately, and one clear may set either, both or neither. Only the list in memory changes;
    // write() puts it on disk.
    if (!s || shots < s->value) {
        lines_.dazu(shotsKey(k), std::to_string(shots) + ";" + date);
        set.shots = true;
    }
    const auto t = shortestTime(k);
    if (!t || seconds < t->value) {
        lines_.dazu(timeKey(k), std::to_string(seconds) + ";" + date);
        set.time = true;
    }
    return set;
}

std::string resultTime(int seconds)
{
    if (seconds < 0) seconds = 0;
    char text[32];
    // 3723 gives h = 1, m = 62 % 60 = 2 and s = 3, shown as "1:02:03".
    const int h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    if (h > 0)
        std::snprintf(text, sizeof text, "%d:%02d:%02d", h, m, s);
    else
        std::snprintf(text, sizeof text, "%02d:%02d", m, s);
    return text;
}

} // namespace flow
