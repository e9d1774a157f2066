// The main window's own window handling on the headless backend: the title-bar buttons, the
// info document, dragging by the title strip, Escape, the hint line, the volume value,
// activation with the grey cover, the version caption and the clean-up.
#include "main_window_fixture.h"

#include "platform/os/places.h"

namespace windowtest {
namespace {

using platform::ShiftState;

using Chrome = MainWindowTest;

TEST_F(Chrome, ButtonPressEffectAndTheClockMark)
{
    startGame();
    for (const platform::Image* b :
         {ui->title.mini.get(), ui->title.tonb.get(), ui->title.frage.get(), ui->title.aus.get()}) {
        const int l = b->left(), t = b->top();
        press(*b, MouseButton::Right); // any button
        EXPECT_EQ(b->left(), l + 1);
        EXPECT_EQ(b->top(), t + 1);
        ui->setPausedSeconds(7);
        if (b == ui->title.aus.get()) break; // its release would end the program
        host.setOpenDocumentResult([](const std::string&) { return true; });
        release(MouseButton::Right);
        run(1300);
        EXPECT_EQ(b->left(), l);
        EXPECT_EQ(b->top(), t);
        if (b != ui->title.mini.get()) {
            EXPECT_EQ(ui->clock.state().zeitmerk, -1);
        }
        if (b == ui->title.mini.get()) {
            host.restore();
            run(200);
        }
    }
}

TEST_F(Chrome, CloseButtonStopsPlaysEndeAndCloses)
{
    startGame();
    host.clearSounds();
    click(*ui->title.aus);
    EXPECT_EQ(host.stopRequests().size(), 1u);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"ende!"});
    EXPECT_FALSE(f->visible());
}

TEST_F(Chrome, CloseButtonWithTheSoundOff)
{
    writeSettingsFile({"Ton=aus"});
    startGame();
    host.clearSounds();
    click(*ui->title.aus);
    EXPECT_EQ(host.stopRequests().size(), 1u); // the stop is made also while the sound is off
    EXPECT_TRUE(soundsPlayed().empty());
    EXPECT_FALSE(f->visible());
}

TEST_F(Chrome, MinimiseAndRestoreDuringALevel)
{
    writeSettingsFile({"Zeit=1"});
    startGame();
    startLevel();
    ASSERT_EQ(ui->clock.Timer3.interval(), 1000u);
    host.clearSounds();
    click(*ui->title.mini);
    EXPECT_TRUE(host.appMinimized());
    EXPECT_EQ(ui->clock.Timer3.interval(), 0u);
    EXPECT_EQ(ui->clock.state().zeitmerk, ui->clock.state().zeit);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"blub!"});
    const std::int32_t zeit = ui->clock.state().zeit;
    run(5000);
    EXPECT_EQ(ui->clock.state().zeit, zeit); // the clock stands while minimised
    // The pointer that pressed the button is gone with the window, and its hint with it.
    EXPECT_EQ(ui->hint.Label3->caption(), "");

    host.clearSounds();
    host.restore();
    run(10);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"blub!"});
    EXPECT_EQ(ui->clock.Timer3.interval(), 1000u);
    EXPECT_FALSE(ui->cover.Panel1->visible()); // the activation that follows removes the cover
}

TEST_F(Chrome, SoundButtonSwitchesEverythingThatFollowsTheSound)
{
    startGame();
    host.clearSounds();
    // The slider as presented on the screen (not recomposed): it must follow its enabled state.
    auto slider = [&] {
        const platform::Point o = ui->volume.Trackbar1->originInForm();
        const platform::Bitmap& shown = host.presented(f->windowId());
        const platform::Bitmap whole = f->windowImage();
        std::vector<platform::Color> px;
        for (int y = 0; y < ui->volume.Trackbar1->height(); ++y)
            for (int x = 0; x < ui->volume.Trackbar1->width(); ++x) {
                EXPECT_EQ(shown.pixel(o.x + x, o.y + y), whole.pixel(o.x + x, o.y + y)) << "stale at " << x << "," << y;
                px.push_back(shown.pixel(o.x + x, o.y + y));
                if (::testing::Test::HasFailure()) return px;
            }
        return px;
    };
    const std::vector<platform::Color> withThumb = slider();
    click(*ui->title.tonb);
    EXPECT_NE(slider(), withThumb) << "the disabled slider still shows its thumb";
    EXPECT_FALSE(ui->volume.soundOn());
    EXPECT_EQ(host.stopRequests().size(), 1u);
    EXPECT_TRUE(soundsPlayed().empty());
    EXPECT_FALSE(ui->volume.Label7->visible());
    EXPECT_FALSE(ui->volume.Trackbar1->enabled());
    EXPECT_EQ(ui->title.tonb->hint(), "Ton einschalten");
    EXPECT_TRUE(samePicture(ui->title.tonb->picture(), "TONA"));
    EXPECT_EQ(settingsFileText(), "Ton=aus\r\n");

    click(*ui->title.tonb);
    EXPECT_TRUE(ui->volume.soundOn());
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"blub"}); // played once the sound is on
    EXPECT_TRUE(ui->volume.Label7->visible());
    EXPECT_TRUE(ui->volume.Trackbar1->enabled());
    EXPECT_EQ(slider(), withThumb) << "the thumb is back";
    EXPECT_EQ(ui->title.tonb->hint(), "Ton abstellen");
    EXPECT_TRUE(samePicture(ui->title.tonb->picture(), "TON"));
    EXPECT_EQ(settingsFileText(), "Ton=ein\r\n");
}

TEST_F(Chrome, SwitchingTheSoundOffCutsThePlayingSound)
{
    startGame();
    host.setOpenDocumentResult([](const std::string&) { return true; });
    f->sounds().sound("lev", 1);
    ASSERT_EQ(host.playingSound(), "lev");
    click(*ui->title.tonb);
    EXPECT_EQ(host.playingSound(), "");
}

TEST_F(Chrome, InfoDocumentOpens)
{
    startGame();
    std::vector<std::string> asked;
    host.setOpenDocumentResult([&](const std::string& p) {
        asked.push_back(p);
        return true;
    });
    host.clearSounds();
    const std::uint32_t before = host.now();
    click(*ui->title.frage);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], platform::executableDir() + "KT_INFO.pdf");
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"blub"});
    EXPECT_GT(host.now() - before, 1200u); // the document gets its time to come up
    // The busy pointer was shown meanwhile and is gone again.
    const platform::CursorImage* ei = app->cursorImage(window::pointerEi);
    ASSERT_NE(ei, nullptr);
    EXPECT_TRUE(std::any_of(host.pointerShapes().begin(), host.pointerShapes().end(),
                            [&](const auto& r) { return r.shape == ei; }));
    EXPECT_EQ(app->screenCursor(), platform::cursorDefault);
    EXPECT_FALSE(form3().visible());
    EXPECT_FALSE(ui->cover.Panel1->visible());
}

TEST_F(Chrome, InfoButtonWaitsForTheSlideIn)
{
    startGame();
    bool settledWhenOpened = false;
    host.setOpenDocumentResult([&](const std::string&) {
        settledWhenOpened = ui->run.los;
        return true;
    });
    click(*ui->lifecycle.start);
    ASSERT_FALSE(ui->run.los);
    click(*ui->title.frage);
    EXPECT_EQ(host.documentsOpened().size(), 1u);
    EXPECT_TRUE(settledWhenOpened);
}

struct Missing {
    const char* when;
    bool level;  // a level runs
    bool timeUp; // its time has just run out
    bool window; // the info-error window and the cover come up
};
// Test listings name the case, not the bytes of the table row.
void PrintTo(const Missing& f, std::ostream* os) { *os << f.when; }
class InfoMissing : public MainWindowTest, public ::testing::WithParamInterface<Missing> {};

TEST_P(InfoMissing, ErrorWindowOnlyWithTimeLeft)
{
    const Missing tc = GetParam();
    writeSettingsFile({"Zeit=1"});
    startGame();
    host.setOpenDocumentResult([](const std::string&) { return false; });
    if (tc.level) startLevel();
    if (tc.timeUp) ui->setSecondsLeft(0);
    click(*ui->title.frage);
    EXPECT_EQ(host.documentsOpened().size(), 1u);
    EXPECT_EQ(ui->clock.Timer3.interval(), 0u);
    EXPECT_EQ(form3().visible(), tc.window);
    EXPECT_EQ(ui->cover.Panel1->visible(), tc.window);
    EXPECT_EQ(ui->clock.state().zeitmerk, tc.window ? ui->clock.state().zeit : -1);
    EXPECT_EQ(app->screenCursor(), platform::cursorDefault);
}

INSTANTIATE_TEST_SUITE_P(Chrome, InfoMissing,
                         ::testing::Values(Missing{"idle", false, false, true}, Missing{"level", true, false, true},
                                           Missing{"zeit0", true, true, false}),
                         [](const auto& i) { return std::string(i.param.when); });

// The opener is watched to its end: its failure, whenever it comes, brings the info-error
// window as a failure at once would, and nothing stacks on a message window that is up.
struct LateFailure {
    const char* when;
    bool level;          // a level runs (with the time limit)
    bool timeUp;         // its time has just run out
    std::uint32_t after; // ms after the click that the opener reports
    bool twice;          // a second failure follows the first
    bool window;         // the info-error window and the cover come up
};
void PrintTo(const LateFailure& f, std::ostream* os) { *os << f.when; }
class InfoFailsLater : public MainWindowTest, public ::testing::WithParamInterface<LateFailure> {};

TEST_P(InfoFailsLater, ErrorWindowWheneverTheOpenerReportsFailure)
{
    const LateFailure tc = GetParam();
    writeSettingsFile({"Zeit=1"});
    startGame();
    host.setOpenDocumentResult([](const std::string&) { return true; });
    if (tc.level) startLevel();
    if (tc.timeUp) ui->setSecondsLeft(0);
    const std::uint32_t clicked = host.now();
    host.documentFails(ui->pdf, clicked + tc.after);
    if (tc.twice) host.documentFails(ui->pdf, clicked + tc.after + 500);
    host.documentFails(ui->pdf + ".other", clicked + tc.after); // not ours: ignored
    click(*ui->title.frage);
    run(tc.after + 1000);
    EXPECT_EQ(form3().visible(), tc.window);
    if (tc.window) {
        EXPECT_TRUE(ui->cover.Panel1->visible());
        EXPECT_EQ(ui->clock.Timer3.interval(), 0u);
        EXPECT_EQ(ui->clock.state().zeitmerk, ui->clock.state().zeit);
    }
    EXPECT_EQ(app->screenCursor(), platform::cursorDefault);
    if (tc.window) {
        click(form3().aus());
        EXPECT_FALSE(form3().visible());
        EXPECT_FALSE(ui->cover.Panel1->visible());
        if (tc.level) {
            EXPECT_EQ(ui->clock.Timer3.interval(), 1000u) << "the clock goes on";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Chrome, InfoFailsLater,
                         ::testing::Values(LateFailure{"duringThePause", false, false, 300, false, true},
                                           LateFailure{"longAfter", false, false, 60000, false, true},
                                           LateFailure{"inALevel", true, false, 5000, false, true},
                                           LateFailure{"twice", false, false, 2000, true, true},
                                           // the time-up window is up by then
                                           LateFailure{"timeUp", true, true, 2000, false, false}),
                         [](const auto& i) { return std::string(i.param.when); });

TEST_F(Chrome, EscapeClosesOnlyWithoutModifiers)
{
    startGame();
    struct Case {
        int key;
        ShiftState shift;
    };
    for (const Case tc : {Case{platform::keyEscape, platform::ssShift}, Case{platform::keyEscape, platform::ssCtrl},
                          Case{platform::keyEscape, platform::ssAlt}, Case{platform::keyEscape, platform::ssLeft},
                          Case{'Q', 0}, Case{platform::keyReturn, 0}}) {
        host.keyDown(tc.key, tc.shift);
        host.keyUp(tc.key, tc.shift);
        run(5);
        EXPECT_TRUE(f->visible()) << "key " << tc.key << " shift " << tc.shift;
    }
    // A modifier held down from before counts too.
    host.keyDown(platform::keyShift);
    host.keyDown(platform::keyEscape);
    host.keyUp(platform::keyEscape);
    run(5);
    EXPECT_TRUE(f->visible());
    host.keyUp(platform::keyShift);
    run(5);

    host.keyDown(platform::keyEscape);
    host.keyUp(platform::keyEscape);
    run(5);
    EXPECT_FALSE(f->visible());
}

TEST_F(Chrome, DraggingByTheTitleStrip)
{
    startGame();
    auto drag = [&](MouseButton b) {
        const int l = f->left(), t = f->top();
        host.movePointer(centreOf(*ui->title.Image1));
        host.press(b);
        run(5);
        host.movePointer({centreOf(*ui->title.Image1).x + 30, centreOf(*ui->title.Image1).y + 20});
        run(5);
        host.release(b);
        run(5);
        return std::pair{f->left() - l, f->top() - t};
    };
    EXPECT_EQ(drag(MouseButton::Left), (std::pair{30, 20}));
    EXPECT_EQ(drag(MouseButton::Right), (std::pair{0, 0}));
    EXPECT_EQ(drag(MouseButton::Middle), (std::pair{0, 0}));
    // Not while the pointer is hidden (a launcher is held).
    app->setScreenCursor(platform::cursorNone);
    EXPECT_EQ(drag(MouseButton::Left), (std::pair{0, 0}));
}

TEST_F(Chrome, HintLine)
{
    startGame();
    struct Case {
        const platform::Control* c;
        const char* text;
    };
    // A control keeps its hint; the hint line names the key that works it, where one does.
    EXPECT_EQ(ui->title.aus->hint(), "Programm beenden");
    for (const Case tc :
         {Case{ui->title.aus.get(), "Programm beenden (Esc)"}, Case{ui->title.mini.get(), "Minimieren"},
          Case{ui->title.frage.get(), "Info anzeigen"}, Case{ui->title.tonb.get(), "Ton abstellen (T)"},
          Case{ui->title.Image1.get(), "Verschieben"}, Case{ui->volume.Trackbar1.get(), "Interne Lautst\xC3\xA4rke"},
          Case{ui->volume.Label7.get(), "Interne Lautst\xC3\xA4rke"}, Case{ui->board.hig.get(), ""}}) {
        pointAt(*tc.c);
        EXPECT_EQ(ui->hint.Label3->caption(), tc.text);
        EXPECT_EQ(ui->hint.Label3->left(), panelCentred(ui->hint.Label3->width())) << tc.text;
        EXPECT_EQ(ui->hint.Label3->top(), 94);
    }
    // Every hint that names its key still fits in the panel.
    const std::vector<const platform::Control*> keyed = {ui->lifecycle.start.get(), ui->options.Label9.get(),
                                                         ui->options.Label10.get(), ui->options.Label11.get(),
                                                         ui->options.Label15.get(), ui->options.zahl.get(),
                                                         ui->options.zeitb.get(),   ui->results.resultsButton.get()};
    for (const platform::Control* c : keyed) {
        pointAt(*c);
        const std::string& h = ui->hint.Label3->caption();
        EXPECT_EQ(h.substr(h.size() - 1), ")") << h;
        EXPECT_GE(ui->hint.Label3->left(), ui->board.hig->right()) << h;
        EXPECT_LE(ui->hint.Label3->left() + ui->hint.Label3->width(), f->clientWidth() - 12) << h;
    }
}

TEST_F(Chrome, VolumeValueClickAndPointer)
{
    startGame();
    ASSERT_EQ(ui->volume.Trackbar1->Position(), 55);
    host.clearSounds();
    click(*ui->volume.Label7);
    EXPECT_TRUE(soundsPlayed().empty()); // at 55 a click does nothing
    pointAt(*ui->volume.Label7);
    EXPECT_EQ(ui->volume.Label7->cursor(), window::pointerNorm);

    slideTo(80);
    ASSERT_EQ(settingsFileText(), "Laut=80\r\n");
    host.clearSounds();
    host.movePointer({centreOf(*ui->volume.Label7).x + 1, centreOf(*ui->volume.Label7).y});
    run(5);
    EXPECT_EQ(ui->volume.Label7->cursor(), rules::pointerFinger);
    EXPECT_EQ(host.pointerShape(), app->cursorImage(rules::pointerFinger));
    click(*ui->volume.Label7);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"blub"});
    EXPECT_EQ(ui->volume.Trackbar1->Position(), 55);
    EXPECT_EQ(ui->volume.Label7->caption(), "55");
    EXPECT_EQ(host.waveVolume(), 36025u * 65536u + 36025u);
    EXPECT_EQ(settingsFileText(), "Laut=80\r\n"); // only the slider's own release saves the loudness
}

TEST_F(Chrome, DeactivationCoversAndPausesActivationResumes)
{
    writeSettingsFile({"Zeit=1"});
    startGame();
    startLevel();
    host.appDeactivate();
    run(5);
    EXPECT_TRUE(ui->cover.Panel1->visible());
    EXPECT_TRUE(coverIsPlainGrey());
    EXPECT_EQ(ui->clock.Timer3.interval(), 0u);
    EXPECT_EQ(ui->clock.state().zeitmerk, ui->clock.state().zeit);
    const std::int32_t zeit = ui->clock.state().zeit;
    run(3000);
    EXPECT_EQ(ui->clock.state().zeit, zeit);

    host.appActivate();
    run(5);
    EXPECT_FALSE(ui->cover.Panel1->visible());
    EXPECT_EQ(ui->clock.Timer3.interval(), 1000u);
    run(1000);
    EXPECT_EQ(ui->clock.state().zeit, zeit - 1);
}

TEST_F(Chrome, ActivationWhileIdleLeavesTheClockAlone)
{
    startGame();
    host.appDeactivate();
    run(5);
    EXPECT_TRUE(ui->cover.Panel1->visible());
    host.appActivate();
    run(5);
    EXPECT_FALSE(ui->cover.Panel1->visible());
    EXPECT_EQ(ui->clock.Timer3.interval(), 0u);
}

// The cover's window-sized snapshot is let go with the cover and made anew the next time.
TEST_F(Chrome, TheCoverLetsItsSnapshotGoAndIsMadeAnew)
{
    startGame();
    // The frame's light corner, tinted with white: grey (151 x 0xBB) >> 8 = 110, times 255 >> 8.
    const platform::Color greyCorner = platform::rgb(109, 109, 109);
    for (int round = 0; round < 2; ++round) {
        host.appDeactivate();
        run(5);
        EXPECT_EQ(host.presented(f->windowId()).pixel(0, 0), greyCorner) << round;
        host.appActivate();
        run(5);
        EXPECT_EQ(host.presented(f->windowId()).pixel(0, 0), platform::Color{0x0000BB00u}) << round;
        EXPECT_TRUE(ui->cover.grau->picture().empty()) << "the snapshot stays after the cover went";
    }
}

TEST_F(Chrome, ActivatedWindowHandsTheFocusToAMessageWindow)
{
    startGame();
    host.setOpenDocumentResult([](const std::string&) { return false; });
    click(*ui->title.frage);
    ASSERT_TRUE(form3().visible());
    f->setFocus();
    run(5);
    EXPECT_EQ(host.activeWindow(), form3().windowId());
}

TEST_F(Chrome, VersionCaption)
{
    startGame();
    EXPECT_EQ(ui->title.Label2->caption().rfind("Version ", 0), 0u);

    const std::filesystem::path withRecord = dir / "mit", withoutRecord = dir / "ohne";
    {
        // A version record of 1.4.0.0: magic, four numbers, checksum, no fields.
        std::vector<std::uint8_t> r = {'K', 'A', 'L', 'V', 'E', 'R', 'S', '1', 1, 0, 4, 0, 0, 0, 0, 0};
        std::uint32_t sum = 0;
        for (std::uint8_t b : r) sum += b;
        sum ^= 0x5A5A5A5Au;
        for (int i = 0; i < 4; ++i) r.push_back(std::uint8_t(sum >> (8 * i)));
        r.push_back(0);
        std::ofstream o(withRecord, std::ios::binary);
        o << "\x7F"
             "ELF and other bytes";
        o.write(reinterpret_cast<const char*>(r.data()), std::streamsize(r.size()));
        std::ofstream(withoutRecord, std::ios::binary) << "no record here";
    }
#ifndef _WIN32 // there the version is the executable's VERSIONINFO resource (the services test reads one)
    EXPECT_EQ(window::Getvers(withRecord.string()), "1.4");
#endif
    EXPECT_EQ(window::Getvers(withoutRecord.string()), "X.X");
    EXPECT_EQ(window::Getvers((dir / "fehlt").string()), "X.X");
}

TEST_F(Chrome, CleanUpFreesTheRunTimeControls)
{
    writeSettingsFile({"Grad=1"});
    startGame();
    ui->FormDestroy();
    for (int i = 0; i < rules::boardColumns; ++i) {
        EXPECT_EQ(ui->board.federo[std::size_t(i)], nullptr);
        EXPECT_EQ(ui->board.federu[std::size_t(i)], nullptr);
    }
    for (const auto& r : ui->board.reihe) EXPECT_EQ(r, nullptr);
    EXPECT_EQ(ui->board.bm, nullptr);
    EXPECT_TRUE(ui->settings.list().lines().empty());
    mw = {};   // the message windows go first, as at program end
    f.reset(); // and the window's own destruction after it is harmless
}

} // namespace
} // namespace windowtest
