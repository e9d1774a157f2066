// The results window.
#include "messages/results_window.h"

#include <string>
#include <vector>

#include "flow/results.h"
#include "messages/level_done_window.h"
#include "platform/input.h"
#include "rules/game_state.h"
#include "text/texts.h"

namespace messages {

namespace {
constexpr int windowWidth = 780, windowHeight = 600;
constexpr platform::Color ink = readingInk;
constexpr platform::Color darkGreen = readingDarkGreen;
constexpr int nameFont = 24, textFont = 20;
constexpr int margin = 40;
// Left edges of the table's columns, from the margin.
constexpr int columnAt[] = {0, 110, 260, 390};

// Variant captions carry blanks for their labels: for " A " both positions are 1 and the result is
// "A". Text of blanks only gives an empty string; without that check substr would throw on npos.
std::string trimmed(std::string_view s)
{
    const auto a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string_view::npos ? std::string() : std::string(s.substr(a, b - a + 1));
}

// "25.12.2026" from "2026-12-25".
std::string shownDate(const std::string& d)
{
    // Text of any other length, such as an empty date, is shown unchanged.
    return d.size() == 10 ? d.substr(8, 2) + "." + d.substr(5, 2) + "." + d.substr(0, 4) : d;
}

} // namespace

// Names a combination from its variant, difficulty, level and time limit. The variant and the
// difficulty index the tables directly, so both must lie between 0 and 2.
std::string resultName(const flow::ResultKey& k)
{
    static constexpr text::Id variants[] = {text::Id::variantA, text::Id::variantB, text::Id::variantC};
    static constexpr text::Id grades[] = {text::Id::difficultyLowHint, text::Id::difficultyMiddleHint,
                                          text::Id::difficultyHighHint};
    return text::fill(text::Id::resultsRow,
                      {trimmed(text::get(variants[k.varianz])), text::get(grades[k.grad]), std::to_string(k.level),
                       text::get(k.zeitein ? text::Id::resultsWithLimit : text::Id::resultsWithoutLimit)});
}

// Makes all controls once and fixes what does not depend on the results. The captions stay empty
// until showOverBoard calls fill, which picks a page for showPage to write.
ResultsWindow::ResultsWindow(window::MessageHost& host, TForm2& form2)
    : MessageForm(host, window::Message::results, windowWidth, windowHeight, {0x0000CC00, 0x00004400})
{
    makeReadingTop(form2, text::str(text::Id::resultsTitle), Title1, Title2);
    none = makeText(text::str(text::Id::resultsNone), textFont, ink);
    game = makeText("", nameFont, darkGreen);
    played = makeText("", textFont, ink);
    // One label holds a whole column, its rows separated by "\r", so the same font in all four
    // keeps the rows level.
    for (auto& c : table) c = makeText("", textFont, ink);
    noClear = makeText(text::str(text::Id::resultsNoClear), textFont, ink);
    fewest = makeText("", textFont, ink);
    fastest = makeText("", textFont, ink);
    // The mouse button is not looked at: a release of any of them turns the page by the given
    // step.
    auto button = [this](text::Id id, int by) {
        return makeReadingButton(text::str(id), 28, text::str(text::Id::resultsPageHint),
                                 [this, by](platform::MouseButton) { turn(by); });
    };
    previous = button(text::Id::resultsPrevious, -1);
    next = button(text::Id::resultsNext, 1);
    page = makeText("", textFont, ink);
    // Comes after all other controls are made, since the emblem is the last in the paint order.
    finishReading(*Title1, *Title2);

    none->setTop(200);
    game->setLeft(margin);
    game->setTop(128);
    played->setLeft(margin);
    played->setTop(170);
    for (std::size_t i = 0; i < table.size(); ++i) {
        // With the margin of 40 the columns start at 40, 150, 300 and 430.
        table[i]->setLeft(margin + columnAt[i]);
        table[i]->setTop(214);
    }
    noClear->setLeft(margin);
    noClear->setTop(250);
    fewest->setLeft(margin);
    fewest->setTop(392);
    fastest->setLeft(margin);
    fastest->setTop(424);
    const int buttonsTop = clientHeight() - 2 * host_.frameBand() - previous->height() - 22;
    previous->setLeft(margin);
    previous->setTop(buttonsTop);
    next->setLeft(clientWidth() - margin - next->width());
    next->setTop(buttonsTop);
    // Centred in height against the buttons; showPage sets the left edge, as the width changes
    // with the numbers.
    page->setTop(buttonsTop + (previous->height() - page->height()) / 2);
}

// Runs at each showing, so that games played since the last one are included.
void ResultsWindow::fill()
{
    // Every combination the player has played, in the table's order; the chosen one first shown.
    const flow::Results& r = host_.bestResults().results();
    pages_.clear();
    for (const flow::ResultKey& k : flow::allResultKeys())
        if (r.any(k)) pages_.push_back(k);
    const flow::ResultKey chosen = host_.bestResults().chosen();
    // Stays at the first page when the chosen combination has not been played and so has no page.
    std::size_t at = 0;
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i] == chosen) at = i;
    none->setLeft((clientWidth() - none->width()) / 2);
    showPage(at);
}

// Writes page i into the existing labels. It first sets the general visibility, then hides again
// what this page has no content for.
void ResultsWindow::showPage(std::size_t i)
{
    const bool any = !pages_.empty();
    none->setVisible(!any);
    for (platform::Label* l : {game.get(), played.get(), fewest.get(), fastest.get(), page.get(), previous.get(),
                               next.get(), table[0].get(), table[1].get(), table[2].get(), table[3].get()})
        l->setVisible(any);
    // Hidden before the early return too, so that with no results only the none label remains of
    // the texts below the heading.
    noClear->hide();
    if (!any) return;
    // An index outside the pages falls back to the first one.
    page_ = i < pages_.size() ? i : 0;
    const flow::ResultKey& k = pages_[page_];
    const flow::Results& r = host_.bestResults().results();
    game->setCaption(resultName(k));
    const flow::Played p = r.played(k);
    played->setCaption(text::fill(text::Id::resultsPlayed,
                                  {std::to_string(p.started), std::to_string(p.cleared), std::to_string(p.abandoned)}));

    const std::vector<flow::Clear> five = r.bestFive(k);
    // Each column begins with its heading; the clears follow as further rows.
    std::array<std::string, 4> columns = {text::str(text::Id::resultsRank), text::str(text::Id::resultsShots),
                                          text::str(text::Id::resultsTime), text::str(text::Id::resultsDate)};
    // The place is the position in the list: two clears give the rank column its heading, "1." and
    // "2.".
    for (std::size_t n = 0; n < five.size(); ++n) {
        columns[0] += "\r" + std::to_string(n + 1) + ".";
        columns[1] += "\r" + std::to_string(five[n].shots);
        columns[2] += "\r" + flow::resultTime(five[n].seconds);
        columns[3] += "\r" + shownDate(five[n].date);
    }
    for (std::size_t c = 0; c < table.size(); ++c) {
        table[c]->setCaption(columns[c]);
        // With no clears the headings would stand alone, so the columns made visible above are
        // hidden again.
        table[c]->setVisible(!five.empty());
    }
    const auto s = r.fewestShots(k);
    const auto t = r.shortestTime(k);
    // A file of an earlier version has the records without the five.
    noClear->setVisible(five.empty() && !s && !t);
    // A missing record leaves the line empty; its label stays visible.
    fewest->setCaption(s ? text::fill(text::Id::resultsFewest, {std::to_string(s->value), shownDate(s->date)}) : "");
    fastest->setCaption(t ? text::fill(text::Id::resultsFastest, {flow::resultTime(t->value), shownDate(t->date)})
                          : "");
    page->setCaption(text::fill(text::Id::resultsPage, {std::to_string(page_ + 1), std::to_string(pages_.size())}));
    page->setLeft((clientWidth() - page->width()) / 2);
    // With a single page there is nothing to turn to, so both buttons go.
    const bool more = pages_.size() > 1;
    previous->setVisible(more);
    next->setVisible(more);
}

void ResultsWindow::turn(int by)
{
    // This also keeps the remainder below from dividing by zero when there are no pages.
    if (pages_.size() < 2) return;
    const auto n = static_cast<int>(pages_.size());
    // Adding n corrects the negative remainder: with 5 pages, going back from page 0 gives -1,
    // then 4, the last page. Going on from 4 gives 5 % 5 = 0, the first.
    showPage(static_cast<std::size_t>(((static_cast<int>(page_) + by) % n + n) % n));
}

// The arrow keys turn pages at the press, and their release is reported as handled too. All other
// keys go to the common close key handling.
bool ResultsWindow::closeKey(int key, bool down)
{
    if (key == platform::keyLeft || key == platform::keyRight) {
        if (down && visible()) turn(key == platform::keyLeft ? -1 : 1);
        return true;
    }
    return MessageForm::closeKey(key, down);
}

void ResultsWindow::showOverBoard()
{
    // Filled before it is shown, so that the window appears with the current results and the
    // chosen combination.
    fill();
    MessageForm::showOverBoard();
}

void ResultsWindow::closeEffects() { host_.bestResults().resultsClosed(); }

} // namespace messages
