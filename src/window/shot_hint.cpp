// The hint: a launcher whose shot explodes, framed until the next shot.
#include "window/shot_hint.h"

#include "text/texts.h"
#include "window/make_controls.h"

namespace window {

namespace {
// Frames one launcher whose shot explodes and removes the frame once a shot is made or the level
// stops. createFrame must run before show, which moves the frame it built. show stores the
// launcher together with the shot count, and update compares that count with the game's.
constexpr platform::Color frameColour = 0x0000A5FF; // orange, apart from the keyboard's green frame
constexpr int frameBands = 3;
} // namespace

void ShotHint::createFrame(platform::Form& window)
{
    frame_ = makeLauncherFrame(window, *parts_.board.federo[0], [](platform::Canvas& c, int w, int h) {
        c.penColor = frameColour;
        for (int i = 0; i < frameBands; ++i) c.roundRect(i, i, w - i, h - i, 9 - i, 9 - i);
    });
}

void ShotHint::show()
{
    const rules::GameState& s = game_.state();
    const bool between = run_.lauf && run_.los && s.frei && !game_.shotRunning();
    // The rules are asked only between shots; in every other case l stays empty and the key just
    // sounds "no".
    const std::optional<rules::LauncherAt> l = between ? rules::explodingShot(s) : std::nullopt;
    if (!l) {
        parts_.sounds.sound("no", 1);
        if (between) parts_.hint.showNote(text::str(text::Id::hintNone));
        return;
    }
    parts_.sounds.sound("blub", 1);
    run_.aided = true;
    marked_ = l;
    shotsAtMark_ = s.shots;
    const platform::Image& launcher =
        *(l->side == rules::Side::top ? parts_.board.federo : parts_.board.federu)[std::size_t(l->col)];
    frame_->setLeft(launcher.left());
    // A bottom launcher's frame starts at the lower edge of hig, not at the launcher's own top.
    frame_->setTop(l->side == rules::Side::top ? launcher.top() : parts_.board.hig->bottom());
    frame_->show();
}

void ShotHint::update()
{
    if (!marked_) return;
    if (run_.lauf && game_.state().shots == shotsAtMark_) return;
    marked_.reset();
    frame_->hide();
}

} // namespace window
