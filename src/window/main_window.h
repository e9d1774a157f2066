// The main window TForm1: every control of the window, the state that belongs to the window,
// the game (GameState and Game) it shows, and the declarations of all its handlers and
// operations, grouped by the file that implements them.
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
#include "rules/stage.h"
#include "text/texts.h"
#include "window/board.h"
#include "window/keyboard.h"
#include "window/lifecycle.h"
#include "window/message_windows.h"
#include "window/options.h"
#include "window/pointers.h"
#include "window/right_panel.h"
#include "window/sound.h"
#include "window/title_row.h"

namespace window {

// The caption a second instance looks for: the title and one no-break space.
inline constexpr std::string_view MyCaption = text::get(text::Id::mainCaption);
inline constexpr std::string_view appTitle = text::get(text::Id::appTitle);
// How long a message of ours stays in the hint line's place, counted while the window is active.
inline constexpr unsigned noticeShownMs = 10000;

// Major and minor number of the version record of the executable at FileName, "X.X" if none.
std::string Getvers(const std::string& FileName);

class TestView;

// Everything of the window is its own; the message windows and the entry routine use the few
// operations below, and tests look in through TestView (window/test_view.h).
class TForm1 : public platform::Form,
               private BoardEvents,
               private TitleRowEvents,
               private LifecycleEvents,
               private OptionsEvents,
               private SoundEvents {
public:
    // Builds the window with its stored controls and runs FormCreate. The application must exist.
    TForm1();
    ~TForm1() override;

    // The message windows, made after the main window: each adds itself here and leaves as it goes.
    MessageWindows& messageWindows() { return messages; }

    // The level's life: the message windows tell it when they close (window/lifecycle.h).
    LevelLifecycle& levelLifecycle() { return lifecycle; }
    const LevelLifecycle& levelLifecycle() const { return lifecycle; }
    // The results window closed: the cover goes (results.cpp).
    void resultsClosed();
    // What the results window shows.
    const flow::Results& bestResults() const { return results; }

    // ---- What the message windows share with the main window ----
    // Places a message window centred over the board, on the screen.
    void placeOverBoard(platform::Form& w) const;
    // The frame of a message window, in its colours, with the main window's band width.
    void paintFrame(platform::Form& w, platform::Color light, platform::Color shadow);
    // The band width of the frames, the margin unit of every game window's layout.
    int frameBand() const { return rand; }
    void sound(std::string_view was, int wie) override { volume.sound(was, wie); } // window/sound.h

    // The cover in plain grey (white-tinted), as under a message window.
    void coverPlain() override;
    // Frees the run-time controls; also run by the destructor.
    void FormDestroy();

    // ---- What the window shows, read only (tests and benchmarks read it, window/test_view.h) ----
    const TitleRow& titleRow() const { return title; }
    const Board& boardPart() const { return board; }
    const RightPanel& rightPanel() const { return panel; }
    const rules::GameState& gameState() const { return state; }
    const rules::Game& rulesGame() const { return game; }
    const KeyboardPlay& keys() const { return keyboard; }
    const std::string& settingsFile() const { return mrk; }
    const std::string& infoDocument() const { return pdf; }
    const flow::SettingsList& settings() const { return sl; }
    // A message of ours in the hint line's place, line by line, and its lines joined by spaces
    // (empty when none is shown).
    const std::vector<std::unique_ptr<platform::Label>>& noticeLines() const { return notice; }
    std::string noticeText() const;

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
    // ---- The controls with their designed properties, by part ----
    RightPanel panel;

    // ---- State of the window ----
    int rand = 6;                    // frame band width, margin unit of the layout
    platform::Color Farbe = 0;       // tint of graustufen
    std::string pfd;                 // executable (file, then folder with separator)
    std::string mrk;                 // settings file (empty: none can be written this run)
    bool mrkFolderMayBeMade = false; // mrk is in the user's own folder, made by the first save
    std::string pdf;                 // info document
    flow::SettingsList sl;           // the settings, one line each

    // ---- The parts ----
    TitleRow title{*this, *this};

    // ---- The board and the game played on it ----
    Board board{*this, *this};
    rules::GameState state;
    rules::Game game{state, board};

    // ---- keyboard.cpp: the launcher cursor and the keys ----
    KeyboardPlay keyboard{
        board, game, {[this] { return panel.Panel1->visible(); }, [this](int key) { return keyTarget(key); }}};
    platform::Control* keyTarget(int key) const; // the control a key clicks (F2, N, M, H, V, L, Z, T)

    // ---- Message windows (owned by the entry routine) ----
    MessageWindows messages;

    // ---- The level's life, with its outcome ----
    LevelLifecycle lifecycle{state, game, board, panel, messages, options, *this};
    // ---- Sound and volume ----
    SoundVolume volume{state, panel, *this};
    // ---- The options with the clock ----
    OptionsPanel options{state, game, panel, lifecycle, *this};

    // ==== main_window.cpp: creation, layout, painting ====
    void FormCreate();
    // FormCreate's steps, in their order.
    void findFiles();
    void hookActivation();
    void hookRestoreAndHints();
    void placeBoardAndCloseButton();
    void centreOnScreen();
    void placeRightPanelRows();
    void prepareCover();
    void placeRightPanelColumns();
    void FormPaint();
    // The left edge that centres something this wide in the panel right of the board.
    int rightPanelLeft(int width) const override;

    // ==== paint.cpp: frame and tint (also for the message windows), the grey cover ====
    void border(platform::Form& frm, platform::Color Licht, platform::Color Schatten, bool Innenrand,
                std::uint8_t Breite);
    void graustufen(platform::Bitmap& Source);
    void abdecken() override; // the grey cover from the window's picture in the tint Farbe

    // ==== lifecycle (window/lifecycle.h): what the board hands on of the level's life ====
    void levelCleared(int level) override { lifecycle.levelCleared(level); }
    void slideInEnded() override { lifecycle.slideInEnded(); }

    // ==== options (window/options.h): what the window gives the options ====
    void coverTint(platform::Color c) override { Farbe = c; }

    // ==== chrome.cpp (chrome): buttons, drag, hints, activation, keys, clean-up ====
    void loadPointers(); // registers the pointer shapes 100, 99, 98, 96, 95
    void titleButtonReleased() override;
    void closeProgram() override;
    void minimiseProgram() override;
    void switchSound() override;
    void openInfo() override;
    void DisplayHint();
    void infoDocumentFailed(); // the info-error window, as far as the moment allows
    void FormActivate();
    void myactivate();
    void mydeactivate();
    void myrestore();
    void FormKeyUp(int Key, platform::ShiftState Shift);
    // The application has lost the focus to another program (or is minimised): no level time passes.
    bool away() const override;
    bool deactivated = false; // between mydeactivate and myactivate

    // ==== shortcuts.cpp: pause and zoom keys ====
    // A key for these: handled (the keyboard's play and the window's Escape do not see it).
    bool shortcutKeyDown(int key, platform::ShiftState shift);
    bool shortcutKeyUp(int key);
    void pauseGame();             // P, Pause: the grey cover, the clock held
    void resumeFromPause();       // any key or click on the cover
    void zoomStep(int direction); // +1 larger, -1 smaller, 0 back to 100 % (or the fitted size)
    bool paused = false;
    int resumeKey = 0; // the key that ended the pause: its release does nothing more

    // ==== sound (window/sound.h): what the window gives the sound and volume ====
    void stopSound() override { volume.stopSound(); }
    void launcherUnderPointer() override { board.Kursor(); }

    // ==== settings.cpp (chrome): the settings file ====
    void readSettings(); // sl from the file at mrk; key "Ton"
    void readOptions();  // keys "Varianz" (then options.makevarianz(-1)), "Grad", "Level" (then makepunkte), "Zeit",
                         // "Laut" (tpos)
    void dazu(const std::string& Name, const std::string& was) override; // set key Name in sl
    void writeSettings();                                                // sl to the file at mrk
    void showNote(const std::string& text);                              // a word of our own in the hint line's place
    // ==== results.cpp: the best results ====
    // The results button, in the free space between the start button and "Punkte:" (no control
    // of the window moves for it), and key B: the results window, while no level runs.
    void createResultsButton();
    void placeResultsButton();
    void showResults();
    void readResults();                    // from the file beside mrk
    void recordResult(int level) override; // the level just cleared: its shots and time, a word for a record
    flow::Results results;
    std::string bestPath; // the results file
    flow::Results::ReadResult resultsRead = flow::Results::ReadResult::NoFile;
    flow::SettingsList::ReadResult readResult = flow::SettingsList::ReadResult::NoFile;
    // That word, in short lines that fit the panel, over the hidden hint line for a while.
    std::vector<std::unique_ptr<platform::Label>> notice;
    platform::Timer noticeTimer; // runs only while the window is active: the time it is seen
    void endNotice();

    // ==== stage.cpp: what the board hands on ====
    void showPoints(std::string_view text, std::uint32_t colour) override;
    void stopClock() override;
    void showIdleControls() override;
    void showLevelTime() override;
    void shotFinished() override;

    void createStoredControls(); // the controls with their stored properties, in paint order
    void createPlayControls();
    void createOptionControls();
    void createEffectControls();
    void configureVolumeSlider();
};

} // namespace window
