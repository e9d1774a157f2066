// The presentation steps of a shot come in a fixed order: a recording stage shows it for a
// shot from above, one from below that explodes, and an explosion that ends the level.
#include <gtest/gtest.h>

#include <algorithm>

#include "fake_stage.h"

namespace rules::test {
namespace {

using Log = std::vector<std::string>;

class Order : public ::testing::Test {
protected:
    RecordedGame p;
    void SetUp() override
    {
        p.startLevel(0, 3, 2);
        p.stage.clear();
    }
};

TEST_F(Order, ShotFromAboveThatStops)
{
    p.shoot(Side::top, 0);
    const Log expected = {
        // hover, press, release
        "setLauncherPicture top 0 fedg", "setLauncherCursor top 0 100", "Kursor", "setLauncherPicture top 0 zus",
        "setScreenCursor -1", "setScreenCursor 0", "showEffect sparks -17 132", "processEvents", "sound klick 1",
        "setLauncherPicture top 0 fed",
        // the ball leaves its feed cell and flies to row 5
        "drawFlyingBall 1", "clearCellToBoard 0 0", "setStripVisible top false", "showEffect flyingBall 13 309",
        "processEvents", "sleep 15", "hideEffect flyingBall", "hideEffect sparks",
        // no explosion: one point, launcher at rest, lands in row 4
        "showPoints 201 15073279", "setLauncherPicture top 0 fed", "Kursor", "drawBall 4 0 1",
        // the new ball slides in from the left in four ticks
        "prepareStrip top 61", "setStripLeft top -48", "drawBallInStrip top 0 4", "setStripVisible top true",
        "fillCellsWhite 0 0 0", "runRefill 33", "setStripLeft top -28", "setStripLeft top -8", "setStripLeft top 12",
        "setStripLeft top 32", "stopTimer1", "setStripLeft top 13", "processEvents", "sleep 100", "drawBall 0 0 4",
        "setStripVisible top false",
        // the launcher under the resting pointer arms again
        "Kursor", "shotFinished"};
    EXPECT_EQ(p.stage.log, expected);
}

TEST_F(Order, ShotFromBelowThatExplodes)
{
    p.shoot(Side::bottom, 4);
    const Log expected = {
        "setLauncherPicture bottom 4 fedg", "setLauncherTop bottom 4 870", "setLauncherCursor bottom 4 100", "Kursor",
        "setScreenCursor -1", "setLauncherPicture bottom 4 zus", "setLauncherTop bottom 4 903", "setScreenCursor 0",
        "showEffect sparks 227 840", "processEvents", "sound klick 1", "setLauncherTop bottom 4 870",
        "setLauncherPicture bottom 4 fed", "drawFlyingBall 7", "clearCellToBoard 11 4", "setStripVisible bottom false",
        "showEffect flyingBall 257 663", "processEvents", "sleep 15", "hideEffect flyingBall", "hideEffect sparks",
        // the explosion over cell [6][4]
        "sound expl 1", "showBomb 257 501", "setStripVisible bottom false", "clearCellToBoard 6 4", "runEventsFor 1100",
        "sendBombToBack", "showPoints 195 15073279", "setLauncherPicture bottom 4 fed", "setLauncherTop bottom 4 870",
        "Kursor",
        // the bottom feed row moves left, the new ball enters from the right
        "prepareStrip bottom 549", "setStripLeft bottom 318", "drawBallInStrip bottom 0 6",
        "drawBallInStrip bottom 61 3", "drawBallInStrip bottom 122 2", "drawBallInStrip bottom 183 1",
        "drawBallInStrip bottom 244 6", "drawBallInStrip bottom 305 0", "drawBallInStrip bottom 366 3",
        "drawBallInStrip bottom 427 7", "drawBallInStrip bottom 488 6", "setStripVisible bottom true",
        "fillCellsWhite 11 5 12", "raiseBottomStrip", "runRefill 33", "setStripLeft bottom 298",
        "setStripLeft bottom 278", "setStripLeft bottom 258", "setStripLeft bottom 238", "stopTimer1",
        "setStripLeft bottom 257", "sleep 100", "drawBall 11 4 6", "drawBall 11 5 3", "drawBall 11 6 2",
        "drawBall 11 7 1", "drawBall 11 8 6", "drawBall 11 9 0", "drawBall 11 10 3", "drawBall 11 11 7",
        "drawBall 11 12 6", "Kursor", "shotFinished"};
    EXPECT_EQ(p.stage.log, expected);
}

TEST_F(Order, ExplosionThatEndsTheLevel)
{
    p.state.pkt = 5;
    p.shoot(Side::top, 1);
    const Log& log = p.stage.log;
    const auto boom = std::find(log.begin(), log.end(), "sound expl 1");
    ASSERT_NE(boom, log.end());
    const Log explosion = {"sound expl 1", "showBomb 74 442", "setStripVisible bottom false", "clearCellToBoard 5 1",
                           "runEventsFor 1100", "sendBombToBack", "showPoints 0 15073279",
                           // level done: the clock stops, the level's end, the idle board
                           "stopClock", "processEvents", "levelCleared 3", "showPoints 120 15073279", "stopTimer1",
                           "showIdleControls"};
    ASSERT_GE(log.end() - boom, static_cast<long>(explosion.size()));
    EXPECT_EQ(Log(boom, boom + static_cast<long>(explosion.size())), explosion);
    // The board set-up runs to its end, then the launcher rests; nothing is dealt afterwards.
    const Log ende = {"fillCellsWhite 11 12 12", "setLauncherPicture top 1 fed", "Kursor"};
    EXPECT_EQ(Log(log.end() - 3, log.end()), ende);
    EXPECT_EQ(std::count(log.begin(), log.end(), "shotFinished"), 0);
    EXPECT_EQ(
        std::count_if(log.begin(), log.end(), [](const std::string& z) { return z.rfind("prepareStrip", 0) == 0; }), 0);
}

} // namespace
} // namespace rules::test
