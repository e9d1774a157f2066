// The main window's best results: read with the settings, entered at every cleared level and
// written at once, with a word in the hint line's place when the level set a record.
#include "window/results.h"

#include <ctime>
#include <string>

#include "flow/choices.h"
#include "flow/results.h"
#include "platform/application.h"
#include "rules/tables.h"
#include "text/texts.h"
#include "window/make_controls.h"
#include "window/pointers.h"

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

constexpr int recordFont = 16; // px: a record is read at a glance, as the hint line

} // namespace

void BestResults::createResultsButton()
{
    // In the look of the choices (" N ", " A "), smaller: a caption on the choices' green.
    platform::Font font = parts_.options.Label9->font();
    font.height = 16;
    font.color = flow::hell;
    resultsButton = makeLabel(window_, text::str(text::Id::resultsButton), font);
    resultsButton->setTransparent(false);
    resultsButton->setColor(parts_.options.Label9->color());
    resultsButton->setHint(text::str(text::Id::resultsHint));
    resultsButton->setCursor(rules::pointerFinger);
    resultsButton->onMouseDown = [](platform::Control& c, platform::MouseButton, platform::ShiftState, int, int) {
        platform::showPressed(c);
    };
    resultsButton->onMouseUp = [this](platform::Control& c, platform::MouseButton, platform::ShiftState, int, int) {
        resultsButtonMouseUp(c);
    };
}

void BestResults::resultsButtonMouseUp(platform::Control& Sender)
{
    platform::showReleased(Sender);
    showResults();
}

void BestResults::placeResultsButton(int startBottom)
{
    resultsButton->setLeft(parts_.panel.centredLeft(resultsButton->width()));
    resultsButton->setTop((startBottom + parts_.panel.Label4->top() - resultsButton->height()) / 2);
}

void BestResults::showResults()
{
    // A level in play keeps its board in view, as the choices stay locked then.
    if (parts_.run.lauf) {
        parts_.sounds.sound("no", 1);
        parts_.hint.showNote(text::str(text::Id::refusedDuringLevel));
        return;
    }
    if (parts_.messages.shown() || !parts_.messages.find(Message::results)) return;
    parts_.sounds.sound("blub", 1);
    parts_.cover.coverPlain();
    parts_.messages.showOverBoard(Message::results);
}

void BestResults::lockButton(bool locked)
{
    // Refused while a level runs, and seen to be, as the choices beside it.
    resultsButton->setColor(parts_.options.Label9->color());
    resultsButton->setCursor(locked ? pointerCur4 : rules::pointerFinger);
    resultsButton->setHint(locked ? "" : text::str(text::Id::resultsHint));
}

void BestResults::resultsClosed()
{
    parts_.cover.hide();
    parts_.board.Kursor();
}

void BestResults::readResults()
{
    // Where the settings cannot be kept, the results cannot either: they count for this run.
    bestPath = flow::resultsPath(parts_.settings.file());
    if (!bestPath.empty()) resultsRead = results_.read(bestPath);
}

bool BestResults::unreadable() const
{
    return resultsRead == flow::Results::ReadResult::Unreadable || resultsRead == flow::Results::ReadResult::TooLarge;
}

flow::ResultKey BestResults::playedNow() const
{
    return {parts_.options.variant(), state_.grad, state_.level, parts_.clock.state().zeitein};
}

void BestResults::save()
{
    // A file we could not read is left as it is; what this run adds still counts in it.
    if (!results_.write(bestPath, parts_.settings.folderMayBeMade()))
        parts_.hint.showNote(text::str(text::Id::resultsUnsaved));
}

void BestResults::levelStarted()
{
    parts_.run.aided = false;
    results_.started(playedNow());
    save();
}

void BestResults::levelAbandoned()
{
    results_.abandoned(playedNow());
    save();
}

void BestResults::recordResult(int level)
{
    const flow::ClockState& clock = parts_.clock.state();
    const flow::ResultKey k{parts_.options.variant(), state_.grad, level, clock.zeitein};
    const int seconds = clock.zeitein ? rules::timeLimit(state_.grad, level) - clock.zeit : int(clock.diff);
    const flow::Results::Set set = results_.enter(k, state_.shots, seconds, today(), parts_.run.aided);
    if (!results_.write(bestPath, parts_.settings.folderMayBeMade())) {
        // Only a record is worth a word here; the counts alone are kept as far as they can be.
        if (set.shots || set.time) parts_.hint.showNote(text::str(text::Id::resultsUnsaved));
        return;
    }
    if (!set.shots && !set.time) return;
    const std::string shots = std::to_string(state_.shots), time = flow::resultTime(seconds);
    text::Id said = text::Id::recordTime;
    if (set.shots && set.time)
        said = state_.shots == 1 ? text::Id::recordBothOneShot : text::Id::recordBoth;
    else if (set.shots)
        said = state_.shots == 1 ? text::Id::recordOneShot : text::Id::recordShots;
    // Told as the level-done window comes up: above its cover, in full colour.
    parts_.hint.showNote(text::fill(said, {shots, time}), recordFont, true);
}

} // namespace window
