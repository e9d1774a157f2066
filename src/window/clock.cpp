// The level clock: the time limit of the current choice, the countdown and the elapsed clock,
// the one-second tick that finds the expiry of the limit, and the time-limit switch.
#include <string>

#include "flow/choices.h"
#include "flow/clock.h"
#include "platform/application.h"
#include "rules/tables.h"
#include "text/texts.h"
#include "window/main_window.h"

namespace window {

void TForm1::makezeit() { state.zeit = rules::timeLimit(state.grad, state.level); }

void TForm1::L12(std::int32_t sk)
{
    if (!state.zeitein) {
        L13();
        return;
    }
    panel.Label12->setCaption(flow::countdownText(sk));
    panel.Label12->setLeft(rightPanelLeft(panel.Label12->width()) + 3);
}

void TForm1::L13()
{
    panel.Label13->setCaption(flow::elapsedText(state.diff));
    panel.Label13->setLeft(rightPanelLeft(panel.Label13->width()) + 3);
}

void TForm1::Timer3Timer()
{
    switch (lifecycle.countSecond()) {
    case flow::Tick::idle:
        // Nothing is in play: a clock left running has nothing to count.
        panel.Timer3.setInterval(0);
        return;
    case flow::Tick::counted: L12(state.zeit); return;
    case flow::Tick::expired:
    case flow::Tick::deferred: break;
    }
    L12(state.zeit);
    panel.Timer3.setInterval(0);
    lifecycle.timeExpired();
}

void TForm1::zeitbMouseDown(platform::Control& Sender, platform::MouseButton, platform::ShiftState, int, int)
{
    if (state.lauf) {
        sound("no", 1);
        return;
    }
    platform::showPressed(Sender);
}

void TForm1::zeitbMouseUp(platform::Control& Sender, platform::MouseButton, platform::ShiftState, int, int)
{
    if (state.lauf) return;
    sound("blub", 1);
    platform::showReleased(Sender);
    state.diff = 0;
    state.zeitein = !state.zeitein;
    zeitbild();
    zeithint();
    makezeit();
    L12(state.zeit);
    panel.Label12->setVisible(state.zeitein);
    panel.Label13->setVisible(!state.zeitein);
    dazu("Zeit", state.zeitein ? "1" : "0");
}

void TForm1::zeitbild() { panel.zeitb->loadPicture(state.zeitein ? "zeita" : "zeit"); }

void TForm1::zeithint()
{
    panel.zeitb->setHint(text::str(state.zeitein ? text::Id::timeLimitOffHint : text::Id::timeLimitOnHint));
}

// The countdown with a time limit, the elapsed time without one, in the same place.
void TForm1::showClock()
{
    panel.Label12->setTop(panel.zeitb->bottom() + 10);
    panel.Label12->setVisible(state.zeitein);
    panel.Label13->setVisible(!state.zeitein);
    makezeit();
    L12(state.zeit);
    zeithint();
    panel.Label13->setTop(panel.Label12->top());
}

} // namespace window
