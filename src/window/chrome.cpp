// The main window's own window handling: what the four title-bar buttons do, the info document,
// the keys that click controls, Escape, the version caption and the clean-up.
#include <cstdio>
#include <string>

#include "platform/application.h"
#include "platform/os/files.h"
#include "platform/os/services.h"
#include "text/texts.h"
#include "window/main_window.h"

namespace window {

namespace {

constexpr int pointerFinger = rules::pointerFinger;
constexpr std::uint32_t infoPauseMs = 1200; // ms the opened document gets to come up

} // namespace

std::string Getvers(const std::string& FileName)
{
    const std::optional<platform::FileVersion> v = platform::readFileVersion(FileName);
    if (!v) return "X.X";
    char text[32];
    std::snprintf(text, sizeof text, "%d.%d", v->major, v->minor);
    return text;
}

void TForm1::loadPointers()
{
    auto& a = platform::app();
    a.registerCursor(pointerFinger, "finger");
    a.registerCursor(pointerNorm, "norm");
    a.registerCursor(pointerPfl, "pfl");
    a.registerCursor(pointerEi, "ei");
    a.registerCursor(pointerCur4, "cur4");
}

void TForm1::closeProgram()
{
    volume.stopSound();
    volume.sound("ende", 0);
    close();
}

void TForm1::minimiseProgram()
{
    clock.hold();
    volume.sound("blub", 0);
    // The pointer leaves with the window; back from the task bar, it is over no control of ours
    // until it moves there.
    platform::app().setHint("");
    platform::app().minimize();
}

void TForm1::switchSound()
{
    volume.setSound(!volume.soundOn());
    if (volume.soundOn()) {
        volume.sound("blub", 1);
    } else {
        volume.stopSound();
    }
    volume.showSoundSwitch();
    title.showSoundSwitch(volume.soundOn());
    settings.dazu("Ton", volume.soundOn() ? "ein" : "aus");
}

void TForm1::openInfo()
{
    auto& a = platform::app();
    a.setScreenCursor(pointerEi);
    board.Kursor();
    volume.sound("blub", 1);
    // A level that is sliding in finishes first.
    a.waitUntil([this] { return run.los; });
    if (a.terminated()) return; // closed meanwhile: no document any more
    if (!a.openDocument(pdf)) {
        infoDocumentFailed();
    } else {
        a.waitUntilTick(a.tickCount() + infoPauseMs);
    }
    a.setScreenCursor(platform::cursorDefault);
    board.Kursor();
}

// The document could not be opened: at once, or its opener said so later (it is watched to
// its end, and a viewer may fail long after it came up).
void TForm1::infoDocumentFailed()
{
    // The info-error window says only that it failed; our note says what is missing.
    const std::string file = pdf.substr(pdf.find_last_of("/\\") + 1);
    if (platform::isPlainFile(pdf))
        hint.showNote(text::fill(text::Id::infoNoViewer, {file}));
    else
        hint.showNote(text::fill(text::Id::infoMissing, {file}));
    // A message window already up keeps its place; the info-error window would only stack on it.
    if (messages.shown()) return;
    if (clock.state().zeit <= 0) {
        clock.stop();
        return;
    }
    clock.hold();
    coverPlain();
    messages.showOverBoard(Message::infoError);
}

bool TForm1::showHelp()
{
    // Under a cover (away, a pause, a message window) the key does nothing, as a click would;
    // a shot or a slide-in runs to its end first, so that no level's end can meet the help.
    if (cover.visible() || messages.shown() || !messages.find(Message::help)) return false;
    if (game.shotRunning() || !run.los) {
        volume.sound("no", 1);
        return true;
    }
    volume.sound("blub", 1);
    clock.hold();
    coverPlain();
    messages.showOverBoard(Message::help);
    return true;
}

void TForm1::helpClosed()
{
    cover.hide();
    lifecycle.resumeClock();
    board.Kursor();
}

platform::Control* TForm1::keyTarget(int key)
{
    switch (key) {
    case platform::keyF2: return lifecycle.start.get();
    case 'N': return options.Label9.get();
    case 'M': return options.Label10.get();
    case 'H': return options.Label11.get();
    case 'V': return options.Label15.get();
    case 'L': return options.zahl.get();
    case 'Z': return options.zeitb.get();
    case 'T': return title.tonb.get();
    case 'B': return results.resultsButton.get();
    default: return nullptr;
    }
}

void TForm1::FormKeyUp(int Key, platform::ShiftState Shift)
{
    if (Key == platform::keyEscape && Shift == 0) close();
}

void TForm1::FormDestroy()
{
    board.FormDestroy();
    settings.clear();
    auto& a = platform::app();
    a.onActivate = nullptr;
    a.onDeactivate = nullptr;
    a.onRestore = nullptr;
    a.onHint = nullptr;
    a.onDocumentFailed = nullptr;
}

} // namespace window
