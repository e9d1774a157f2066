// The hint on the whole game (F3): between shots of a running level it frames a launcher whose
// shot explodes by the rules, until the next shot; the level is then aided and its clear sets
// no record (it still counts as cleared). Outside a level, or with no shot that explodes, "no"
// and no frame (with a word in the hint line's place for the latter).
#include "lifecycle_fixture.h"

#include "platform/input.h"

namespace windowtest {
namespace {

constexpr int keyHint = platform::keyF1 + 2; // F3

using ShotHintTest = GameTest;

void tap(platform::HeadlessHost& host, int key)
{
    host.keyDown(key);
    host.keyUp(key);
}

TEST_F(ShotHintTest, FramesAnExplodingShotUntilTheNextAndTheClearSetsNoRecord)
{
    tap(host, keyHint); // no level: nothing to hint
    run(10);
    EXPECT_EQ(countOf("no"), 1);
    EXPECT_FALSE(ui->shotHint.frame()->visible());

    startLevel();
    ASSERT_FALSE(ui->run.aided);
    tap(host, keyHint);
    run(10);
    ASSERT_TRUE(ui->shotHint.marked());
    const rules::LauncherAt l = *ui->shotHint.marked();
    const platform::Image& launcher =
        *(l.side == rules::Side::top ? ui->board.federo : ui->board.federu)[std::size_t(l.col)];
    EXPECT_TRUE(ui->shotHint.frame()->visible());
    EXPECT_EQ(ui->shotHint.frame()->left(), launcher.left());
    EXPECT_TRUE(ui->run.aided);
    // The rules agree: that release shoots into a ball of its colour.
    EXPECT_TRUE(ui->game.wouldShoot(l.side, l.col));
    EXPECT_TRUE((l.side == rules::Side::top ? ui->game.findo(l.col) : ui->game.findu(l.col)).exp);
    const std::int32_t pkt = ui->state.pkt;
    click(launcher);
    waitForShotEnd();
    run(50);
    EXPECT_EQ(ui->state.pkt, pkt - 5);
    EXPECT_FALSE(ui->shotHint.frame()->visible()) << "the mark stays after its shot";

    clearLevelWithOneExplosion();
    EXPECT_EQ(ui->hint.noticeText(), "") << "an aided level told a record";
    const std::string best = fileText(dir / "ktbest");
    EXPECT_EQ(best.find("Schuesse."), std::string::npos) << best;
    EXPECT_NE(best.find("Spiele.A.N.1.Uhr=1;1;0"), std::string::npos) << best;
    click(form2().aus());
    run(500);

    // The next level starts unaided.
    startLevel();
    EXPECT_FALSE(ui->run.aided);
}

TEST_F(ShotHintTest, WithoutAnExplodingShotItSaysSo)
{
    startLevel();
    // Every field empty, the feed balls 0 above and 1 below: no shot meets its colour.
    for (int w = 0; w < rules::boardColumns; ++w) {
        for (int y = 1; y < rules::azr; ++y) ui->setBoardCell(y, w, rules::emptyCell);
        ui->setBoardCell(0, w, 0);
        ui->setBoardCell(rules::azr, w, 1);
    }
    host.clearSounds();
    tap(host, keyHint);
    run(10);
    EXPECT_FALSE(ui->shotHint.marked());
    EXPECT_FALSE(ui->shotHint.frame()->visible());
    EXPECT_EQ(countOf("no"), 1);
    EXPECT_EQ(ui->hint.noticeText(), "Gerade explodiert kein Schuss.");
    EXPECT_FALSE(ui->run.aided);
}

} // namespace
} // namespace windowtest
