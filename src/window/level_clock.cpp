// The level clock: its two labels, the time limit of the current choice and the one-second
// tick that finds the expiry of the limit.
#include "window/level_clock.h"

#include "flow/choices.h"
#include "rules/tables.h"
#include "window/make_controls.h"

namespace window {

namespace {
constexpr platform::Color elapsedColour = 0x00449342;
// The last seconds of a limit stand out, so that 00:08 is not read as 01:23.
constexpr std::int32_t lastSeconds = 10;
constexpr platform::Color lastSecondsColour = 0x004040FF; // a light red on the panel's green
} // namespace

void LevelClock::createClocks()
{
    Label12 = makeLabel(window_, "00:00", panelFont(27, flow::hell));
    Label12->hide();
    Label13 = makeLabel(window_, "00:00:00", panelFont(27, elapsedColour));
    Label13->hide();
    Timer3.onTimer = [this] { Timer3Timer(); };
}

void LevelClock::showClock(int top)
{
    Label12->setTop(top);
    showLimitOrElapsed();
    makezeit();
    L12(time_.zeit);
    Label13->setTop(Label12->top());
}

void LevelClock::hold()
{
    stop();
    time_.zeitmerk = time_.zeit;
}

void LevelClock::startLevel(bool away)
{
    if (away) {
        // Switched away during the slide-in: the clock starts when the player is back.
        time_.zeitmerk = time_.zeit;
    } else {
        start();
    }
}

void LevelClock::makezeit() { time_.zeit = rules::timeLimit(state_.grad, state_.level); }

void LevelClock::L12(std::int32_t sk)
{
    if (!time_.zeitein) {
        L13();
        return;
    }
    Label12->setCaption(flow::countdownText(sk));
    Label12->setFontColor(sk <= lastSeconds ? lastSecondsColour : flow::hell);
    Label12->setLeft(panel_.centredLeft(Label12->width()) + 3);
}

void LevelClock::L13()
{
    Label13->setCaption(flow::elapsedText(time_.diff));
    Label13->setLeft(panel_.centredLeft(Label13->width()) + 3);
}

void LevelClock::showLevelTime()
{
    makezeit();
    L12(time_.zeit);
}

void LevelClock::showLimitOrElapsed()
{
    Label12->setVisible(time_.zeitein);
    Label13->setVisible(!time_.zeitein);
}

void LevelClock::restoreTime(bool zeitein, std::int32_t zeit, std::uint32_t diff)
{
    time_.zeitein = zeitein;
    makezeit();
    if (zeitein) time_.zeit = zeit;
    time_.diff = diff;
    showLimitOrElapsed();
    L12(time_.zeit);
}

void LevelClock::Timer3Timer()
{
    switch (events_.countSecond(time_)) {
    case flow::Tick::idle:
        // Nothing is in play: a clock left running has nothing to count.
        stop();
        return;
    case flow::Tick::counted: L12(time_.zeit); return;
    case flow::Tick::expired:
    case flow::Tick::deferred: break;
    }
    L12(time_.zeit);
    stop();
    events_.timeExpired();
}

} // namespace window
