// The best results: read with the settings (from the file beside them), entered at every
// cleared level and written at once, with a word in the hint line's place when the level set a
// record; the results button (and key B) shows them in the results window while no level runs.
// The sound and the panel's centre line are the window's (ResultsEvents).
#pragma once

#include <string>
#include <string_view>

#include "flow/results.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "rules/game_state.h"
#include "window/board.h"
#include "window/cover.h"
#include "window/hint_line.h"
#include "window/message_windows.h"
#include "window/owned.h"
#include "window/right_panel.h"
#include "window/settings.h"

namespace window {

class ResultsEvents {
public:
    virtual ~ResultsEvents() = default;
    virtual void sound(std::string_view was, int wie) = 0;
    // The left edge that centres something this wide in the panel right of the board.
    virtual int rightPanelLeft(int width) const = 0;
};

class BestResults {
public:
    struct Parts {
        const RightPanel& panel;
        const SettingsFile& settings;
        HintLine& hint;
        Cover& cover;
        Board& board;
        MessageWindows& messages;
    };
    BestResults(platform::Form& window, const rules::GameState& state, Parts parts, ResultsEvents& events)
        : window_(window), state_(state), parts_(parts), events_(events)
    {}

    // The results button in the look of the choices, in the free space between the start
    // button and "Punkte:" (no control of the window moves for it).
    void createResultsButton();
    void placeResultsButton();

    void readResults(); // from the file beside the settings file
    // The file stood there but could not be read (or was too large): it is left as it is.
    bool unreadable() const;
    void recordResult(int level); // the level just cleared: its shots and time, a word for a record
    // The results window closed: the cover goes.
    void resultsClosed();
    // What the results window shows.
    const flow::Results& results() const { return results_; }

    // ---- The control ----
    Owned<platform::Label> resultsButton; // opens the best results

private:
    void resultsButtonMouseUp(platform::Control& Sender);
    void showResults();

    platform::Form& window_;
    const rules::GameState& state_;
    Parts parts_;
    ResultsEvents& events_;
    flow::Results results_;
    std::string bestPath; // the results file
    flow::Results::ReadResult resultsRead = flow::Results::ReadResult::NoFile;
};

} // namespace window
