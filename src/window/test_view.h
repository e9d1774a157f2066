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
    explicit Seen(const Owned<T>& p) : p_(&p) {}
    const T* operator->() const { return p_->get(); }
    const T& operator*() const { return **p_; }
    const T* get() const { return p_->get(); }
    friend bool operator==(const Seen& s, std::nullptr_t) { return *s.p_ == nullptr; }

private:
    const Owned<T>* p_;
};

// A row of controls (the launchers above and below, the row images), each seen the same way.
template <class T, std::size_t N>
using SeenRow = std::array<Seen<T>, N>;

template <class T, std::size_t N, std::size_t... I>
SeenRow<T, N> seenRow(const std::array<Owned<T>, N>& a, std::index_sequence<I...>)
{
    return {Seen<T>(a[I])...};
}
template <class T, std::size_t N>
SeenRow<T, N> seenRow(const std::array<Owned<T>, N>& a)
{
    return seenRow(a, std::make_index_sequence<N>{});
}

class TestView {
public:
    explicit TestView(TForm1& f) : TestView(f, f.parts()) {}

private:
    TestView(TForm1& f, const PartsSeen& s) : TestView(f, s, s.title, s.board, s.panel) {}
    TestView(TForm1& f, const PartsSeen& s, const TitleRow& t, const Board& b, const RightPanel& p)
        : f_(f), hint_(s.hint), state(s.state), game(s.game), outcome(s.lifecycle.outcome()), glow(p.glow), hig(b.hig),
          aus(t.aus), mini(t.mini), Image1(t.Image1), Label1(t.Label1), Label2(t.Label2), frage(t.frage),
          schiebero(b.schiebero), schieberu(b.schieberu), start(p.start), tonb(t.tonb), Label3(s.hint.Label3),
          Label4(p.Label4), Label5(p.Label5), bomb(b.bomb), extrau(b.extrau), Label6(p.Label6), Trackbar1(p.Trackbar1),
          Label7(p.Label7), Label8(p.Label8), Label9(p.Label9), Label10(p.Label10), Label11(p.Label11), zahl(p.zahl),
          zeitb(p.zeitb), Label12(p.Label12), Label13(p.Label13), Label14(p.Label14), Label15(p.Label15),
          extra(b.extra), decko(b.decko), decku(b.decku), hlp(b.hlp), Funken(b.Funken), Panel1(s.cover.Panel1),
          grau(s.cover.grau), federo(seenRow(b.federo)), federu(seenRow(b.federu)), reihe(seenRow(b.reihe)), bm(b.bm),
          Timer1(b.Timer1), Timer2(p.Timer2), Timer3(p.Timer3), keyboard(s.keyboard), mrk(s.settings.file()),
          pdf(f.infoDocument()), sl(s.settings.list()), notice(s.hint.notice), resultsButton(s.results.resultsButton)
    {}

    TForm1& f_;
    const HintLine& hint_;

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
    const std::vector<Owned<platform::Label>>& notice; // a message of ours, line by line
    Seen<platform::Label> resultsButton;
    std::string noticeText() const { return hint_.noticeText(); }

    // ---- Set-ups: the window's own (TForm1, "Positions a test or a benchmark starts from") ----
    void setPointsLeft(int points) { f_.setPointsLeft(points); }
    void setSecondsLeft(int seconds) { f_.setSecondsLeft(seconds); }
    void setPausedSeconds(int seconds) { f_.setPausedSeconds(seconds); }
    void setBoardCell(int row, int col, int colour) { f_.setBoardCell(row, col, colour); }
    void stopClockTimer() { f_.stopClockTimer(); }
    void stopLevelDigitPulse() { f_.stopLevelDigitPulse(); }
    // Lays the grey cover, white-tinted as the game lays it before a message window.
    void abdecken() { f_.coverPlain(); }
    // The window's clean-up, as at program end.
    void FormDestroy() { f_.FormDestroy(); }
};

} // namespace window
