// The help window.
#include "messages/help_window.h"

#include <sstream>
#include <string>

#include "messages/level_done_window.h"
#include "rules/game_state.h"
#include "text/texts.h"
#include "window/make_controls.h"

namespace messages {

namespace {
constexpr int windowWidth = 760, windowHeight = 640;
constexpr platform::Color ink = readingInk;
constexpr platform::Color darkGreen = readingDarkGreen;
constexpr int margin = 36;
constexpr int textFont = 16;
constexpr int rulesTop = 118;
constexpr int keysColumn = 230; // where the keys' meanings start, from the margin
} // namespace

// Built from top to bottom: makeReadingTop makes the ground and heading, the rules are wrapped
// into one label per line, and the keys' table hangs below wherever the last rule line ended. Only
// the document button is placed from the bottom edge, independent of the text above it.
HelpWindow::HelpWindow(window::MessageHost& host, TForm2& form2)
    : MessageForm(host, window::Message::help, windowWidth, windowHeight, {0x0000CC00, 0x00004400})
{
    makeReadingTop(form2, text::str(text::Id::helpTitle), Title1, Title2);

    // The rules, broken into lines that fit between the margins.
    const int width = windowWidth - 2 * margin;
    int top = rulesTop;
    {
        // Reading word by word drops line breaks and runs of blanks in the text; the words are
        // joined again with single spaces.
        std::istringstream words{std::string(text::get(text::Id::helpRules))};
        std::string word, current;
        // Measures each candidate line in the same font and size as the finished lines, so its
        // width is the width the line will have.
        auto probe = makeText("", textFont, ink);
        // Turns the collected words into a label and moves top below it with a gap of 2. It leaves
        // current as it is; the caller starts the next line.
        auto flush = [&] {
            auto l = makeText(current, textFont, ink);
            l->setLeft(margin);
            l->setTop(top);
            top += l->height() + 2;
            rules.push_back(std::move(l));
        };
        while (words >> word) {
            const std::string longer = current.empty() ? word : current + " " + word;
            probe->setCaption(longer);
            // The width is 760 - 2 * 36 = 688 pixels. A single word wider than that still gets a
            // line of its own: with current empty nothing is flushed, so no blank label arises.
            if (!current.empty() && probe->width() > width) {
                flush();
                current = word;
            } else {
                current = longer;
            }
        }
        // The loop flushes only when a word no longer fits, so the last line is still waiting
        // here.
        if (!current.empty()) flush();
        probe->hide();
    }

    keysTitle = makeText(text::str(text::Id::helpKeysTitle), 20, darkGreen);
    keysTitle->setLeft(margin);
    keysTitle->setTop(top + 14);
    std::string keyLines, meaningLines;
    {
        std::istringstream lines{std::string(text::get(text::Id::helpKeys))};
        std::string line;
        while (std::getline(lines, line)) {
            // Each line is a key, a tab and its meaning. Without a tab, substr(0, npos) takes the
            // whole line as the key and the meaning stays empty.
            const auto tab = line.find('\t');
            // Both columns get their row break together, which keeps each meaning beside its key.
            if (!keyLines.empty()) {
                keyLines += "\r";
                meaningLines += "\r";
            }
            keyLines += line.substr(0, tab);
            meaningLines += tab == std::string::npos ? "" : line.substr(tab + 1);
        }
    }
    keys = makeText(keyLines, textFont, ink);
    meanings = window::makeLabel(*this, meaningLines, {"Arial", textFont, false, ink});
    keys->setLeft(margin);
    meanings->setLeft(margin + keysColumn);
    keys->setTop(keysTitle->bottom() + 6);
    meanings->setTop(keys->top());

    documentButton = makeReadingButton(text::str(text::Id::helpDocumentButton), 18,
                                       text::str(text::Id::helpDocumentHint), [this](platform::MouseButton b) {
                                           if (b == platform::MouseButton::Left) documentButtonReleased();
                                       });

    // Makes the emblem and arranges the controls that makeReadingTop made, so it has to come after
    // that call.
    finishReading(*Title1, *Title2);
    documentButton->setLeft((clientWidth() - documentButton->width()) / 2);
    documentButton->setTop(clientHeight() - 2 * host_.frameBand() - documentButton->height() - 18);
}

void HelpWindow::documentButtonReleased()
{
    // Hidden while the mouse button was still held: the release must then open nothing.
    if (!visible()) return;
    // The help makes way: the document, or the info-error window, comes over the board.
    close();
    host_.help().openInfoDocument();
}

void HelpWindow::closeEffects() { host_.help().helpClosed(); }

} // namespace messages
