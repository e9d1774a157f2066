// The level clock: the time limit of the current choice, the countdown and the elapsed clock,
// the one-second tick that finds the expiry of the limit, and the time-limit switch.
#include <string>

#include "flow/choices.h"
#include "flow/clock.h"
#include "platform/application.h"
#include "rules/tables.h"
#include "text/texts.h"
#include "window/lifecycle.h"
#include "window/options.h"

namespace window {

void OptionsPanel::makezeit() { state_.zeit = rules::timeLimit(state_.grad, state_.level); }

void OptionsPanel::L12(std::int32_t sk)
{
    if (!state_.zeitein) {
        L13();
        return;
    }
    panel_.Label12->setCaption(flow::countdownText(sk));
    panel_.Label12->setLeft(events_.rightPanelLeft(panel_.Label12->width()) + 3);
}

void OptionsPanel::L13()
{
    panel_.Label13->setCaption(flow::elapsedText(state_.diff));
    panel_.Label13->setLeft(events_.rightPanelLeft(panel_.Label13->width()) + 3);
}

void OptionsPanel::showLevelTime()
{
    makezeit();
    L12(state_.zeit);
}

void OptionsPanel::Timer3Timer()
{
    switch (lifecycle_.countSecond()) {
    case flow::Tick::idle:
        // Nothing is in play: a clock left running has nothing to count.
        panel_.Timer3.setInterval(0);
        return;
    case flow::Tick::counted: L12(state_.zeit); return;
    case flow::Tick::expired:
    case flow::Tick::deferred: break;
    }
    L12(state_.zeit);
    panel_.Timer3.setInterval(0);
    lifecycle_.timeExpired();
}

void OptionsPanel::zeitbMouseDown(platform::Control& Sender, platform::MouseButton, platform::ShiftState, int, int)
{
    if (state_.lauf) {
        events_.sound("no", 1);
        return;
    }
    platform::showPressed(Sender);
}

void OptionsPanel::zeitbMouseUp(platform::Control& Sender, platform::MouseButton, platform::ShiftState, int, int)
{
    if (state_.lauf) return;
    events_.sound("blub", 1);
    platform::showReleased(Sender);
    state_.diff = 0;
    state_.zeitein = !state_.zeitein;
    zeitbild();
    zeithint();
    makezeit();
    L12(state_.zeit);
    panel_.Label12->setVisible(state_.zeitein);
    panel_.Label13->setVisible(!state_.zeitein);
    events_.dazu("Zeit", state_.zeitein ? "1" : "0");
}

void OptionsPanel::zeitbild() { panel_.zeitb->loadPicture(state_.zeitein ? "zeita" : "zeit"); }

void OptionsPanel::zeithint()
{
    panel_.zeitb->setHint(text::str(state_.zeitein ? text::Id::timeLimitOffHint : text::Id::timeLimitOnHint));
}

// The countdown with a time limit, the elapsed time without one, in the same place.
void OptionsPanel::showClock()
{
    panel_.Label12->setTop(panel_.zeitb->bottom() + 10);
    panel_.Label12->setVisible(state_.zeitein);
    panel_.Label13->setVisible(!state_.zeitein);
    makezeit();
    L12(state_.zeit);
    zeithint();
    panel_.Label13->setTop(panel_.Label12->top());
}

} // namespace window
