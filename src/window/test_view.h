// The one way tests look into the main window. Everything it shows is read only: the controls
// (their pictures, texts, places, visibility), the timers, the game state behind the board and
// where the window keeps its files. A test acts on the game through the backend's input and
// clock, as a player does; the only changes this view makes are the few set-ups below, for
// positions that would take minutes to play to. Not used by the game.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "window/main_window.h"

namespace window {

// A control of the window, seen but not touched: it follows the window's own pointer, so a
// control freed by the clean-up reads as null.
template <class T>
class Seen {
public:
    explicit Seen(const std::unique_ptr<T>& p) : p_(&p) {}
    const T* operator->() const { return p_->get(); }
    const T& operator*() const { return **p_; }
    const T* get() const { return p_->get(); }
    friend bool operator==(const Seen& s, std::nullptr_t) { return *s.p_ == nullptr; }

private:
    const std::unique_ptr<T>* p_;
};

// A row of controls (the launchers above and below, the row images), each seen the same way.
template <class T, std::size_t N>
using SeenRow = std::array<Seen<T>, N>;

template <class T, std::size_t N, std::size_t... I>
SeenRow<T, N> seenRow(const std::array<std::unique_ptr<T>, N>& a, std::index_sequence<I...>)
{
    return {Seen<T>(a[I])...};
}
template <class T, std::size_t N>
SeenRow<T, N> seenRow(const std::array<std::unique_ptr<T>, N>& a)
{
    return seenRow(a, std::make_index_sequence<N>{});
}

class TestView {
public:
    explicit TestView(TForm1& f)
        : f_(f), state(f.state), game(f.game), outcome(f.outcome), glow(f.glow), hig(f.board.hig), aus(f.title.aus),
          mini(f.title.mini), Image1(f.title.Image1), Label1(f.title.Label1), Label2(f.title.Label2),
          frage(f.title.frage), schiebero(f.board.schiebero), schieberu(f.board.schieberu), start(f.start),
          tonb(f.title.tonb), Label3(f.Label3), Label4(f.Label4), Label5(f.Label5), bomb(f.board.bomb),
          extrau(f.board.extrau), Label6(f.Label6), Trackbar1(f.Trackbar1), Label7(f.Label7), Label8(f.Label8),
          Label9(f.Label9), Label10(f.Label10), Label11(f.Label11), zahl(f.zahl), zeitb(f.zeitb), Label12(f.Label12),
          Label13(f.Label13), Label14(f.Label14), Label15(f.Label15), extra(f.board.extra), decko(f.board.decko),
          decku(f.board.decku), hlp(f.board.hlp), Funken(f.board.Funken), Panel1(f.Panel1), grau(f.grau),
          federo(seenRow(f.board.federo)), federu(seenRow(f.board.federu)), reihe(seenRow(f.board.reihe)),
          bm(f.board.bm), Timer1(f.board.Timer1), Timer2(f.Timer2), Timer3(f.Timer3), keyboard(f.keyboard), mrk(f.mrk),
          pdf(f.pdf), sl(f.sl), notice(f.notice)
    {}

private:
    TForm1& f_;

public:
    // ---- The game behind the board ----
    const rules::GameState& state;
    const rules::Game& game;
    const flow::LevelOutcome& outcome;

    // ---- The controls, under the names the window gives them ----
    Seen<platform::Image> glow, hig, aus, mini, Image1;
    Seen<platform::Label> Label1, Label2;
    Seen<platform::Image> frage, schiebero, schieberu, start, tonb;
    Seen<platform::Label> Label3, Label4, Label5;
    Seen<platform::AnimatedImage> bomb;
    Seen<platform::Image> extrau;
    Seen<platform::Label> Label6;
    Seen<controls::TSlider> Trackbar1;
    Seen<platform::Label> Label7, Label8, Label9, Label10, Label11;
    Seen<platform::Image> zahl, zeitb;
    Seen<platform::Label> Label12, Label13, Label14, Label15;
    Seen<platform::Image> extra, decko, decku, hlp, Funken;
    Seen<platform::Panel> Panel1;
    Seen<platform::Image> grau;
    SeenRow<platform::Image, rules::boardColumns> federo, federu;
    SeenRow<platform::Image, rules::boardRows> reihe;
    Seen<platform::Bitmap> bm;

    // ---- Its timers, its keyboard cursor, its files, its messages ----
    const platform::Timer& Timer1;
    const platform::Timer& Timer2;
    const platform::Timer& Timer3;
    const KeyboardPlay& keyboard;
    const std::string& mrk;
    const std::string& pdf;
    const flow::SettingsList& sl;
    const std::vector<std::unique_ptr<platform::Label>>& notice; // a message of ours, line by line
    std::string noticeText() const { return f_.noticeText(); }

    // ---- Set-ups ----
    // Points still to clear, seconds left of the time limit, the seconds kept while the clock is
    // paused.
    void setPointsLeft(int points) { f_.state.pkt = points; }
    void setSecondsLeft(int seconds) { f_.state.zeit = seconds; }
    void setPausedSeconds(int seconds) { f_.state.zeitmerk = seconds; }
    // One cell of the board (the first and the last row are the feed rows), shown as the game
    // shows it: the ball, or the board where the cell is empty.
    void setBoardCell(int row, int col, int colour)
    {
        f_.state.gitter[std::size_t(row)][std::size_t(col)] = colour;
        if (colour == rules::emptyCell)
            f_.board.clearCellToBoard(row, col);
        else
            f_.board.drawBall(row, col, colour);
    }
    // Stops the clock or the level digit's pulse, without what the game does around it.
    void stopClockTimer() { f_.Timer3.setInterval(0); }
    void stopLevelDigitPulse() { f_.Timer2.setInterval(0); }
    // Lays the grey cover, white-tinted as the game lays it before a message window.
    void abdecken() { f_.coverPlain(); }
    // The window's clean-up, as at program end.
    void FormDestroy() { f_.FormDestroy(); }
};

} // namespace window
