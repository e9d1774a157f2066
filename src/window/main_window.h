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
#include "window/keyboard.h"
#include "window/message_windows.h"

namespace window {

// Pointer shapes registered by the main window.
constexpr int pointerNorm = 99; // "norm": the window's own pointer
constexpr int pointerPfl = 98;  // "pfl": the title strip
constexpr int pointerEi = 96;   // "ei": while the info document is being opened
constexpr int pointerCur4 = 95; // "cur4": the grey cover, locked option controls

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
class TForm1 : public platform::Form, private rules::Stage {
public:
    // Builds the window with its stored controls and runs FormCreate. The application must exist.
    TForm1();
    ~TForm1() override;

    // The message windows, made after the main window: each adds itself here and leaves as it goes.
    MessageWindows& messageWindows() { return messages; }

    // ---- What closing a message window means for the level (lifecycle.cpp) ----
    // The level-done window closed: the board is idle, the next level offered, the digit pulses.
    void levelDoneClosed();
    // The info-error window closed: the cover goes and a level in play counts on.
    void infoErrorClosed();
    // The time-up window's close button, just before the window goes: the cover goes first.
    void timeUpClosing();
    // The time-up window closed (by its button or the desktop): the level is reset.
    void timeUpClosed();

    // ---- What the message windows share with the main window ----
    // Places a message window centred over the board, on the screen.
    void placeOverBoard(platform::Form& w) const;
    // The frame of a message window, in its colours, with the main window's band width.
    void paintFrame(platform::Form& w, platform::Color light, platform::Color shadow);
    // The band width of the frames, the margin unit of every game window's layout.
    int frameBand() const { return rand; }
    void sound(std::string_view was, int wie) override; // wie 0 synchronous, 1 asynchronous

private:
    friend class TestView;
    friend class KeyboardPlay; // keyboard play works the launchers and choices as the mouse does

    // ---- The controls with their designed properties, in the order they are painted ----
    std::unique_ptr<platform::Image> glow;
    std::unique_ptr<platform::Image> hig;          // board picture 793 x 708
    std::unique_ptr<platform::Image> aus;          // close button
    std::unique_ptr<platform::Image> mini;         // minimise button
    std::unique_ptr<platform::Image> Image1;       // title strip, drag handle
    std::unique_ptr<platform::Label> Label1;       // "QMV-Software"
    std::unique_ptr<platform::Label> Label2;       // version
    std::unique_ptr<platform::Image> frage;        // info button
    std::unique_ptr<platform::Image> schiebero;    // slide-in bar of the top feed row
    std::unique_ptr<platform::Image> schieberu;    // slide-in bar of the bottom feed row
    std::unique_ptr<platform::Image> start;        // level start / abort
    std::unique_ptr<platform::Image> tonb;         // sound on / off
    std::unique_ptr<platform::Label> Label3;       // hint line
    std::unique_ptr<platform::Label> Label4;       // "Punkte:"
    std::unique_ptr<platform::Label> Label5;       // points value
    std::unique_ptr<platform::AnimatedImage> bomb; // explosion
    std::unique_ptr<platform::Image> extrau;       // bottom refill strip
    std::unique_ptr<platform::Label> Label6;       // "Level:"
    std::unique_ptr<controls::TSlider> Trackbar1;  // volume
    std::unique_ptr<platform::Label> Label7;       // volume value
    std::unique_ptr<platform::Label> Label8;       // "Schwierig:"
    std::unique_ptr<platform::Label> Label9;       // " N "
    std::unique_ptr<platform::Label> Label10;      // " M "
    std::unique_ptr<platform::Label> Label11;      // " H "
    std::unique_ptr<platform::Image> zahl;         // level digit
    std::unique_ptr<platform::Image> zeitb;        // time-limit switch
    std::unique_ptr<platform::Label> Label12;      // countdown
    std::unique_ptr<platform::Label> Label13;      // elapsed time
    std::unique_ptr<platform::Label> Label14;      // "Variante:"
    std::unique_ptr<platform::Label> Label15;      // " A ", " B ", " C "
    std::unique_ptr<platform::Image> extra;        // top refill strip
    std::unique_ptr<platform::Image> decko;        // cover left of the top feed row
    std::unique_ptr<platform::Image> decku;        // cover right of the bottom feed row
    std::unique_ptr<platform::Image> hlp;          // the flying ball
    std::unique_ptr<platform::Image> Funken;       // launch sparks
    std::unique_ptr<platform::Panel> Panel1;       // grey cover of the inactive window
    std::unique_ptr<platform::Image> grau;         // its picture (child of Panel1)
    platform::Timer Timer1;                        // slide-in, refill strips
    platform::Timer Timer2;                        // pulse of the level digit
    platform::Timer Timer3;                        // clock

    // ---- Created at run time (FormCreate), freed by FormDestroy ----
    std::array<std::unique_ptr<platform::Image>, rules::boardColumns> federo; // launchers above
    std::array<std::unique_ptr<platform::Image>, rules::boardColumns> federu; // launchers below
    std::array<std::unique_ptr<platform::Image>, rules::boardRows> reihe;     // row images
    std::unique_ptr<platform::Bitmap> bm;                                     // scratch picture for one ball
    // The picture each launcher shows now, [side][column] (set through setLauncherPicture).
    std::array<std::array<rules::LauncherPicture, rules::boardColumns>, 2> launcherPictures{};

    // ---- keyboard.cpp: the launcher cursor and the keys ----
    KeyboardPlay keyboard{*this};

    // ---- State of the window ----
    int rand = 6;              // frame band width, margin unit of the layout
    int mass = 0;              // side of the level digit (32 after creation)
    platform::Color Farbe = 0; // tint of graustufen
    int zhl = 0;               // ticks of the current pulse
    bool grs = true;           // the pulse is growing
    std::uint32_t vol = 0;     // wave volume, low 16 bits left, high 16 bits right
    int fak = 0;               // 65535 div the slider's maximum
    int tpos = 55;             // saved loudness
    std::string pfd;           // executable (file, then folder with separator)
    std::string mrk;           // settings file
    std::string pdf;           // info document
    flow::SettingsList sl;     // the settings, one line each

    // ---- The game ----
    rules::GameState state;
    rules::Game game{state, *this};
    flow::LevelOutcome outcome; // cleared, time up, or an expiry still to be announced

    // ---- Message windows (owned by the entry routine) ----
    MessageWindows messages;

    // ==== main_window.cpp: creation, layout, painting ====
    void FormCreate();
    // FormCreate's steps, in their order.
    void findFiles();
    void hookActivation();
    void showSoundSwitch();
    void prepareBallPictures();
    void hookRestoreAndHints();
    void placeBoardAndCloseButton();
    void prepareLevelDigit();
    void makeLaunchers();
    void placeTitleRow();
    void centreOnScreen();
    void placeTitleTexts();
    void makeRows();
    void placeRightPanelRows();
    void prepareSlideInPictures();
    void prepareCover();
    void placeVolumeSlider();
    void placeRightPanelColumns();
    void showClock();
    void FormPaint();
    // The left edge that centres something this wide in the panel right of the board.
    int rightPanelLeft(int width) const;
    void drawCircles();       // the circles of the two feed rows on the board picture
    void makeCovers();        // the snapshots in decko and decku
    void loadBall(int value); // bm := the picture of ball value

    // ==== paint.cpp: frame and tint (also for the message windows) ====
    void border(platform::Form& frm, platform::Color Licht, platform::Color Schatten, bool Innenrand,
                std::uint8_t Breite);
    void graustufen(platform::Bitmap& Source);

    // ==== launchers.cpp: the launchers' mouse events handed to the rules ====
    void myMouseEnter(platform::Control& Sender);
    void myMouseLeave(platform::Control& Sender);
    void myMouseMove(platform::Control& Sender, platform::ShiftState Shift, int X, int Y);
    void MouseDownO(platform::Control& Sender, platform::MouseButton Button, platform::ShiftState Shift, int X, int Y);
    void MouseUpO(platform::Control& Sender, platform::MouseButton Button, platform::ShiftState Shift, int X, int Y);
    void MouseDownU(platform::Control& Sender, platform::MouseButton Button, platform::ShiftState Shift, int X, int Y);
    void MouseUpU(platform::Control& Sender, platform::MouseButton Button, platform::ShiftState Shift, int X, int Y);

    // ==== lifecycle.cpp (flow): level start, abort, slide-in, lock, cover, stacking ====
    void startMouseUp(platform::Control& Sender, platform::MouseButton Button, platform::ShiftState Shift, int X,
                      int Y);
    void neulevel(bool t);
    void levelCleared(int level) override; // the level's end, from the explosion that cleared it
    void Timer1Timer();
    void makeenabled(bool b);
    void abdecken();
    void coverPlain(); // the cover in plain grey (white-tinted), as under a message window
    void maketop();

    // ==== options.cpp (flow): difficulty, variant, level, digit and its pulse ====
    void Label9MouseDown(platform::Control& Sender, platform::MouseButton Button, platform::ShiftState Shift, int X,
                         int Y);
    void Label9MouseUp(platform::Control& Sender, platform::MouseButton Button, platform::ShiftState Shift, int X,
                       int Y);
    void gradschalten();
    void makegrad();
    void Label15MouseDown(platform::Control& Sender, platform::MouseButton Button, platform::ShiftState Shift, int X,
                          int Y);
    void Label15MouseUp(platform::Control& Sender, platform::MouseButton Button, platform::ShiftState Shift, int X,
                        int Y);
    void makevarianz(std::int32_t v);
    void zahlMouseDown(platform::Control& Sender, platform::MouseButton Button, platform::ShiftState Shift, int X,
                       int Y);
    void zahlMouseUp(platform::Control& Sender, platform::MouseButton Button, platform::ShiftState Shift, int X, int Y);
    void makelevel();
    void makepunkte();
    void anzeige();
    void zahlgr();
    void Timer2Timer();

    // ==== clock.cpp (flow): time limit and clock ====
    void makezeit();
    void L12(std::int32_t sk);
    void L13();
    void Timer3Timer();
    void zeitbMouseDown(platform::Control& Sender, platform::MouseButton Button, platform::ShiftState Shift, int X,
                        int Y);
    void zeitbMouseUp(platform::Control& Sender, platform::MouseButton Button, platform::ShiftState Shift, int X,
                      int Y);
    void zeitbild();
    void zeithint();
    void announceTimeUp();          // the expiry: sound "zeit", 200 ms, grey cover, time-up window
    void resumeClock();             // resume after a pause: only with time left and a level in play
    void announceExpiryAfterShot(); // from shotFinished: an expiry held back by an explosion is announced now

    // ==== chrome.cpp (chrome): buttons, drag, hints, activation, keys, clean-up ====
    void loadPointers(); // registers the pointer shapes 100, 99, 98, 96, 95
    void Image1MouseDown(platform::Control& Sender, platform::MouseButton Button, platform::ShiftState Shift, int X,
                         int Y);
    void ausMouseDown(platform::Control& Sender, platform::MouseButton Button, platform::ShiftState Shift, int X,
                      int Y);
    void ausMouseUp(platform::Control& Sender, platform::MouseButton Button, platform::ShiftState Shift, int X, int Y);
    void DisplayHint();
    void Label7Click(platform::Control& Sender);
    void Label7MouseMove(platform::Control& Sender, platform::ShiftState Shift, int X, int Y);
    void FormActivate();
    void myactivate();
    void mydeactivate();
    void myrestore();
    void FormKeyUp(int Key, platform::ShiftState Shift);
    void FormDestroy();
    // The application has lost the focus to another program (or is minimised): no level time passes.
    bool away() const;
    bool deactivated = false; // between mydeactivate and myactivate

    // ==== sound.cpp (chrome): sound and volume ====
    void stopSound(); // ends the playing sound, also while ton is off
    void Trackbar1Position(controls::TSlider& Sender);
    void Trackbar1MouseUp(controls::TSlider& Sender, platform::MouseButton Button, platform::ShiftState Shift, int X,
                          int Y);

    // ==== settings.cpp (chrome): the settings file ====
    void readSettings(); // sl from the file at mrk; key "Ton"
    void
    readOptions(); // keys "Varianz" (then makevarianz(-1)), "Grad", "Level" (then makepunkte), "Zeit", "Laut" (tpos)
    void dazu(const std::string& Name, const std::string& was); // set key Name in sl
    void writeSettings();                                       // sl to the file at mrk
    void showNote(const std::string& text);                     // a word of our own in the hint line's place
    flow::SettingsList::ReadResult readResult = flow::SettingsList::ReadResult::NoFile;
    // That word, in short lines that fit the panel, over the hidden hint line for a while.
    std::vector<std::unique_ptr<platform::Label>> notice;
    platform::Timer noticeTimer;    // runs only while the window is active: the time it is seen
    std::string noticeText() const; // its lines joined by spaces, empty when none is shown
    void endNotice();

    // ==== stage.cpp: what the rules ask of the window ====
    void drawBall(int row, int col, int value) override;
    void fillCellsWhite(int row, int firstCol, int lastCol) override;
    void clearCellToBoard(int row, int col) override;
    void resetSlideInBars() override;
    void drawBallInSlideInBar(rules::Side side, int col, int value) override;
    void drawFlyingBall(int value) override;
    void showFlyingBall(int left, int top) override;
    void hideFlyingBall() override;
    void showSparks(int left, int top) override;
    void hideSparks() override;
    void prepareTopStrip(int width) override;
    void prepareBottomStrip(int width) override;
    void drawBallInStrip(rules::Strip s, int x, int value) override;
    void showStrip(rules::Strip s) override;
    void hideStrip(rules::Strip s) override;
    bool stripVisible(rules::Strip s) override;
    int stripLeft(rules::Strip s) override;
    void setStripLeft(rules::Strip s, int left) override;
    int stripWidth(rules::Strip s) override;
    void raiseBottomStrip() override;
    void setLauncherPicture(rules::Side side, int col, rules::LauncherPicture p) override;
    void setLauncherTop(rules::Side side, int col, int top) override;
    void setLauncherCursor(rules::Side side, int col, int shape) override;
    void setScreenCursor(int shape) override;
    void Kursor() override;
    void showBomb(int left, int top) override;
    void restartBombAnimation() override;
    void sendBombToBack() override;
    void showPoints(std::string_view text, std::uint32_t colour) override;
    void setTimer1Tick(rules::Timer1Tick tick) override;
    void setTimer1Interval(int ms) override;
    void stopClock() override;
    void processEvents() override;
    void sleep(int ms) override;
    void runEventsFor(int ms) override;
    void runEventsUntilTimer1Stops() override;
    void showIdleControls() override;
    void showLevelTime() override;
    void shotFinished() override;

    void createStoredControls(); // the controls with their stored properties, in paint order
    void createTitleControls();
    void createPlayControls();
    void createOptionControls();
    void createEffectControls();
    void configureVolumeSlider();
    using MouseMethod = void (TForm1::*)(platform::Control&, platform::MouseButton, platform::ShiftState, int, int);
    using MouseHandler = std::function<void(platform::Control&, platform::MouseButton, platform::ShiftState, int, int)>;
    MouseHandler mouseHandler(MouseMethod h); // a mouse handler that calls the method h
    platform::Image& launcher(rules::Side side, int col);
    platform::Image& strip(rules::Strip s);
};

} // namespace window
