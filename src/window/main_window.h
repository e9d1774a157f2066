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
#include "window/level_clock.h"
#include "window/lifecycle.h"
#include "window/message_host.h"
#include "window/message_windows.h"
#include "window/options.h"
#include "window/pointers.h"
#include "window/presence.h"
#include "window/results.h"
#include "window/right_panel.h"
#include "window/saved_level.h"
#include "window/settings.h"
#include "window/shortcuts.h"
#include "window/shot_hint.h"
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
    const OptionsPanel& options;
    const SoundVolume& volume;
    const LevelClock& clock;
    const HintLine& hint;
    const Cover& cover;
    const SettingsFile& settings;
    const BestResults& results;
    const LevelLifecycle& lifecycle;
    const KeyboardPlay& keyboard;
    const ShotHint& shotHint;
    const flow::LevelRun& run;
    const rules::GameState& state;
    const rules::Game& game;
};

// The main window: it composes its parts (each with its controls, its state and its handlers,
// in its own file), makes and lays out their controls in its paint order, and wires them to
// each other; the message windows use it as their host (window/message_host.h), the entry
// routine the few operations below.
class TForm1 : public platform::Form,
               public MessageHost,
               private HelpShown,
               private TitleRowEvents,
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
    rules::Sounds& sounds() override { return volume; }                 // window/sound.h
    LevelMessagesClosed& levelMessages() override { return lifecycle; } // window/lifecycle.h
    ResultsShown& bestResults() override { return results; }            // window/results.h
    HelpShown& help() override { return *this; }                        // chrome.cpp

    // The cover in plain grey (white-tinted), as under a message window.
    void coverPlain() { cover.coverPlain(); }
    // Frees the run-time controls; also run by the destructor.
    void FormDestroy();

    // ---- What the window shows, read only (tests and benchmarks, window/test_view.h) ----
    PartsSeen parts() const
    {
        return {title,    board,   panel,     options,  volume,   clock, hint,  cover,
                settings, results, lifecycle, keyboard, shotHint, run,   state, game};
    }
    const std::string& infoDocument() const { return pdf; }

    // ---- Positions a test or a benchmark starts from, which would take minutes to play to ----
    // Points still to clear, seconds left of the time limit, the seconds kept while the clock
    // is paused.
    void setPointsLeft(int points) { state.pkt = points; }
    void setSecondsLeft(int seconds) { clock.setSecondsLeft(seconds); }
    void setPausedSeconds(int seconds) { clock.setPausedSeconds(seconds); }
    // One cell of the board, shown as the game shows it: the ball, or the board where it is empty.
    void setBoardCell(int row, int col, int colour);
    // The clock or the level digit's pulse stopped, without what the game does around it.
    void stopClockTimer() { clock.stop(); }
    void stopLevelDigitPulse() { options.stopPulse(); }

private:
    int rand = 6;    // frame band width, margin unit of the layout
    std::string pfd; // executable (file, then folder with separator)
    std::string pdf; // info document

    // ---- The parts, each in its own file ----
    // A part is handed another by reference as it is made; one that is handed as an interface
    // (a base) must be made before, which decides the order here.
    RightPanel panel{*this, board, rand}; // window/right_panel.h
    // window/lifecycle.h: the board's and the clock's events, the rules' level life.
    LevelLifecycle lifecycle{
        *this, state, run, game, {board, cover, messages, options, clock, volume, results, presence, saved, hint}};
    TitleRow title{*this, clock, *this};               // window/title_row.h
    Board board{*this, lifecycle};                     // window/board.h
    rules::GameState state;                            // the game shown on the board
    flow::LevelRun run;                                // whether a level runs, and its slide-in
    MessageWindows messages;                           // window/message_windows.h (the windows: the entry routine's)
    Cover cover{*this};                                // window/cover.h
    Presence presence;                                 // window/presence.h (the activation's findings)
    HintLine hint{*this, panel, presence};             // window/hint_line.h
    SettingsFile settings{hint};                       // window/settings.h
    SavedLevelFile saved{hint};                        // window/saved_level.h
    SoundVolume volume{*this, panel, settings, board}; // window/sound.h
    LevelClock clock{*this, state, panel, lifecycle};  // window/level_clock.h
    // The rules, telling the level's events straight to the parts that show them.
    rules::Game game{state, board, {panel, volume, clock, lifecycle}};
    KeyboardPlay keyboard{// window/keyboard.h
                          board,
                          game,
                          {[this] { return cover.visible(); }, [this](int key) { return keyTarget(key); }}};
    ShotHint shotHint{game, run, {board, volume, hint}}; // window/shot_hint.h (key F3)
    OptionsPanel options{*this, state, run, game, {clock, panel, cover, volume, settings, hint}}; // window/options.h
    BestResults results{
        *this, state, {panel, settings, options, clock, run, volume, hint, cover, board, messages}}; // window/results.h
    Activation activation{presence, {board, clock, keyboard, messages, lifecycle, hint, cover, volume}}; // activation.h
    Shortcuts shortcuts{*this, {activation, messages, volume, settings, lifecycle}, *this}; // window/shortcuts.h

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
    // The level kept when the program last ended during it, shown as it was under the pause.
    void resumeSavedLevel();
    // The program ends: the level in play is kept for the next start (or the file emptied).
    void keepLevelAtEnd();
    void FormPaint();
    // The controls of the parts in the right panel, for its layout.
    PanelControls panelControls();

    // ==== paint.cpp: the frame (also for the message windows) ====
    void border(platform::Form& frm, platform::Color Licht, platform::Color Schatten, bool Innenrand,
                std::uint8_t Breite);

    // ==== chrome.cpp: the title row's actions, the info document, Escape, the clean-up ====
    void loadPointers(); // registers the pointer shapes 100, 99, 98, 96, 95
    void closeProgram() override;
    void minimiseProgram() override;
    void switchSound() override;
    void openInfo() override;
    void infoDocumentFailed(); // the info-error window, as far as the moment allows
    // The help window (F1), over the board under the cover, the clock held; and its closing.
    bool showHelp();
    void helpClosed() override;
    void openInfoDocument() override { openInfo(); }
    void FormKeyUp(int Key, platform::ShiftState Shift);
    platform::Control* keyTarget(int key); // the control a key clicks (F2, N, M, H, V, L, Z, T, B)
};

} // namespace window
