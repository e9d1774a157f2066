// The results window.
#include "messages/results_window.h"

#include <string>
#include <vector>

#include "flow/results.h"
#include "messages/level_done_window.h"
#include "text/texts.h"

namespace messages {

namespace {
constexpr platform::Color tint = 0x0090F0B0; // a light green wood, the game's own green
constexpr platform::Color paleYellow = 0x00E2FDFE;
constexpr platform::Color darkGreen = 0x00004000;
constexpr platform::Color black = 0x00000000;
constexpr int windowWidth = 780, windowHeight = 600;
constexpr int tableTop = 128;
constexpr int tableFont = 13;
// Left edges of a column's three parts, from the column's own left.
constexpr int shotsAt = 112, timeAt = 232;
constexpr int columnLefts[] = {28, 28 + 372};

// "A N 1 Zeitlimit": the variant's and the difficulty's letters, the level, the time mode.
std::string gameName(const flow::ResultKey& k)
{
    static constexpr text::Id variants[] = {text::Id::variantA, text::Id::variantB, text::Id::variantC};
    static constexpr text::Id grades[] = {text::Id::difficultyLow, text::Id::difficultyMiddle,
                                          text::Id::difficultyHigh};
    auto letter = [](text::Id id) {
        std::string s = text::str(id);
        const auto a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
        return a == std::string::npos ? s : s.substr(a, b - a + 1);
    };
    return letter(variants[k.varianz]) + " " + letter(grades[k.grad]) + " " + std::to_string(k.level) + " " +
           text::str(k.zeitein ? text::Id::resultsLimit : text::Id::resultsClock);
}

// "25.12.2026" from "2026-12-25".
std::string shownDate(const std::string& d)
{
    return d.size() == 10 ? d.substr(8, 2) + "." + d.substr(5, 2) + "." + d.substr(0, 4) : d;
}

} // namespace

ResultsWindow::ResultsWindow(window::MessageHost& host, TForm2& form2)
    : MessageForm(host, window::Message::results, windowWidth, windowHeight, {0x0000CC00, 0x00004400})
{
    tintedCopy(form2, tint);
    aus_ = makeImage("F2_AUS", true);
    Title1 = makeText(text::str(text::Id::resultsTitle), 32, paleYellow);
    Title2 = makeText(Title1->caption(), 32, darkGreen);
    none = makeText(text::str(text::Id::resultsNone), 19, black);
    for (Column& c : columns) {
        c.game = makeText("", tableFont, black);
        c.shots = makeText("", tableFont, black);
        c.time = makeText("", tableFont, black);
    }
    Image3_ = makeImage("F2_EMBLEM", true);
    Image3_->setLeft(24);
    Image3_->setTop(25);
    arrange(32, 0);
    Title1->setLeft((clientWidth() - Title1->width()) / 2);
    Title1->setTop(76);
    offsetCopy(*Title2, *Title1, -2);
    none->setTop(tableTop + 40);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        columns[i].game->setLeft(columnLefts[i]);
        columns[i].shots->setLeft(columnLefts[i] + shotsAt);
        columns[i].time->setLeft(columnLefts[i] + timeAt);
        for (auto* l : {columns[i].game.get(), columns[i].shots.get(), columns[i].time.get()}) l->setTop(tableTop);
    }
}

void ResultsWindow::fill()
{
    // Every combination with a result, in the table's order, down the first column, then the second.
    const flow::Results& r = host_.bestResults().results();
    std::vector<std::array<std::string, 3>> rows;
    for (const flow::ResultKey& k : flow::allResultKeys()) {
        const auto s = r.fewestShots(k);
        const auto t = r.shortestTime(k);
        if (!s && !t) continue;
        rows.push_back({gameName(k), s ? std::to_string(s->value) + "  (" + shownDate(s->date) + ")" : "",
                        t ? flow::resultTime(t->value) + "  (" + shownDate(t->date) + ")" : ""});
    }
    none->setVisible(rows.empty());
    none->setLeft((clientWidth() - none->width()) / 2);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const std::size_t from = i * rowsPerColumn;
        const bool used = from < rows.size();
        std::string game, shots, time;
        if (used) {
            game = text::str(text::Id::resultsGame);
            shots = text::str(text::Id::resultsShots);
            time = text::str(text::Id::resultsTime);
            for (std::size_t j = from; j < rows.size() && j < from + rowsPerColumn; ++j) {
                game += "\r" + rows[j][0];
                shots += "\r" + rows[j][1];
                time += "\r" + rows[j][2];
            }
        }
        columns[i].game->setCaption(game);
        columns[i].shots->setCaption(shots);
        columns[i].time->setCaption(time);
    }
}

void ResultsWindow::showOverBoard()
{
    fill();
    MessageForm::showOverBoard();
}

void ResultsWindow::closeEffects() { host_.bestResults().resultsClosed(); }

} // namespace messages
