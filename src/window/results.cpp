// The main window's best results: read with the settings, entered at every cleared level and
// written at once, with a word in the hint line's place when the level set a record.
#include <ctime>
#include <string>

#include "flow/results.h"
#include "rules/tables.h"
#include "text/texts.h"
#include "window/main_window.h"

namespace window {

namespace {

// Today in the player's own time zone, "YYYY-MM-DD".
std::string today()
{
    const std::time_t now = std::time(nullptr);
    const std::tm* t = std::localtime(&now);
    if (!t) return "1970-01-01";
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", t);
    return text;
}

} // namespace

void TForm1::readResults()
{
    bestPath = flow::resultsPath(mrk);
    resultsRead = results.read(bestPath);
}

void TForm1::recordResult(int level)
{
    const flow::ResultKey k{state.varianz, state.grad, level, state.zeitein};
    const int seconds = state.zeitein ? rules::timeLimit(state.grad, level) - state.zeit : int(state.diff);
    const flow::Results::Set set = results.enter(k, state.shots, seconds, today());
    if (!set.shots && !set.time) return;
    // A file we could not read is left as it is; the records of this run still count in it.
    if (!results.write(bestPath)) {
        showNote(text::str(text::Id::resultsUnsaved));
        return;
    }
    std::string note;
    if (set.time) note = text::fill(text::Id::newBestTime, {flow::resultTime(seconds)});
    if (set.shots) {
        if (!note.empty()) note += " ";
        note += state.shots == 1 ? text::str(text::Id::newBestShot)
                                 : text::fill(text::Id::newBestShots, {std::to_string(state.shots)});
    }
    showNote(note);
}

} // namespace window
