// The choices in the right panel and the time-limit switch: what a click changes, shows,
// sounds and saves while idle, and that a running level refuses them all.
#include "lifecycle_fixture.h"

namespace flowtest {
namespace {

using Options = Partie;

TEST_F(Options, DifficultyIsShownSavedAndSetsPointsAndTime) {
    klick(*f->zeitb);
    klick(*f->Label11);
    EXPECT_EQ(f->stand.grad, 2);
    EXPECT_EQ(f->Label11->font().color, flow::hell);
    EXPECT_EQ(f->Label9->font().color, flow::dunkel);
    EXPECT_EQ(f->Label10->font().color, flow::dunkel);
    EXPECT_EQ(f->glow->left(), f->Label11->left() - 9);
    EXPECT_EQ(f->Label11->cursor(), window::zeigerNorm);
    EXPECT_EQ(f->Label9->cursor(), rules::zeigerFinger);
    EXPECT_EQ(f->Label5->caption(), "120");
    EXPECT_EQ(f->Label12->caption(), "03:00");
    EXPECT_NE(einstellungen().find("Grad=2\r\n"), std::string::npos);
    EXPECT_EQ(anzahl("blub"), 2);

    // Level 3 on high: 200 points, 04:30.
    klick(*f->zahl, MouseButton::Right);
    EXPECT_EQ(f->stand.level, 3);
    EXPECT_EQ(f->Label5->caption(), "200");
    EXPECT_EQ(f->Label12->caption(), "04:30");

    // The chosen label: no sound, no move, nothing saved.
    host.clearSounds();
    std::filesystem::remove(dir / "ktmrk");
    const int left = f->Label11->left(), top = f->Label11->top();
    drueck(*f->Label11);
    EXPECT_EQ(f->Label11->left(), left);
    EXPECT_EQ(f->Label11->top(), top);
    loslassen();
    EXPECT_TRUE(host.sounds().empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "ktmrk"));
}

TEST_F(Options, PressMovesAChoiceAndTheReleaseMovesItBack) {
    struct Fall {
        const char* was;
        platform::Control* c;
    };
    const Fall faelle[] = {{"difficulty", f->Label10.get()}, {"variant", f->Label15.get()},
                           {"level", f->zahl.get()}, {"time switch", f->zeitb.get()}};
    for (const auto& fall : faelle) {
        f->Timer2.setInterval(0);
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
        klick(*f->Label15);
        EXPECT_EQ(f->Label15->caption(), captions[i]);
        EXPECT_EQ(f->Label15->hint(), hints[i]);
        EXPECT_NE(einstellungen().find("Varianz=" + std::to_string((i + 1) % 3) + "\r\n"), std::string::npos);
    }
    EXPECT_EQ(f->stand.zuf, 1350);
    klick(*f->Label15, MouseButton::Right);
    EXPECT_EQ(f->Label15->caption(), " C ");
    EXPECT_EQ(f->stand.zuf, 155);
    EXPECT_NE(einstellungen().find("Varianz=2\r\n"), std::string::npos);
    EXPECT_EQ(anzahl("blub"), 4);
    EXPECT_TRUE(brettLeer()) << "the idle board does not change";
}

TEST_F(Options, LevelDigitCyclesAndRedrawsAtRest) {
    klick(*f->zahl, MouseButton::Right);
    EXPECT_EQ(f->stand.level, 3);
    EXPECT_EQ(f->Timer2.interval(), 0u) << "a choice ends the pulse";
    EXPECT_EQ(f->zahl->width(), 32);
    EXPECT_EQ(f->zahl->picture().height(), 42);
    EXPECT_TRUE(hatFarbe(f->zahl->picture(), flow::labf));
    EXPECT_EQ(f->zahl->picture().pixel(0, 0), flow::wahlGrund);
    EXPECT_EQ(f->Label5->caption(), "150");
    EXPECT_NE(einstellungen().find("Level=3\r\n"), std::string::npos);
    klick(*f->zahl);
    EXPECT_EQ(f->stand.level, 1);
    EXPECT_TRUE(hatFarbe(f->zahl->picture(), 0x0000FF00u));
    EXPECT_EQ(f->zahl->left(), f->hig->right() + (f->clientWidth() - 12 - f->hig->right() - 32) / 2);
    EXPECT_EQ(f->zahl->top(), f->Label6->bottom() + 4);
    EXPECT_NE(einstellungen().find("Level=1\r\n"), std::string::npos);
}

TEST_F(Options, TimeSwitchShowsTheOtherClockAndIsSaved) {
    EXPECT_FALSE(f->Label12->visible());
    EXPECT_TRUE(f->Label13->visible());
    EXPECT_EQ(f->Label13->caption(), "00:00:00");
    EXPECT_EQ(f->zeitb->hint(), "Zeitlimit einschalten");
    klick(*f->zahl); // level 2: 150 s
    klick(*f->zeitb);
    EXPECT_TRUE(f->stand.zeitein);
    EXPECT_TRUE(f->Label12->visible());
    EXPECT_FALSE(f->Label13->visible());
    EXPECT_EQ(f->Label12->caption(), "02:30");
    EXPECT_EQ(f->zeitb->hint(), "Zeitlimit aus");
    platform::Bitmap an;
    an.loadFromResource("zeita");
    EXPECT_EQ(f->zeitb->picture().pixel(20, 17), an.pixel(20, 17));
    EXPECT_NE(einstellungen().find("Zeit=1\r\n"), std::string::npos);
    klick(*f->zeitb);
    EXPECT_FALSE(f->stand.zeitein);
    EXPECT_EQ(f->zeitb->hint(), "Zeitlimit einschalten");
    EXPECT_NE(einstellungen().find("Zeit=0\r\n"), std::string::npos);
    EXPECT_EQ(anzahl("blub"), 3);
}

TEST_F(Options, AStartQueuedBehindAChoiceKeepsItsLevelIntact) {
    drueck(*f->Label11);
    const std::uint32_t t = host.now() + 10;
    host.release(MouseButton::Left, t);
    klickBei(*f->start, t);
    laufen(20);
    ASSERT_TRUE(f->stand.lauf);
    // The start came first inside the release: the difficulty stays and so do the points.
    EXPECT_EQ(f->stand.grad, 0);
    EXPECT_EQ(f->stand.pkt, flow::startpunkte(0, 1));
    EXPECT_EQ(f->Label9->font().color, flow::hell);
}

TEST_F(Options, ARunningLevelRefusesEveryChoice) {
    starten();
    const std::string vorher = einstellungen();
    std::vector<platform::Control*> wahl = {f->Label9.get(), f->Label10.get(), f->Label11.get(),
                                           f->Label15.get(), f->zahl.get(), f->zeitb.get()};
    for (auto* c : wahl) EXPECT_EQ(c->cursor(), window::zeigerCur4);
    const auto stand = f->stand;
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
    EXPECT_EQ(f->stand.grad, stand.grad);
    EXPECT_EQ(f->stand.level, stand.level);
    EXPECT_EQ(f->stand.varianz, stand.varianz);
    EXPECT_EQ(f->stand.zeitein, stand.zeitein);
    EXPECT_EQ(f->stand.pkt, stand.pkt);
    EXPECT_EQ(einstellungen(), vorher);
}

// --- the clock ---

using Clock = Partie;

TEST_F(Clock, ElapsedClockCountsAndShowsHoursMinutesSeconds) {
    starten();
    laufen(3725 * 1000);
    EXPECT_EQ(f->Label13->caption(), "01:02:05");
    EXPECT_TRUE(f->stand.lauf);
    EXPECT_FALSE(form4().visible());
    // An abort shows the zero clock again.
    klick(*f->start);
    EXPECT_EQ(f->Label13->caption(), "00:00:00");
}

TEST_F(Clock, DeactivationPausesAndActivationResumes) {
    klick(*f->zeitb);
    starten();
    laufen(3000);
    ASSERT_EQ(f->stand.zeit, 117);
    host.appDeactivate();
    laufen(10);
    EXPECT_EQ(f->Timer3.interval(), 0u);
    EXPECT_TRUE(f->Panel1->visible());
    laufen(10000);
    EXPECT_EQ(f->stand.zeit, 117);
    host.appActivate();
    laufen(10);
    EXPECT_FALSE(f->Panel1->visible());
    EXPECT_EQ(f->Timer3.interval(), 1000u);
    laufen(985);
    EXPECT_EQ(f->stand.zeit, 117);
    laufen(10);
    EXPECT_EQ(f->stand.zeit, 116);
}

TEST_F(Clock, NoActivationStartsTheClockWithoutALevelInPlay) {
    // Idle.
    host.appDeactivate();
    laufen(10);
    host.appActivate();
    laufen(10);
    EXPECT_EQ(f->Timer3.interval(), 0u);

    // The level-done window is up: neither activation nor restoring starts the clock, and the
    // next level's clock stays at zero after the window is closed.
    starten();
    laufen(2500);
    levelMitEinerExplosionBeenden();
    if (HasFatalFailure()) return;
    const std::string endzeit = f->Label13->caption();
    EXPECT_NE(endzeit, "00:00:00") << "the final time stays up";
    host.appDeactivate();
    laufen(10);
    host.appActivate();
    laufen(10);
    host.minimize();
    laufen(10);
    host.restore();
    laufen(10);
    EXPECT_EQ(f->Timer3.interval(), 0u);
    laufen(5000);
    EXPECT_EQ(f->Label13->caption(), endzeit);
    // Closing it.
    form2().close();
    laufen(10000);
    EXPECT_EQ(f->Timer3.interval(), 0u);
    EXPECT_EQ(f->Label13->caption(), "00:00:00");
    EXPECT_EQ(f->stand.diff, 0u);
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
    EXPECT_EQ(f->Label12->caption(), "02:30");
}

TEST_F(ClockTimed, AnAbortDuringTheExpiryWaitShowsNoTimeUpWindow) {
    starten();
    f->stand.zeit = 1; // expires on the first tick, 1000 ms after the slide-in
    klickBei(*f->start, host.now() + 1050);
    laufen(2000);
    EXPECT_EQ(anzahl("zeit"), 1);
    EXPECT_FALSE(f->stand.lauf);
    EXPECT_FALSE(form4().visible());
    EXPECT_FALSE(f->Panel1->visible());
    EXPECT_EQ(f->Label12->caption(), "02:00");
}

} // namespace
} // namespace flowtest
