// The main window TForm1: the parts it is made of (each a class with its controls, its state and
// its handlers in its own file), the game (GameState and Game) it shows, its creation and
// layout, and what it hands on between its parts.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controls/slider.h"
#include "flow/clock.h"
#include "flow/results.h"
#include "flow/settings.h"
#include "platform/bitmap.h"
#include "platform/color.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/input.h"
#include "platform/timer.h"
#include "rules/game.h"
#include "rules/game_state.h"
#include "rules/level_events.h"
#include "rules/stage.h"
#include "text/texts.h"
#include "window/activation.h"
#include "window/board.h"
#include "window/cover.h"
#include "window/hint_line.h"
#include "window/keyboard.h"
#include "window/lifecycle.h"
#include "window/message_host.h"
#include "window/message_windows.h"
#include "window/options.h"
#include "window/pointers.h"
#include "window/results.h"
#include "window/right_panel.h"
#include "window/settings.h"
#include "window/shortcuts.h"
#include "window/sound.h"
#include "window/title_row.h"

namespace window {

// The caption a second instance looks for: the title and one no-break space.
inline constexpr std::string_view MyCaption = text::get(text::Id::mainCaption);
inline constexpr std::string_view appTitle = text::get(text::Id::appTitle);

// Major and minor number of the version record of the executable at FileName, "X.X" if none.
std::string Getvers(const std::string& FileName);

// The window's parts and the game behind them, as they are, read only: what tests and
// benchmarks look at (window/test_view.h).
struct PartsSeen {
    const TitleRow& title;
    const Board& board;
    const RightPanel& panel;
    const HintLine& hint;
    const Cover& cover;
    const SettingsFile& settings;
    const BestResults& results;
    const LevelLifecycle& lifecycle;
    const KeyboardPlay& keyboard;
    const rules::GameState& state;
    const rules::Game& game;
};

// The main window: it composes its parts (each with its controls, its state and its handlers,
// in its own file), makes and lays out their controls in its paint order, and wires them to
// each other; the message windows use it as their host (window/message_host.h), the entry
// routine the few operations below.
class TForm1 : public platform::Form,
               public MessageHost,
               private BoardEvents,
               private rules::LevelEvents,
               private TitleRowEvents,
               private LifecycleEvents,
               private OptionsEvents,
               private SoundEvents,
               private HintLineEvents,
               private ResultsEvents,
               private ActivationEvents,
               private ShortcutEvents {
public:
    // Builds the window with its stored controls and runs FormCreate. The application must exist.
    TForm1();
    ~TForm1() override;

    // ---- The message windows' host (window/message_host.h) ----
    MessageWindows& messageWindows() override { return messages; }
    void placeOverBoard(platform::Form& w) const override;
    void paintFrame(platform::Form& w, platform::Color light, platform::Color shadow) override;
    int frameBand() const override { return rand; }
    void sound(std::string_view was, int wie) override { volume.sound(was, wie); } // window/sound.h

    // The cover in plain grey (white-tinted), as under a message window.
    void coverPlain() { cover.coverPlain(); }
    // Frees the run-time controls; also run by the destructor.
    void FormDestroy();

    // ---- What the window shows, read only (tests and benchmarks, window/test_view.h) ----
    PartsSeen parts() const
    {
        return {title, board, panel, hint, cover, settings, results, lifecycle, keyboard, state, game};
    }
    const std::string& infoDocument() const { return pdf; }

    // ---- Positions a test or a benchmark starts from, which would take minutes to play to ----
    // Points still to clear, seconds left of the time limit, the seconds kept while the clock
    // is paused.
    void setPointsLeft(int points) { state.pkt = points; }
    void setSecondsLeft(int seconds) { state.zeit = seconds; }
    void setPausedSeconds(int seconds) { state.zeitmerk = seconds; }
    // One cell of the board, shown as the game shows it: the ball, or the board where it is empty.
    void setBoardCell(int row, int col, int colour);
    // The clock or the level digit's pulse stopped, without what the game does around it.
    void stopClockTimer() { panel.Timer3.setInterval(0); }
    void stopLevelDigitPulse() { panel.Timer2.setInterval(0); }

private:
    int rand = 6;    // frame band width, margin unit of the layout
    std::string pfd; // executable (file, then folder with separator)
    std::string pdf; // info document

    // ---- The parts, each in its own file ----
    RightPanel panel{*this, board, rand};  // window/right_panel.h
    TitleRow title{*this, *this};          // window/title_row.h
    Board board{*this, *this};             // window/board.h
    rules::GameState state;                // the game shown on the board
    rules::Game game{state, board, *this}; // the level's events: stage.cpp
    KeyboardPlay keyboard{                 // window/keyboard.h
                          board,
                          game,
                          {[this] { return cover.visible(); }, [this](int key) { return keyTarget(key); }}};
    MessageWindows messages;     // window/message_windows.h (the windows: the entry routine's)
    Cover cover{*this};          // window/cover.h
    HintLine hint{*this, *this}; // window/hint_line.h
    SettingsFile settings{hint}; // window/settings.h
    BestResults results{*this, state, {panel, settings, hint, cover, board, messages}, *this}; // window/results.h
    LevelLifecycle lifecycle{state, game, board, panel, cover, messages, options, *this};      // window/lifecycle.h
    SoundVolume volume{state, panel, *this};                                                   // window/sound.h
    OptionsPanel options{state, game, panel, cover, lifecycle, *this};                         // window/options.h
    Activation activation{state, {board, panel, keyboard, messages, lifecycle, hint, cover}, *this}; // activation.h
    Shortcuts shortcuts{*this, activation, messages, *this}; // window/shortcuts.h

    // ==== main_window.cpp: creation, layout, painting ====
    void createStoredControls(); // the controls with their stored properties, in paint order
    void createPlayControls();
    void createOptionControls();
    void createEffectControls();
    void FormCreate();
    // FormCreate's steps, in their order.
    void findFiles();
    void readSettings(); // the settings file, the sound switch from it, the best results
    void hookRestoreAndHints();
    void placeBoardAndCloseButton();
    void centreOnScreen() override;
    void readOptions(); // keys "Varianz", "Grad", "Level", "Zeit", "Laut"; a word for a file left alone
    void FormPaint();
    // The panel right of the board: the left edge that centres something this wide in it, and
    // its width (window/right_panel.h).
    int rightPanelLeft(int width) const override { return panel.centredLeft(width); }
    int rightPanelWidth() const override { return panel.panelWidth(); }

    // ==== paint.cpp: the frame (also for the message windows) ====
    void border(platform::Form& frm, platform::Color Licht, platform::Color Schatten, bool Innenrand,
                std::uint8_t Breite);

    // ==== chrome.cpp: the title row's actions, the info document, Escape, the clean-up ====
    void loadPointers(); // registers the pointer shapes 100, 99, 98, 96, 95
    void titleButtonReleased() override;
    void closeProgram() override;
    void minimiseProgram() override;
    void switchSound() override;
    void openInfo() override;
    void infoDocumentFailed(); // the info-error window, as far as the moment allows
    void FormKeyUp(int Key, platform::ShiftState Shift);
    platform::Control* keyTarget(int key); // the control a key clicks (F2, N, M, H, V, L, Z, T, F1, B)

    // ==== what closing a message window means (MessageHost) ====
    void levelDoneClosed() override { lifecycle.levelDoneClosed(); }
    void infoErrorClosed() override { lifecycle.infoErrorClosed(); }
    void timeUpClosing() override { lifecycle.timeUpClosing(); }
    void timeUpClosed() override { lifecycle.timeUpClosed(); }
    const flow::Results& resultsShown() const override { return results.results(); }
    void resultsClosed() override { results.resultsClosed(); }

    // ==== what the window hands on between its parts ====
    void levelCleared(int level) override { lifecycle.levelCleared(level); }
    void slideInEnded() override { lifecycle.slideInEnded(); }
    void stopSound() override { volume.stopSound(); }
    void launcherUnderPointer() override { board.Kursor(); }
    bool away() const override { return activation.away(); }
    void recordResult(int level) override { results.recordResult(level); }
    void dazu(const std::string& Name, const std::string& was) override { settings.dazu(Name, was); }

    // ==== stage.cpp: the level's events (rules::LevelEvents), each to the part it belongs to ====
    void showPoints(std::string_view text, std::uint32_t colour) override { panel.showPoints(text, colour); }
    void stopClock() override;
    void showIdleControls() override;
    void showLevelTime() override;
    void shotFinished() override;
};

} // namespace window
