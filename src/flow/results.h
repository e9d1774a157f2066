// The best results: for each variant, level, difficulty and time mode, the fewest shots and the
// shortest time in which the player cleared it, each with its date; the best five clears (by
// shots, then time) with their dates; and how many levels were started, cleared and abandoned.
// They live in a file of their own beside the settings file, in the settings file's format
// (key=value lines, written the same safe way), so the settings stay as they are. The five and
// the counts have lines of their own beside the bests ("Fuenf.", "Spiele."), so a file of an
// earlier version reads as one without them, and an earlier version reading ours finds its own
// lines as it wrote them and keeps the others. A damaged file is read as far as it is sound: a
// line that does not read as a result counts as none and is kept as it is.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flow/settings.h"

namespace flow {

// The results file's name, beside the settings file "ktmrk".
inline constexpr std::string_view resultsFileName = "ktbest";
// The results file for the settings file at `mrk`; none (empty) where the settings have none.
std::string resultsPath(const std::string& mrk);

// What a level was played as.
struct ResultKey {
    int varianz = 0;      // 0 to 2 (" A " to " C ")
    int grad = 0;         // 0 to 2 (" N " to " H ")
    int level = 1;        // 1 to 3
    bool zeitein = false; // against the time limit, else with the running clock
    bool operator==(const ResultKey&) const = default;
};

// A best value and the date it was set ("YYYY-MM-DD").
struct Best {
    int value = 0;
    std::string date;
    bool operator==(const Best&) const = default;
};

// One cleared level among the best five.
struct Clear {
    int shots = 0;
    int seconds = 0;
    std::string date;
    bool operator==(const Clear&) const = default;
};

// How often a combination was played: started, cleared, and abandoned by its own button.
struct Played {
    int started = 0;
    int cleared = 0;
    int abandoned = 0;
    bool operator==(const Played&) const = default;
};

// How many clears each combination keeps.
inline constexpr std::size_t bestClears = 5;

// Every combination, in the order the results window lists them: variant, difficulty, level,
// time mode.
std::vector<ResultKey> allResultKeys();

class Results {
public:
    using ReadResult = SettingsList::ReadResult;
    ReadResult read(const std::string& path) { return lines_.read(path); }
    // As the settings are written (makeFolder: the folder may be made, as the settings' may).
    bool write(const std::string& path, bool makeFolder) const
    {
        return !path.empty() && lines_.write(path, makeFolder);
    }
    const SettingsList& lines() const { return lines_; }

    std::optional<Best> fewestShots(const ResultKey& k) const;
    std::optional<Best> shortestTime(const ResultKey& k) const; // in seconds

    // A cleared level: its shots and seconds, on `date`. Says which records it set (a record is
    // set only by a value smaller than the best so far, or where there was none).
    struct Set {
        bool shots = false;
        bool time = false;
    };
    // A cleared level counts as cleared; one played with an aid (`aided`: a hint or an undo)
    // sets no record and is none of the best five.
    Set enter(const ResultKey& k, int shots, int seconds, const std::string& date, bool aided = false);

    // The best five clears, best first (fewer shots, then less time, then the earlier).
    std::vector<Clear> bestFive(const ResultKey& k) const;
    Played played(const ResultKey& k) const;
    void started(const ResultKey& k);
    void abandoned(const ResultKey& k);
    // Anything at all is known of the combination.
    bool any(const ResultKey& k) const;

private:
    std::optional<Best> best(const std::string& key) const;
    void setPlayed(const ResultKey& k, const Played& p);
    SettingsList lines_;
};

// The lines' keys: "Schuesse.A.N.1.Limit" and "Zeit.A.N.1.Uhr" and so on.
std::string shotsKey(const ResultKey& k);
std::string timeKey(const ResultKey& k);
std::string fiveKey(const ResultKey& k);   // "Fuenf.A.N.1.Limit=22,133,2026-12-25;..."
std::string playedKey(const ResultKey& k); // "Spiele.A.N.1.Limit=7;3;1"

// "01:23" (minutes and seconds; hours in front from an hour on: "1:02:03").
std::string resultTime(int seconds);

} // namespace flow
