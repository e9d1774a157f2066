// The choices in the right panel and the time-limit switch: what a click changes, shows,
// sounds and saves while idle, and that a running level refuses them all.
#include "lifecycle_fixture.h"

namespace flowtest {
namespace {

using Options = Partie;

TEST_F(Options, DifficultyIsShownSavedAndSetsPointsAndTime) {
    klick(*ui->zeitb);
    klick(*ui->Label11);
    EXPECT_EQ(ui->stand.grad, 2);
    EXPECT_EQ(ui->Label11->font().color, flow::hell);
    EXPECT_EQ(ui->Label9->font().color, flow::dunkel);
    EXPECT_EQ(ui->Label10->font().color, flow::dunkel);
    EXPECT_EQ(ui->glow->left(), ui->Label11->left() - 9);
    EXPECT_EQ(ui->Label11->cursor(), window::pointerNorm);
    EXPECT_EQ(ui->Label9->cursor(), rules::zeigerFinger);
    EXPECT_EQ(ui->Label5->caption(), "120");
    EXPECT_EQ(ui->Label12->caption(), "03:00");
    EXPECT_NE(einstellungen().find("Grad=2\r\n"), std::string::npos);
    EXPECT_EQ(anzahl("blub"), 2);

    // Level 3 on high: 200 points, 04:30.
    klick(*ui->zahl, MouseButton::Right);
    EXPECT_EQ(ui->stand.level, 3);
    EXPECT_EQ(ui->Label5->caption(), "200");
    EXPECT_EQ(ui->Label12->caption(), "04:30");

    // The chosen label: no sound, no move, nothing saved.
    host.clearSounds();
    std::filesystem::remove(dir / "ktmrk");
    const int left = ui->Label11->left(), top = ui->Label11->top();
    drueck(*ui->Label11);
    EXPECT_EQ(ui->Label11->left(), left);
    EXPECT_EQ(ui->Label11->top(), top);
    loslassen();
    EXPECT_TRUE(host.sounds().empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "ktmrk"));
}

TEST_F(Options, PressMovesAChoiceAndTheReleaseMovesItBack) {
    struct Fall {
        const char* was;
        platform::Control* c;
    };
    const Fall faelle[] = {{"difficulty", ui->Label10.get()}, {"variant", ui->Label15.get()},
                           {"level", ui->zahl.get()}, {"time switch", ui->zeitb.get()}};
    for (const auto& fall : faelle) {
        ui->Timer2.setInterval(0);
        const int left = fall.c->left(), top = fall.c->top();
        drueck(*fall.c);
        EXPECT_EQ(fall.c->left(), left + 1) << fall.was;
        EXPECT_EQ(fall.c->top(), top + 1) << fall.was;
        loslassen();
        EXPECT_EQ(fall.c->left(), left) << fall.was;
        EXPECT_EQ(fall.c->top(), top) << fall.was;
    }
}

TEST_F(Options, VariantCyclesBothWaysAndIsSaved) {
    const char* captions[] = {" B ", " C ", " A "};
    const char* hints[] = {"Variante 2", "Variante 3", "Variante 1"};
    for (int i = 0; i < 3; ++i) {
        klick(*ui->Label15);
        EXPECT_EQ(ui->Label15->caption(), captions[i]);
        EXPECT_EQ(ui->Label15->hint(), hints[i]);
        EXPECT_NE(einstellungen().find("Varianz=" + std::to_string((i + 1) % 3) + "\r\n"), std::string::npos);
    }
    EXPECT_EQ(ui->stand.zuf, 1350);
    klick(*ui->Label15, MouseButton::Right);
    EXPECT_EQ(ui->Label15->caption(), " C ");
    EXPECT_EQ(ui->stand.zuf, 155);
    EXPECT_NE(einstellungen().find("Varianz=2\r\n"), std::string::npos);
    EXPECT_EQ(anzahl("blub"), 4);
    EXPECT_TRUE(brettLeer()) << "the idle board does not change";
}

TEST_F(Options, LevelDigitCyclesAndRedrawsAtRest) {
    klick(*ui->zahl, MouseButton::Right);
    EXPECT_EQ(ui->stand.level, 3);
    EXPECT_EQ(ui->Timer2.interval(), 0u) << "a choice ends the pulse";
    EXPECT_EQ(ui->zahl->width(), 32);
    EXPECT_EQ(ui->zahl->picture().height(), 42);
    EXPECT_TRUE(hatFarbe(ui->zahl->picture(), flow::labf));
    EXPECT_EQ(ui->zahl->picture().pixel(0, 0), flow::wahlGrund);
    EXPECT_EQ(ui->Label5->caption(), "150");
    EXPECT_NE(einstellungen().find("Level=3\r\n"), std::string::npos);
    klick(*ui->zahl);
    EXPECT_EQ(ui->stand.level, 1);
    EXPECT_TRUE(hatFarbe(ui->zahl->picture(), 0x0000FF00u));
    EXPECT_EQ(ui->zahl->left(), ui->hig->right() + (f->clientWidth() - 12 - ui->hig->right() - 32) / 2);
    EXPECT_EQ(ui->zahl->top(), ui->Label6->bottom() + 4);
    EXPECT_NE(einstellungen().find("Level=1\r\n"), std::string::npos);
}

TEST_F(Options, TimeSwitchShowsTheOtherClockAndIsSaved) {
    EXPECT_FALSE(ui->Label12->visible());
    EXPECT_TRUE(ui->Label13->visible());
    EXPECT_EQ(ui->Label13->caption(), "00:00:00");
    EXPECT_EQ(ui->zeitb->hint(), "Zeitlimit einschalten");
    klick(*ui->zahl); // level 2: 150 s
    klick(*ui->zeitb);
    EXPECT_TRUE(ui->stand.zeitein);
    EXPECT_TRUE(ui->Label12->visible());
    EXPECT_FALSE(ui->Label13->visible());
    EXPECT_EQ(ui->Label12->caption(), "02:30");
    EXPECT_EQ(ui->zeitb->hint(), "Zeitlimit aus");
    platform::Bitmap an;
    an.loadFromResource("zeita");
    EXPECT_EQ(ui->zeitb->picture().pixel(20, 17), an.pixel(20, 17));
    EXPECT_NE(einstellungen().find("Zeit=1\r\n"), std::string::npos);
    klick(*ui->zeitb);
    EXPECT_FALSE(ui->stand.zeitein);
    EXPECT_EQ(ui->zeitb->hint(), "Zeitlimit einschalten");
    EXPECT_NE(einstellungen().find("Zeit=0\r\n"), std::string::npos);
    EXPECT_EQ(anzahl("blub"), 3);
}

TEST_F(Options, AStartQueuedBehindAChoiceKeepsItsLevelIntact) {
    drueck(*ui->Label11);
    const std::uint32_t t = host.now() + 10;
    host.release(MouseButton::Left, t);
    klickBei(*ui->start, t);
    laufen(20);
    ASSERT_TRUE(ui->stand.lauf);
    // The start came first inside the release: the difficulty stays and so do the points.
    EXPECT_EQ(ui->stand.grad, 0);
    EXPECT_EQ(ui->stand.pkt, rules::startpunkte(0, 1));
    EXPECT_EQ(ui->Label9->font().color, flow::hell);
}

TEST_F(Options, ARunningLevelRefusesEveryChoice) {
    starten();
    const std::string vorher = einstellungen();
    std::vector<platform::Control*> wahl = {ui->Label9.get(), ui->Label10.get(), ui->Label11.get(),
                                           ui->Label15.get(), ui->zahl.get(), ui->zeitb.get()};
    for (auto* c : wahl) EXPECT_EQ(c->cursor(), window::pointerCur4);
    const auto stand = ui->stand;
    for (MouseButton b : {MouseButton::Left, MouseButton::Right}) {
        for (auto* c : wahl) {
            host.clearSounds();
            const int left = c->left(), top = c->top(), width = c->width();
            drueck(*c, b);
            EXPECT_EQ(c->left(), left);
            EXPECT_EQ(c->top(), top);
            loslassen(b);
            EXPECT_EQ(c->left(), left);
            EXPECT_EQ(c->top(), top);
            EXPECT_EQ(c->width(), width);
            EXPECT_EQ(host.soundNames().size(), 1u);
            EXPECT_EQ(anzahl("no"), 1);
        }
    }
    EXPECT_EQ(ui->stand.grad, stand.grad);
    EXPECT_EQ(ui->stand.level, stand.level);
    EXPECT_EQ(ui->stand.varianz, stand.varianz);
    EXPECT_EQ(ui->stand.zeitein, stand.zeitein);
    EXPECT_EQ(ui->stand.pkt, stand.pkt);
    EXPECT_EQ(einstellungen(), vorher);
}

// --- the clock ---

using Clock = Partie;

TEST_F(Clock, ElapsedClockCountsAndShowsHoursMinutesSeconds) {
    starten();
    laufen(3725 * 1000);
    EXPECT_EQ(ui->Label13->caption(), "01:02:05");
    EXPECT_TRUE(ui->stand.lauf);
    EXPECT_FALSE(form4().visible());
    // An abort shows the zero clock again.
    klick(*ui->start);
    EXPECT_EQ(ui->Label13->caption(), "00:00:00");
}

TEST_F(Clock, DeactivationPausesAndActivationResumes) {
    klick(*ui->zeitb);
    starten();
    laufen(3000);
    ASSERT_EQ(ui->stand.zeit, 117);
    host.appDeactivate();
    laufen(10);
    EXPECT_EQ(ui->Timer3.interval(), 0u);
    EXPECT_TRUE(ui->Panel1->visible());
    laufen(10000);
    EXPECT_EQ(ui->stand.zeit, 117);
    host.appActivate();
    laufen(10);
    EXPECT_FALSE(ui->Panel1->visible());
    EXPECT_EQ(ui->Timer3.interval(), 1000u);
    laufen(985);
    EXPECT_EQ(ui->stand.zeit, 117);
    laufen(10);
    EXPECT_EQ(ui->stand.zeit, 116);
}

TEST_F(Clock, NoActivationStartsTheClockWithoutALevelInPlay) {
    // Idle.
    host.appDeactivate();
    laufen(10);
    host.appActivate();
    laufen(10);
    EXPECT_EQ(ui->Timer3.interval(), 0u);

    // The level-done window is up: neither activation nor restoring starts the clock, and the
    // next level's clock stays at zero after the window is closed.
    starten();
    laufen(2500);
    levelMitEinerExplosionBeenden();
    if (HasFatalFailure()) return;
    const std::string endzeit = ui->Label13->caption();
    EXPECT_NE(endzeit, "00:00:00") << "the final time stays up";
    host.appDeactivate();
    laufen(10);
    host.appActivate();
    laufen(10);
    host.minimize();
    laufen(10);
    host.restore();
    laufen(10);
    EXPECT_EQ(ui->Timer3.interval(), 0u);
    laufen(5000);
    EXPECT_EQ(ui->Label13->caption(), endzeit);
    // Closing it.
    form2().close();
    laufen(10000);
    EXPECT_EQ(ui->Timer3.interval(), 0u);
    EXPECT_EQ(ui->Label13->caption(), "00:00:00");
    EXPECT_EQ(ui->stand.diff, 0u);
}

class ClockTimed : public Partie {
public:
    ClockTimed() { vorher = {"Zeit=1"}; }
};

TEST_F(ClockTimed, NoExpiryOnTheIdleBoardAfterALevelWasCleared) {
    starten();
    levelMitEinerExplosionBeenden();
    if (HasFatalFailure()) return;
    host.appDeactivate();
    laufen(10);
    host.appActivate();
    laufen(10);
    klick(form2().aus());
    laufen(300 * 1000);
    EXPECT_FALSE(form4().visible());
    EXPECT_EQ(anzahl("zeit"), 0);
    EXPECT_EQ(ui->Label12->caption(), "02:30");
}

TEST_F(ClockTimed, AnAbortDuringTheExpiryWaitShowsNoTimeUpWindow) {
    starten();
    ui->stand.zeit = 1; // expires on the first tick, 1000 ms after the slide-in
    klickBei(*ui->start, host.now() + 1050);
    laufen(2000);
    EXPECT_EQ(anzahl("zeit"), 1);
    EXPECT_FALSE(ui->stand.lauf);
    EXPECT_FALSE(form4().visible());
    EXPECT_FALSE(ui->Panel1->visible());
    EXPECT_EQ(ui->Label12->caption(), "02:00");
}

} // namespace
} // namespace flowtest
