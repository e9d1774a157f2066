// A stage that shows nothing and never waits, and hears the level's events without a word: for
// running the rules as fast as they go (benchmarks, the level solver of the real-window tests).
#pragma once

#include <cstdint>
#include <string_view>

#include "rules/game.h"

namespace rules::test {

class SilentStage : public rules::Stage, public rules::AllLevelEvents {
public:
    void drawBall(int, int, int) override {}
    void fillCellsWhite(int, int, int) override {}
    void clearCellToBoard(int, int) override {}
    void prepareSlideIn() override {}
    void drawBallInSlideInBar(rules::Side, int, int) override {}
    void drawFlyingBall(int) override {}
    void showEffect(rules::Effect, int, int) override {}
    void hideEffect(rules::Effect) override {}
    void prepareStrip(rules::Strip, int) override {}
    void drawBallInStrip(rules::Strip, int, int) override {}
    void setStripVisible(rules::Strip, bool) override {}
    rules::StripPlace strip(rules::Strip) override { return {false, 0, rules::bmw}; }
    void setStripLeft(rules::Strip, int) override {}
    void raiseBottomStrip() override {}
    void setLauncherPicture(rules::Side, int, rules::LauncherPicture) override {}
    void setLauncherTop(rules::Side, int, int) override {}
    void setLauncherCursor(rules::Side, int, int) override {}
    void setScreenCursor(int) override {}
    void Kursor() override {}
    void showBomb(int, int) override {}
    void sendBombToBack() override {}
    void stopTimer1() override {}
    void processEvents() override {}
    void sleep(int) override {}
    void runEventsFor(int) override {}
    void runRefill(int) override {}

    void showPoints(std::string_view, std::uint32_t) override {}
    void sound(std::string_view, int) override {}
    void stopClock() override {}
    void showLevelTime() override {}
    void showIdleControls() override {}
    void levelCleared(int) override {}
    void shotFinished() override {}
};

} // namespace rules::test
