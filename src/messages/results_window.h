// The results window: what the player has done in each variant, difficulty, level and time
// mode, one combination a page, named in words: how often it was started, cleared and
// abandoned, the best five clears with their dates, and the fewest shots and shortest time.
// In the style of the message windows, on an even ground with large, dark figures. Opened from
// the main window's results button or key B while no level runs, at the combination chosen;
// its arrow buttons and the Left and Right keys turn the pages.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "flow/results.h"
#include "messages/message_form.h"

namespace messages {

class TForm2;

class ResultsWindow : public MessageForm {
public:
    ResultsWindow(window::MessageHost& host, TForm2& form2);
    // Filled anew from the main window's results each time it is shown.
    void showOverBoard() override;
    // Left and Right turn the pages; the rest as in every message window.
    bool closeKey(int key, bool down) override;

    std::unique_ptr<platform::Label> Title1, Title2; // back and front of the heading
    std::unique_ptr<platform::Label> none;           // when nothing has been played yet
    std::unique_ptr<platform::Label> game;           // the combination, in words
    std::unique_ptr<platform::Label> played;         // started, cleared, abandoned
    // The best five, a column each: rank, shots, time, date (under a heading line).
    std::array<std::unique_ptr<platform::Label>, 4> table;
    std::unique_ptr<platform::Label> noClear;         // in place of the table
    std::unique_ptr<platform::Label> fewest, fastest; // the records
    std::unique_ptr<platform::Label> previous, next, page;

    // The combinations shown, a page each, and the one on the screen.
    const std::vector<flow::ResultKey>& pages() const { return pages_; }
    std::size_t pageShown() const { return page_; }

protected:
    void closeEffects() override;

private:
    void fill();
    void showPage(std::size_t i);
    void turn(int by);
    std::vector<flow::ResultKey> pages_;
    std::size_t page_ = 0;
};

// "Variante A · Niedrig · Level 1 · ohne Zeitlimit".
std::string resultName(const flow::ResultKey& k);

} // namespace messages
