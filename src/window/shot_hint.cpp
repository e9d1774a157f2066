// The hint: a launcher whose shot explodes, framed until the next shot.
#include "window/shot_hint.h"

#include "text/texts.h"

namespace window {

namespace {
constexpr platform::Color frameKey = platform::clWhite; // see-through
constexpr platform::Color frameColour = 0x0000A5FF;     // orange, apart from the keyboard's green frame
constexpr int frameBands = 3;
} // namespace

void ShotHint::createFrame(platform::Form& window)
{
    const platform::Image& launcher = *parts_.board.federo[0];
    frame_ = std::make_unique<platform::Image>(window);
    frame_->setAutoSize(true);
    platform::Bitmap& p = frame_->picture();
    p.canvas().brushColor = frameKey;
    p.setSize(launcher.width(), launcher.height());
    p.fill(frameKey);
    auto& c = p.canvas();
    c.brushStyle = platform::BrushStyle::Clear;
    c.penColor = frameColour;
    for (int i = 0; i < frameBands; ++i) c.roundRect(i, i, p.width() - i, p.height() - i, 9 - i, 9 - i);
    c.brushStyle = platform::BrushStyle::Solid;
    frame_->setTransparent(true);
    frame_->setEnabled(false); // the mouse passes through to the launcher beneath
    frame_->hide();
}

void ShotHint::show()
{
    const rules::GameState& s = game_.state();
    const bool between = run_.lauf && run_.los && s.frei && !game_.shotRunning();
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
