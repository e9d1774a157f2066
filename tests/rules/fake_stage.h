// A stage that records what the rules ask of it and the level's events they tell, in one log in
// their order; it keeps the little state the rules read back (strips, Timer1) and the
// launchers' pointer shapes, drives the refill strips from its waits and lets a test act from
// inside any wait.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "rules/game.h"
#include "rules/tables.h"

namespace rules::test {

class FakeStage : public Stage, public AllLevelEvents {
public:
    Game* game = nullptr;
    bool recording = true;
    std::vector<std::string> log;
    // Called at every wait with its name; a test may reset the level from here.
    std::function<void(const std::string&)> onWait;
    int waits = 0;
    int shotsFinished = 0;

    std::array<StripPlace, 2> strips{StripPlace{false, 0, bmw}, StripPlace{false, 0, bmw}};
    Cells<Cells<int, boardColumns>, 2> cursors{};
    int timer1 = 0;

    void clear() { log.clear(); }

    void drawBall(int row, int col, int value) override { rec("drawBall", row, col, value); }
    void fillCellsWhite(int row, int a, int b) override { rec("fillCellsWhite", row, a, b); }
    void clearCellToBoard(int row, int col) override { rec("clearCellToBoard", row, col); }
    void prepareSlideIn() override { rec("prepareSlideIn"); }
    void drawBallInSlideInBar(Side s, int col, int v) override { rec("drawBallInSlideInBar", name(s), col, v); }
    void drawFlyingBall(int v) override { rec("drawFlyingBall", v); }
    void showEffect(Effect e, int l, int t) override { rec("showEffect", name(e), l, t); }
    void hideEffect(Effect e) override { rec("hideEffect", name(e)); }
    void prepareStrip(Strip s, int w) override
    {
        st(s).width = w;
        rec("prepareStrip", name(s), w);
    }
    void drawBallInStrip(Strip s, int x, int v) override { rec("drawBallInStrip", name(s), x, v); }
    void setStripVisible(Strip s, bool visible) override
    {
        st(s).visible = visible;
        rec("setStripVisible", name(s), visible ? "true" : "false");
    }
    StripPlace strip(Strip s) override { return st(s); }
    void setStripLeft(Strip s, int l) override
    {
        st(s).left = l;
        rec("setStripLeft", name(s), l);
    }
    void raiseBottomStrip() override { rec("raiseBottomStrip"); }
    void setLauncherPicture(Side s, int col, LauncherPicture p) override
    {
        rec("setLauncherPicture", name(s), col,
            p == LauncherPicture::fed    ? "fed"
            : p == LauncherPicture::fedg ? "fedg"
                                         : "zus");
    }
    void setLauncherTop(Side s, int col, int top) override { rec("setLauncherTop", name(s), col, top); }
    void setLauncherCursor(Side s, int col, int shape) override
    {
        cursors[s == Side::top ? 0 : 1][col] = shape;
        rec("setLauncherCursor", name(s), col, shape);
    }
    void setScreenCursor(int shape) override { rec("setScreenCursor", shape); }
    void Kursor() override { rec("Kursor"); }
    void showBomb(int l, int t) override { rec("showBomb", l, t); }
    void sendBombToBack() override { rec("sendBombToBack"); }
    void stopTimer1() override
    {
        timer1 = 0;
        rec("stopTimer1");
    }
    void processEvents() override
    {
        rec("processEvents");
        waited("processEvents");
    }
    void sleep(int ms) override
    {
        rec("sleep", ms);
        waited("sleep");
    }
    void runEventsFor(int ms) override
    {
        rec("runEventsFor", ms);
        waited("runEventsFor");
    }
    void runRefill(int tickMs) override
    {
        timer1 = tickMs;
        rec("runRefill", tickMs);
        // The window's Timer1 ticks Game::myTimer inside this wait until it stops Timer1.
        for (int n = 0; timer1 != 0 && n < 1000; ++n) {
            waited("runRefill");
            if (timer1 == 0) break;
            game->myTimer();
        }
    }

    // ---- The level's events ----
    void showPoints(std::string_view text, std::uint32_t colour) override
    {
        rec("showPoints", std::string(text), colour);
    }
    void sound(std::string_view was, int wie) override { rec("sound", std::string(was), wie); }
    void stopClock() override { rec("stopClock"); }
    void showIdleControls() override { rec("showIdleControls"); }
    void showLevelTime() override { rec("showLevelTime"); }
    // As the window's level lifecycle does: the next level, with its start points shown.
    void levelCleared(int level) override
    {
        rec("levelCleared", level);
        auto& s = game->state();
        s.level = static_cast<std::uint8_t>(nextLevel(s.level));
        s.pkt = startPoints(s.grad, s.level);
        game->punkte(0);
    }
    // The start points of the level, shown, as the window's makepunkte does.
    void resetPoints()
    {
        auto& s = game->state();
        s.pkt = startPoints(s.grad, s.level);
        rec("resetPoints");
        game->punkte(0);
    }
    void shotFinished() override
    {
        ++shotsFinished;
        rec("shotFinished");
    }

private:
    StripPlace& st(Strip s) { return strips[s == Strip::top ? 0 : 1]; }
    static const char* name(Side s) { return s == Side::top ? "top" : "bottom"; }
    static const char* name(Strip s) { return s == Strip::top ? "top" : "bottom"; }
    static const char* name(Effect e) { return e == Effect::flyingBall ? "flyingBall" : "sparks"; }
    static std::string str(const std::string& s) { return s; }
    static std::string str(const char* s) { return s; }
    template <class T>
    static std::string str(T v)
    {
        return std::to_string(v);
    }

    template <class... A>
    void rec(const char* what, A... args)
    {
        if (!recording) return;
        std::string z = what;
        ((z += ' ', z += str(args)), ...);
        log.push_back(std::move(z));
    }
    void waited(const std::string& what)
    {
        ++waits;
        if (onWait) onWait(what);
    }
};

// A game with a fresh state and a recording stage.
struct RecordedGame {
    GameState state;
    FakeStage stage;
    Game game{state, stage, stage.events()};
    RecordedGame() { stage.game = &game; }

    // The level start as the flow does it: set-up, start points, and the slide-in's end.
    void startLevel(int varianz, int level, int grad)
    {
        state.zuf = seedBase(varianz);
        state.level = static_cast<std::uint8_t>(level);
        state.grad = static_cast<std::uint8_t>(grad);
        state.pkt = startPoints(grad, level);
        game.grund(true);
        state.frei = true;
    }

    // Abort as the start button does it while a level runs.
    void abort()
    {
        state.frei = false;
        stage.resetPoints();
        stage.showLevelTime();
        game.grund(false);
    }

    // Pointer onto the launcher, press and release with the left button.
    void shoot(Side side, int col) { game.fire(side, col); }
};

} // namespace rules::test
