// The best results and their file.
#include "flow/results.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace flow {

namespace {

// Holds the results as lines of text and reads them afresh for each question, so there is no
// second copy to keep in step. A ResultKey is turned into a line key by combination plus a prefix
// per kind of result. The readers yield nothing, or zero counts, for a line that does not parse.
// enter builds on them: it compares with the bests read, merges the new clear into the five and
// raises the cleared count, then stores the lines again.
constexpr const char* variants[] = {"A", "B", "C"};
constexpr const char* grades[] = {"N", "M", "H"};

std::string combination(const ResultKey& k)
{
    // Must come before the arrays are indexed. Keys out of range share one name, such as "Zeit.?".
    if (k.varianz < 0 || k.varianz > 2 || k.grad < 0 || k.grad > 2 || k.level < 1 || k.level > 3) return "?";
    return std::string(variants[k.varianz]) + "." + grades[k.grad] + "." + std::to_string(k.level) +
           (k.zeitein ? ".Limit" : ".Uhr");
}

// A count or a value: one to six digits, nothing else.
std::optional<int> number(std::string_view s)
{
    // Six digits at most also keep the value far below the limit of int.
    if (s.empty() || s.size() > 6) return std::nullopt;
    int value = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars stops at the first character it cannot use, so without comparing the end "12x"
    // would pass as 12. It takes a minus sign, hence the test for negative values.
    if (ec != std::errc() || p != s.data() + s.size() || value < 0) return std::nullopt;
    return value;
}

// The parts of `s` between the separators.
std::vector<std::string_view> split(std::string_view s, char separator)
{
    // The parts are views into the text behind `s`, which must outlive them. Empty parts are kept:
    // "7;;1" gives three, and an empty text gives one.
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (;;) {
        const auto at = s.find(separator, from);
        parts.push_back(s.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

// A strict order, as sorting and upper_bound require: equal clears are not better than each other.
// Dates written YYYY-MM-DD compare as text in calendar order.
bool better(const Clear& a, const Clear& b)
{
    if (a.shots != b.shots) return a.shots < b.shots;
    if (a.seconds != b.seconds) return a.seconds < b.seconds;
    return a.date < b.date;
}

// A sound date: YYYY-MM-DD with a month and a day that can be.
bool soundDate(std::string_view d)
{
    if (d.size() != 10 || d[4] != '-' || d[7] != '-') return false;
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (d[i] < '0' || d[i] > '9') return false;
    const int month = (d[5] - '0') * 10 + (d[6] - '0');
    const int day = (d[8] - '0') * 10 + (d[9] - '0');
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

} // namespace

std::string resultsPath(const std::string& mrk) { return besideSettingsFile(mrk, resultsFileName); }

std::vector<ResultKey> allResultKeys()
{
    // 3 variants x 3 difficulties x 3 levels x 2 time modes make 54 keys, with the limit before
    // the running clock.
    std::vector<ResultKey> keys;
    for (int v = 0; v < 3; ++v)
        for (int g = 0; g < 3; ++g)
            for (int l = 1; l <= 3; ++l)
                for (bool limit : {true, false}) keys.push_back({v, g, l, limit});
    return keys;
}

std::string shotsKey(const ResultKey& k) { return "Schuesse." + combination(k); }
std::string fiveKey(const ResultKey& k) { return "Fuenf." + combination(k); }
std::string playedKey(const ResultKey& k) { return "Spiele." + combination(k); }
std::string timeKey(const ResultKey& k) { return "Zeit." + combination(k); }

std::optional<Best> Results::best(const std::string& key) const
{
    // "VALUE;DATE": a value of at most six digits and a sound date; anything else is no result.
    const std::string v = lines_.value(key);
    const auto semi = v.find(';');
    // The place of the semicolon is the length of the value, so this refuses an empty value and
    // one of more than six characters.
    if (semi == std::string::npos || semi == 0 || semi > 6) return std::nullopt;
    int value = 0;
    const auto [p, ec] = std::from_chars(v.data(), v.data() + semi, value);
    if (ec != std::errc() || p != v.data() + semi || value < 0) return std::nullopt;
    const std::string_view date = std::string_view(v).substr(semi + 1);
    if (!soundDate(date)) return std::nullopt;
    return Best{value, std::string(date)};
}

std::optional<Best> Results::fewestShots(const ResultKey& k) const { return best(shotsKey(k)); }
std::optional<Best> Results::shortestTime(const ResultKey& k) const { return best(timeKey(k)); }

std::vector<Clear> Results::bestFive(const ResultKey& k) const
{
    // "SHOTS,SECONDS,DATE;..." best first; an entry that does not read so is left out.
    std::vector<Clear> five;
    const std::string v = lines_.value(fiveKey(k));
    if (v.empty()) return five;
    for (std::string_view entry : split(v, ';')) {
        const auto f = split(entry, ',');
        if (f.size() != 3) continue;
        const auto shots = number(f[0]), seconds = number(f[1]);
        if (!shots || !seconds || !soundDate(f[2])) continue;
        five.push_back({*shots, *seconds, std::string(f[2])});
    }
    // The order in the file is not relied on, since enter's upper_bound needs a sorted list. Equal
    // entries keep their order from the file.
    std::stable_sort(five.begin(), five.end(), better);
    if (five.size() > bestClears) five.resize(bestClears);
    return five;
}

Played Results::played(const ResultKey& k) const
{
    const std::string v = lines_.value(playedKey(k)); // the parts look into it
    const auto f = split(v, ';');
    if (f.size() != 3) return {};
    const auto s = number(f[0]), c = number(f[1]), a = number(f[2]);
    // One unreadable count voids all three, and the next change counts on from zero.
    if (!s || !c || !a) return {};
    return {*s, *c, *a};
}

void Results::setPlayed(const ResultKey& k, const Played& p)
{
    lines_.dazu(playedKey(k),
                std::to_string(p.started) + ";" + std::to_string(p.cleared) + ";" + std::to_string(p.abandoned));
}

void Results::started(const ResultKey& k)
{
    Played p = played(k);
    ++p.started;
    setPlayed(k, p);
}

void Results::abandoned(const ResultKey& k)
{
    Played p = played(k);
    ++p.abandoned;
    setPlayed(k, p);
}

bool Results::any(const ResultKey& k) const
{
    return fewestShots(k) || shortestTime(k) || !bestFive(k).empty() || played(k) != Played{};
}

Results::Set Results::enter(const ResultKey& k, int shots, int seconds, const std::string& date, bool aided)
{
    Set set;
    if (!aided) {
        const auto s = fewestShots(k);
        // Strictly fewer: an equal result leaves the older record and its date standing.
        if (!s || shots < s->value) {
            lines_.dazu(shotsKey(k), std::to_string(shots) + ";" + date);
            set.shots = true;
        }
        const auto t = shortestTime(k);
        if (!t || seconds < t->value) {
            lines_.dazu(timeKey(k), std::to_string(seconds) + ";" + date);
            set.time = true;
        }
        std::vector<Clear> five = bestFive(k);
        const Clear now{shots, seconds, date};
        // After the equal ones already there: the earlier keeps its place.
        five.insert(std::upper_bound(five.begin(), five.end(), now, better), now);
        // A full list has six entries after the insertion; the cut drops the last, which may be
        // the new clear itself.
        if (five.size() > bestClears) five.resize(bestClears);
        std::string text;
        for (const Clear& c : five)
            text +=
                (text.empty() ? "" : ";") + std::to_string(c.shots) + "," + std::to_string(c.seconds) + "," + c.date;
        lines_.dazu(fiveKey(k), text);
    }
    // Outside the test for aid, so an aided clear is counted here too.
    Played p = played(k);
    ++p.cleared;
    setPlayed(k, p);
    return set;
}

std::string resultTime(int seconds)
{
    if (seconds < 0) seconds = 0;
    char text[32];
    // 3723 seconds give h = 1, m = 62 % 60 = 2 and s = 3, shown as "1:02:03"; 83 seconds give
    // "01:23".
    const int h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    if (h > 0)
        std::snprintf(text, sizeof text, "%d:%02d:%02d", h, m, s);
    else
        std::snprintf(text, sizeof text, "%02d:%02d", m, s);
    return text;
}

} // namespace flow
