// A stage that shows nothing and never waits: for running the rules as fast as they go
// (benchmarks, the level solver of the real-window tests).
#pragma once

#include <cstdint>
#include <string_view>

#include "rules/game.h"

namespace rules::test {

// Drawing, sound, timer and event calls end at once without effect, so rules driven through this
// stage run on in a single unbroken pass. Questions get fixed answers, whatever was set before
// them, because nothing is stored between calls. Timer1's callback is dropped and never called:
// code that needs ticks has to be driven by the caller, not by this stage.
class SilentStage : public rules::Stage {
public:
    void drawBall(int, int, int) override {}
    void fillCellsWhite(int, int, int) override {}
    void clearCellToBoard(int, int) override {}
    void resetSlideInBars() override {}
    void drawBallInSlideInBar(rules::Side, int, int) override {}
    void drawFlyingBall(int) override {}
    void showFlyingBall(int, int) override {}
    void hideFlyingBall() override {}
    void showSparks(int, int) override {}
    void hideSparks() override {}
    void prepareTopStrip(int) override {}
    void prepareBottomStrip(int) override {}
    void drawBallInStrip(rules::Strip, int, int) override {}
    void showStrip(rules::Strip) override {}
    void hideStrip(rules::Strip) override {}
    bool stripVisible(rules::Strip) override { return false; }
    // setStripLeft() keeps nothing: after setStripLeft(strip, 40) this is still 0, so a loop that
    // waits for a strip to reach a place would not end here.
    int stripLeft(rules::Strip) override { return 0; }
    void setStripLeft(rules::Strip, int) override {}
    // The same width for whichever strip is asked, independent of what the prepare calls were
    // given.
    int stripWidth(rules::Strip) override { return rules::bmw; }
    void raiseBottomStrip() override {}
    void setLauncherPicture(rules::Side, int, rules::LauncherPicture) override {}
    void setLauncherTop(rules::Side, int, int) override {}
    void setLauncherCursor(rules::Side, int, int) override {}
    void setScreenCursor(int) override {}
    void Kursor() override {}
    void showBomb(int, int) override {}
    void restartBombAnimation() override {}
    void sendBombToBack() override {}
    void showPoints(std::string_view, std::uint32_t) override {}
    void sound(std::string_view, int) override {}
    void setTimer1Tick(rules::Timer1Tick) override {}
    void setTimer1Interval(int) override {}
    void stopClock() override {}
    void processEvents() override {}
    void sleep(int) override {}
    void runEventsFor(int) override {}
    // Returns at once even if an interval was set, as no timer runs that could stop.
    void runEventsUntilTimer1Stops() override {}
    void showIdleControls() override {}
    void showLevelTime() override {}
    void levelCleared(int) override {}
    void shotFinished() override {}
};

} // namespace rules::test
