// The keys players look for, on the whole game: Return, keypad Enter, Space and Escape close
// each message window as its button does; the click that brings the game back only uncovers
// it; P and Pause hold the game under the grey cover until any key or click; F1 opens the help
// window, its button the info document; Ctrl+Plus, Ctrl+Minus and Ctrl+0 step the zoom and keep it in the settings.
#include "lifecycle_fixture.h"

#include "platform/application.h"
#include "platform/input.h"

namespace windowtest {
namespace {

using platform::keyEscape;
using platform::keyReturn;
using platform::keySpace;
using Shortcuts = TimedGameTest;

enum class Which { levelDone, infoError, timeUp };

class MessageKeys : public Shortcuts {
public:
    platform::Form& up(Which w)
    {
        startLevel();
        if (w == Which::levelDone) {
            clearLevelWithOneExplosion();
            return form2();
        }
        if (w == Which::infoError) {
            host.setOpenDocumentResult([](const std::string&) { return false; });
            click(*ui->title.frage);
            EXPECT_TRUE(runUntil([&] { return form3().visible(); }, 3000));
            return form3();
        }
        ui->setSecondsLeft(1);
        EXPECT_TRUE(runUntil([&] { return form4().visible(); }, 3000));
        return form4();
    }
    void tap(int key)
    {
        host.keyDown(key);
        run(5);
        host.keyUp(key);
        run(200);
    }
};

// Each key closes each window as its close button does: "blub", the window gone, the cover
// gone, and the window's own effect on the level. Escape there leaves the program running; the
// keys work also while the desktop left the focus on the main window.
TEST_F(MessageKeys, ReturnSpaceAndEscapeCloseEachWindowAsItsButtonDoes)
{
    for (bool focusOnMain : {false, true})
        for (Which w : {Which::levelDone, Which::infoError, Which::timeUp})
            for (int key : {keyReturn, keySpace, keyEscape}) {
                SCOPED_TRACE(std::to_string(int(w)) + " key " + std::to_string(key) + (focusOnMain ? " main" : ""));
                platform::Form& window = up(w);
                ASSERT_TRUE(window.visible());
                if (focusOnMain) {
                    f->setFocus();
                    run(1);
                }
                const int blub = countOf("blub");
                host.keyDown(key);
                run(5);
                EXPECT_TRUE(window.visible()) << "the press only presses the button";
                host.keyUp(key);
                run(500);
                EXPECT_FALSE(window.visible());
                EXPECT_EQ(countOf("blub"), blub + 1);
                EXPECT_FALSE(ui->cover.Panel1->visible());
                EXPECT_TRUE(f->visible()) << "the program goes on";
                EXPECT_FALSE(app->terminated());
                messages::MessageForm& m = static_cast<messages::MessageForm&>(window);
                EXPECT_EQ(m.aus().left(), m.clientWidth() - 59) << "the button stands up again";
                if (w == Which::infoError) {
                    EXPECT_TRUE(ui->run.lauf);
                    EXPECT_EQ(ui->clock.Timer3.interval(), 1000u) << "the clock goes on";
                    click(*ui->lifecycle.start); // abort for the next round
                }
                EXPECT_FALSE(ui->run.lauf);
                EXPECT_EQ(ui->lifecycle.start->hint(), "Level starten");
                run(500);
            }
}

// The release of the key that fired the shot that cleared the level comes to the new window:
// it did not press the button there, so the window stays. Other keys do nothing there.
TEST_F(MessageKeys, AReleaseWithoutItsPressAndOtherKeysLeaveTheWindowUp)
{
    platform::Form& window = up(Which::levelDone);
    host.keyUp(keySpace);
    run(300);
    host.keyDown('N');
    host.keyUp('N');
    host.keyDown(platform::keyF2);
    host.keyUp(platform::keyF2);
    host.keyDown(platform::keyTab);
    host.keyUp(platform::keyTab);
    run(300);
    EXPECT_TRUE(window.visible());
    tap(keyReturn);
    EXPECT_FALSE(window.visible());
}

// The click that activates the covered window takes the cover away and fires nothing; the next
// one fires.
TEST_F(Shortcuts, TheActivatingClickOnlyUncovers)
{
    startLevel();
    const int w = columnAbove(false);
    ASSERT_GE(w, 0);
    host.appDeactivate();
    run(100);
    ASSERT_TRUE(ui->cover.Panel1->visible());
    const std::int32_t pkt = ui->state.pkt;
    const int klick = countOf("klick");
    shootAbove(w);
    run(500);
    EXPECT_FALSE(ui->cover.Panel1->visible());
    EXPECT_EQ(ui->state.pkt, pkt) << "no shot";
    EXPECT_EQ(countOf("klick"), klick);
    EXPECT_EQ(ui->clock.Timer3.interval(), 1000u) << "the clock goes on";
    // The same click on the active window fires.
    shootAbove(w);
    waitForShotEnd();
    EXPECT_EQ(ui->state.pkt, pkt + 1);
    EXPECT_EQ(countOf("klick"), klick + 1);
}

// A click that activates a covered choice does not choose either.
TEST_F(Shortcuts, TheActivatingClickChoosesNothing)
{
    host.appDeactivate();
    run(100);
    const int grad = ui->state.grad;
    click(*ui->options.Label11); // " H "
    run(200);
    EXPECT_FALSE(ui->cover.Panel1->visible());
    EXPECT_EQ(ui->state.grad, grad);
    click(*ui->options.Label11);
    EXPECT_EQ(ui->state.grad, 2);
}

// P and Pause: the grey cover and the clock held, as when switched away; any key or a click on
// the window goes on, and that key or click does nothing else.
TEST_F(Shortcuts, PauseHoldsTheGameUntilAnyKeyOrClick)
{
    startLevel();
    struct Resume {
        int pauseKey;
        int resumeKey; // 0: a click on the window
    };
    for (Resume r :
         {Resume{'P', platform::keyF2}, Resume{platform::keyPause, keyEscape}, Resume{'P', 0}, Resume{'P', 'N'}}) {
        SCOPED_TRACE(std::to_string(r.pauseKey) + " then " + std::to_string(r.resumeKey));
        run(1500);
        const std::int32_t zeit = ui->clock.state().zeit;
        host.keyDown(r.pauseKey);
        host.keyUp(r.pauseKey);
        run(5000);
        EXPECT_TRUE(ui->cover.Panel1->visible());
        EXPECT_TRUE(coverIsPlainGrey());
        EXPECT_EQ(ui->clock.state().zeit, zeit) << "no time passes in the pause";
        EXPECT_EQ(ui->clock.Timer3.interval(), 0u);
        // Switching away and back in the pause keeps it.
        host.appDeactivate();
        run(100);
        host.appActivate();
        run(100);
        EXPECT_TRUE(ui->cover.Panel1->visible());
        EXPECT_EQ(ui->clock.state().zeit, zeit);
        if (r.resumeKey) {
            host.keyDown(r.resumeKey);
            run(5);
            host.keyUp(r.resumeKey);
        } else {
            click(*ui->lifecycle.start);
        }
        run(100);
        EXPECT_FALSE(ui->cover.Panel1->visible());
        EXPECT_EQ(ui->clock.Timer3.interval(), 1000u);
        EXPECT_TRUE(ui->run.lauf) << "the resuming key or click did not abort the level";
        EXPECT_TRUE(f->visible()) << "nor end the program";
        EXPECT_EQ(ui->state.grad, 0);
        run(1000);
        EXPECT_EQ(ui->clock.state().zeit, zeit - 1) << "the clock counts on";
    }
}

// F1 opens the help window, whose button opens the info document as the info button does;
// not under a cover.
TEST_F(Shortcuts, F1OpensTheHelpAndItsButtonTheInfoDocument)
{
    host.setOpenDocumentResult([](const std::string&) { return true; });
    host.keyDown(platform::keyF1);
    host.keyUp(platform::keyF1);
    run(100);
    ASSERT_TRUE(helpWindow().visible());
    EXPECT_TRUE(host.documentsOpened().empty());
    click(*helpWindow().documentButton);
    run(2000);
    EXPECT_FALSE(helpWindow().visible());
    EXPECT_FALSE(ui->cover.Panel1->visible());
    ASSERT_EQ(host.documentsOpened().size(), 1u);
    EXPECT_EQ(host.documentsOpened()[0], ui->pdf);
    host.keyDown('P');
    host.keyUp('P');
    run(10);
    host.keyDown(platform::keyF1); // resumes only
    host.keyUp(platform::keyF1);
    run(100);
    EXPECT_FALSE(helpWindow().visible());
    EXPECT_FALSE(ui->cover.Panel1->visible());
}

// Ctrl+Plus and Ctrl+Minus step through the factors up to the fitted one, Ctrl+0 returns to
// 100 %; each choice is saved as "Zoom" (the fitted one as "fit"); at either end "no".
TEST_F(Shortcuts, ZoomKeysStepAndAreSaved)
{
    host.setWorkArea({1920, 1050}); // fits 107 %
    struct Step {
        int key;
        int zoom;
        const char* saved; // nullptr: not changed, "no" played
    };
    const Step steps[] = {
        {platform::keyOemPlus, 107, "fit"},   {platform::keyAdd, 107, nullptr},  {platform::keyOemMinus, 100, "100"},
        {platform::keySubtract, 90, "90"},    {platform::keyOemMinus, 80, "80"}, {'0', 100, "100"},
        {platform::keyNumpad0, 100, nullptr}, {platform::keyOemMinus, 90, "90"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        const int no = countOf("no");
        host.keyDown(platform::keyControl);
        host.keyDown(s.key);
        host.keyUp(s.key);
        host.keyUp(platform::keyControl);
        run(10);
        EXPECT_EQ(app->zoom(), s.zoom);
        EXPECT_EQ(countOf("no"), no + (s.saved ? 0 : 1));
        if (s.saved) {
            EXPECT_EQ(ui->settings.list().value("Zoom"), s.saved);
        }
    }
    EXPECT_NE(settingsFileText().find("Zoom=90\r\n"), std::string::npos);
    // Without Ctrl the keys choose nothing of the zoom.
    host.keyDown(platform::keyOemPlus);
    host.keyUp(platform::keyOemPlus);
    run(10);
    EXPECT_EQ(app->zoom(), 90);
}

} // namespace
} // namespace windowtest
