// The one way tests look into the main window: its controls, timers and game state under the
// names the window gives them. Tests drive the game through the backend's input and clock and
// read what the window shows; this view adds what they cannot see from outside (the state
// behind the board) and lets a test set up a position that would take minutes to play to
// (points or seconds left), stop a timer, or lay the grey cover. Not used by the game.
#pragma once

#include "window/main_window.h"

namespace window {

class TestView {
public:
    explicit TestView(TForm1& f)
        : f_(f), state(f.state), game(f.game), glow(f.glow), hig(f.hig), aus(f.aus), mini(f.mini), Image1(f.Image1),
          Label1(f.Label1), Label2(f.Label2), frage(f.frage), schiebero(f.schiebero), schieberu(f.schieberu),
          start(f.start), tonb(f.tonb), Label3(f.Label3), Label4(f.Label4), Label5(f.Label5), bomb(f.bomb),
          extrau(f.extrau), Label6(f.Label6), Trackbar1(f.Trackbar1), Label7(f.Label7), Label8(f.Label8),
          Label9(f.Label9), Label10(f.Label10), Label11(f.Label11), zahl(f.zahl), zeitb(f.zeitb), Label12(f.Label12),
          Label13(f.Label13), Label14(f.Label14), Label15(f.Label15), extra(f.extra), decko(f.decko), decku(f.decku),
          hlp(f.hlp), Funken(f.Funken), Panel1(f.Panel1), grau(f.grau), federo(f.federo), federu(f.federu),
          reihe(f.reihe), bm(f.bm), Timer1(f.Timer1), Timer2(f.Timer2), Timer3(f.Timer3), keyboard(f.keyboard),
          Farbe(f.Farbe), rand(f.rand), mrk(f.mrk), pdf(f.pdf), sl(f.sl), notice(f.notice), outcome(f.outcome)
    {}

private:
    TForm1& f_;

public:
    // Read only: a test changes the game through its inputs, or sets up a position below.
    const rules::GameState& state;
    const rules::Game& game;

    const std::unique_ptr<platform::Image>& glow;
    const std::unique_ptr<platform::Image>& hig;
    const std::unique_ptr<platform::Image>& aus;
    const std::unique_ptr<platform::Image>& mini;
    const std::unique_ptr<platform::Image>& Image1;
    const std::unique_ptr<platform::Label>& Label1;
    const std::unique_ptr<platform::Label>& Label2;
    const std::unique_ptr<platform::Image>& frage;
    const std::unique_ptr<platform::Image>& schiebero;
    const std::unique_ptr<platform::Image>& schieberu;
    const std::unique_ptr<platform::Image>& start;
    const std::unique_ptr<platform::Image>& tonb;
    const std::unique_ptr<platform::Label>& Label3;
    const std::unique_ptr<platform::Label>& Label4;
    const std::unique_ptr<platform::Label>& Label5;
    const std::unique_ptr<platform::AnimatedImage>& bomb;
    const std::unique_ptr<platform::Image>& extrau;
    const std::unique_ptr<platform::Label>& Label6;
    const std::unique_ptr<controls::TSlider>& Trackbar1;
    const std::unique_ptr<platform::Label>& Label7;
    const std::unique_ptr<platform::Label>& Label8;
    const std::unique_ptr<platform::Label>& Label9;
    const std::unique_ptr<platform::Label>& Label10;
    const std::unique_ptr<platform::Label>& Label11;
    const std::unique_ptr<platform::Image>& zahl;
    const std::unique_ptr<platform::Image>& zeitb;
    const std::unique_ptr<platform::Label>& Label12;
    const std::unique_ptr<platform::Label>& Label13;
    const std::unique_ptr<platform::Label>& Label14;
    const std::unique_ptr<platform::Label>& Label15;
    const std::unique_ptr<platform::Image>& extra;
    const std::unique_ptr<platform::Image>& decko;
    const std::unique_ptr<platform::Image>& decku;
    const std::unique_ptr<platform::Image>& hlp;
    const std::unique_ptr<platform::Image>& Funken;
    const std::unique_ptr<platform::Panel>& Panel1;
    const std::unique_ptr<platform::Image>& grau;
    const std::array<std::unique_ptr<platform::Image>, rules::boardColumns>& federo;
    const std::array<std::unique_ptr<platform::Image>, rules::boardColumns>& federu;
    const std::array<std::unique_ptr<platform::Image>, rules::boardRows>& reihe;
    const std::unique_ptr<platform::Bitmap>& bm;

    const platform::Timer& Timer1;
    const platform::Timer& Timer2;
    const platform::Timer& Timer3;

    KeyboardPlay& keyboard;
    const platform::Color& Farbe;
    const int& rand;
    const std::string& mrk;
    const std::string& pdf;
    const flow::SettingsList& sl;
    const std::vector<std::unique_ptr<platform::Label>>& notice; // a message of ours, line by line
    const flow::LevelOutcome& outcome;

    std::string noticeText() const { return f_.noticeText(); }

    // Positions that would take minutes to play to: points still to clear, seconds left of the
    // time limit, the seconds kept while the clock is paused, a cell of the board.
    void setPointsLeft(int points) { f_.state.pkt = points; }
    void setSecondsLeft(int seconds) { f_.state.zeit = seconds; }
    void setPausedSeconds(int seconds) { f_.state.zeitmerk = seconds; }
    // One cell of the board (the first and the last row are the feed rows).
    void setBoardCell(int row, int col, int colour) { f_.state.gitter[std::size_t(row)][std::size_t(col)] = colour; }
    // Stops the clock or the level digit's pulse, without what the game does around it.
    void stopClockTimer() { f_.Timer3.setInterval(0); }
    void stopLevelDigitPulse() { f_.Timer2.setInterval(0); }

    // Lays the grey cover, white-tinted as the game lays it before a message window.
    void abdecken()
    {
        f_.Farbe = 0x00FFFFFF;
        f_.abdecken();
    }
    // The window's clean-up, as at program end.
    void FormDestroy() { f_.FormDestroy(); }
};

} // namespace window
