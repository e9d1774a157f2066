// The main window's best results: read with the settings, entered at every cleared level and
// written at once, with a word in the hint line's place when the level set a record.
#include <ctime>
#include <string>

#include "flow/choices.h"
#include "flow/results.h"
#include "platform/application.h"
#include "rules/tables.h"
#include "text/texts.h"
#include "window/main_window.h"
#include "window/make_controls.h"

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

void TForm1::createResultsButton()
{
    // In the look of the choices (" N ", " A "), smaller: a caption on the choices' green.
    platform::Font font = panel.Label9->font();
    font.height = 16;
    font.color = flow::hell;
    panel.resultsButton = makeLabel(*this, text::str(text::Id::resultsButton), font);
    panel.resultsButton->setTransparent(false);
    panel.resultsButton->setColor(panel.Label9->color());
    panel.resultsButton->setHint(text::str(text::Id::resultsHint));
    panel.resultsButton->setCursor(rules::pointerFinger);
    panel.resultsButton->onMouseDown = [](platform::Control& c, platform::MouseButton, platform::ShiftState, int, int) {
        platform::showPressed(c);
    };
    panel.resultsButton->onMouseUp = [this](platform::Control& c, platform::MouseButton, platform::ShiftState, int,
                                            int) {
        platform::showReleased(c);
        showResults();
    };
}

void TForm1::placeResultsButton()
{
    panel.resultsButton->setLeft(rightPanelLeft(panel.resultsButton->width()));
    panel.resultsButton->setTop((panel.start->bottom() + panel.Label4->top() - panel.resultsButton->height()) / 2);
}

void TForm1::showResults()
{
    // A level in play keeps its board in view, as the choices stay locked then.
    if (state.lauf) {
        sound("no", 1);
        return;
    }
    if (messages.shown() || !messages.find(Message::results)) return;
    sound("blub", 1);
    coverPlain();
    messages.showOverBoard(Message::results);
}

void TForm1::resultsClosed()
{
    panel.Panel1->hide();
    board.Kursor();
}

void TForm1::readResults()
{
    // Where the settings cannot be kept, the results cannot either: they count for this run.
    bestPath = flow::resultsPath(mrk);
    if (!bestPath.empty()) resultsRead = results.read(bestPath);
}

void TForm1::recordResult(int level)
{
    const flow::ResultKey k{state.varianz, state.grad, level, state.zeitein};
    const int seconds = state.zeitein ? rules::timeLimit(state.grad, level) - state.zeit : int(state.diff);
    const flow::Results::Set set = results.enter(k, state.shots, seconds, today());
    if (!set.shots && !set.time) return;
    // A file we could not read is left as it is; the records of this run still count in it.
    if (!results.write(bestPath, mrkFolderMayBeMade)) {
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
