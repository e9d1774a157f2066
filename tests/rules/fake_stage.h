// A stage that records what the rules ask of it, keeps the little state the rules read back
// (strips, Timer1) and the launchers' pointer shapes, drives the refill strips from its waits
// and lets a test act from inside any wait.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "rules/game.h"
#include "rules/tables.h"

namespace rules::test {

class FakeStage : public Stage {
public:
    Game* game = nullptr;
    bool recording = true;
    std::vector<std::string> log;
    // Called at every wait with its name; a test may reset the level from here.
    std::function<void(const std::string&)> onWait;
    int waits = 0;
    int shotsFinished = 0;

    struct StripState {
        bool visible = false;
        int left = 0;
        int width = bmw;
    };
    std::array<StripState, 2> strips{};
    Cells<Cells<int, boardColumns>, 2> cursors{};
    int timer1 = 0;
    Timer1Tick tick = Timer1Tick::slideIn;

    void clear() { log.clear(); }

    void drawBall(int row, int col, int value) override { rec("drawBall", row, col, value); }
    void fillCellsWhite(int row, int a, int b) override { rec("fillCellsWhite", row, a, b); }
    void clearCellToBoard(int row, int col) override { rec("clearCellToBoard", row, col); }
    void resetSlideInBars() override { rec("resetSlideInBars"); }
    void drawBallInSlideInBar(Side s, int col, int v) override { rec("drawBallInSlideInBar", name(s), col, v); }
    void drawFlyingBall(int v) override { rec("drawFlyingBall", v); }
    void showFlyingBall(int l, int t) override { rec("showFlyingBall", l, t); }
    void hideFlyingBall() override { rec("hideFlyingBall"); }
    void showSparks(int l, int t) override { rec("showSparks", l, t); }
    void hideSparks() override { rec("hideSparks"); }
    void prepareTopStrip(int w) override
    {
        strips[0].width = w;
        rec("prepareTopStrip", w);
    }
    void prepareBottomStrip(int w) override
    {
        strips[1].width = w;
        rec("prepareBottomStrip", w);
    }
    void drawBallInStrip(Strip s, int x, int v) override { rec("drawBallInStrip", name(s), x, v); }
    void showStrip(Strip s) override
    {
        st(s).visible = true;
        rec("showStrip", name(s));
    }
    void hideStrip(Strip s) override
    {
        st(s).visible = false;
        rec("hideStrip", name(s));
    }
    bool stripVisible(Strip s) override { return st(s).visible; }
    int stripLeft(Strip s) override { return st(s).left; }
    void setStripLeft(Strip s, int l) override
    {
        st(s).left = l;
        rec("setStripLeft", name(s), l);
    }
    int stripWidth(Strip s) override { return st(s).width; }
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
    void restartBombAnimation() override { rec("restartBombAnimation"); }
    void sendBombToBack() override { rec("sendBombToBack"); }
    void showPoints(std::string_view text, std::uint32_t colour) override
    {
        rec("showPoints", std::string(text), colour);
    }
    void sound(std::string_view was, int wie) override { rec("sound", std::string(was), wie); }
    void setTimer1Tick(Timer1Tick t) override
    {
        tick = t;
        rec("setTimer1Tick", t == Timer1Tick::strip ? "strip" : "slideIn");
    }
    void setTimer1Interval(int ms) override
    {
        timer1 = ms;
        rec("setTimer1Interval", ms);
    }
    void stopClock() override { rec("stopClock"); }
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
    void runEventsUntilTimer1Stops() override
    {
        rec("runEventsUntilTimer1Stops");
        // The window's Timer1 ticks inside this wait; a slide-in tick is not this fake's to run.
        for (int n = 0; timer1 != 0 && n < 1000; ++n) {
            waited("runEventsUntilTimer1Stops");
            if (timer1 == 0) break;
            if (tick == Timer1Tick::strip)
                game->myTimer();
            else
                timer1 = 0;
        }
    }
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
    StripState& st(Strip s) { return strips[s == Strip::top ? 0 : 1]; }
    static const char* name(Side s) { return s == Side::top ? "top" : "bottom"; }
    static const char* name(Strip s) { return s == Strip::top ? "top" : "bottom"; }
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
    Game game{state, stage};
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
