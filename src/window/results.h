// The best results: read with the settings (from the file beside them), entered at every
// cleared level and written at once, with a word in the hint line's place when the level set a
// record; the results button (and key B) shows them in the results window while no level runs.
#pragma once

#include <string>
#include <string_view>

#include "flow/clock.h"
#include "flow/results.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "rules/game_state.h"
#include "window/board.h"
#include "window/cover.h"
#include "window/hint_line.h"
#include "window/level_clock.h"
#include "window/message_host.h"
#include "window/message_windows.h"
#include "window/options.h"
#include "window/owned.h"
#include "window/right_panel.h"
#include "window/settings.h"
#include "window/sound.h"

namespace window {

class BestResults : public ResultsShown {
public:
    struct Parts {
        const RightPanel& panel;
        const SettingsFile& settings;
        const OptionsPanel& options; // the variant chosen, the choices' look
        const LevelClock& clock;
        flow::LevelRun& run; // read; its aid mark cleared at a start
        SoundVolume& sounds;
        HintLine& hint;
        Cover& cover;
        Board& board;
        MessageWindows& messages;
    };
    BestResults(platform::Form& window, const rules::GameState& state, Parts parts)
        : window_(window), state_(state), parts_(parts)
    {}

    // The results button in the look of the choices, in the free space between the start
    // button and "Punkte:" (no control of the window moves for it).
    void createResultsButton();
    void placeResultsButton(int startBottom); // below the start button's bottom

    void readResults(); // from the file beside the settings file
    // The file stood there but could not be read (or was too large): it is left as it is.
    bool unreadable() const;
    void recordResult(int level); // the level just cleared: its shots and time, a word for a record
    // A level started (its aid mark cleared), and one abandoned by its own button: counted.
    void levelStarted();
    void levelAbandoned();
    // The results button looks refused (the choices' grey) while a level runs, or free again.
    void lockButton(bool locked);
    // The results window closed: the cover goes.
    void resultsClosed() override;
    // What the results window shows.
    const flow::Results& results() const override { return results_; }
    flow::ResultKey chosen() const override { return playedNow(); }

    // ---- The control ----
    Owned<platform::Label> resultsButton; // opens the best results

private:
    void resultsButtonMouseUp(platform::Control& Sender);
    void showResults();
    flow::ResultKey playedNow() const; // what the level running is played as
    void save();                       // the file written, a word where it cannot be

    platform::Form& window_;
    const rules::GameState& state_;
    Parts parts_;
    flow::Results results_;
    std::string bestPath; // the results file
    flow::Results::ReadResult resultsRead = flow::Results::ReadResult::NoFile;
};

} // namespace window
