// Keyboard play: the launcher cursor, its frame and armed look, and the keys that reach the
// launchers', the start button's and the choices' own mouse handlers.
#include "window/keyboard.h"

#include "flow/choices.h"
#include "window/board.h"
#include "window/make_controls.h"

namespace window {

namespace {

using platform::MouseButton;
using rules::LauncherPicture;
using rules::Side;

constexpr platform::Color frameOuter = flow::hell; // the light text colour of the panel
constexpr platform::Color frameInner = 0x00156E2A; // a darker green inside it

bool isFireKey(int key) { return key == platform::keySpace || key == platform::keyReturn; }

} // namespace

void KeyboardPlay::createFrame(platform::Form& window)
{
    frame_ = makeLauncherFrame(window, *board_.federo[0], [](platform::Canvas& c, int w, int h) {
        c.penColor = frameOuter;
        c.roundRect(0, 0, w, h, 9, 9);
        c.penColor = frameInner;
        c.roundRect(1, 1, w - 1, h - 1, 7, 7);
    });
}

void KeyboardPlay::place()
{
    if (!frame_) return;
    const platform::Image& l = *(sel_.side == Side::top ? board_.federo : board_.federu)[std::size_t(sel_.col)];
    frame_->setLeft(l.left());
    // A pressed launcher below sits lower for a moment; the frame marks its place at rest.
    frame_->setTop(sel_.side == Side::top ? l.top() : board_.hig->bottom());
    frame_->show();
}

bool KeyboardPlay::pressOwnsPicture(LauncherRef l) const
{
    if (board_.launcherPicture(l.side, l.col) != LauncherPicture::zus) return false;
    const bool mouseHolds = l.side == Side::top ? game_.state().oben : game_.state().unten;
    return mouseHolds || (pressKey_ && l == sel_) || firing_ == l;
}

void KeyboardPlay::update()
{
    if (!frame_ || pressOwnsPicture(sel_)) return;
    const LauncherRef l = sel_;
    const bool armed = game_.couldArm(l.side, l.col);
    const LauncherPicture want = armed ? LauncherPicture::fedg : LauncherPicture::fed;
    if (board_.launcherPicture(l.side, l.col) != want) board_.setLauncherPicture(l.side, l.col, want);
    if (l.side == Side::bottom && board_.federu[std::size_t(l.col)]->top() != rules::boardBottom)
        board_.setLauncherTop(l.side, l.col, rules::boardBottom);
}

void KeyboardPlay::select(LauncherRef to)
{
    // The release goes to the launcher that got the press.
    if (pressKey_ || to == sel_) return;
    const LauncherRef old = sel_;
    sel_ = to;
    if (!pressOwnsPicture(old) && board_.launcherPicture(old.side, old.col) != LauncherPicture::fed)
        board_.setLauncherPicture(old.side, old.col, LauncherPicture::fed);
    // A resting pointer over the launcher left behind arms it again by its own rules.
    board_.Kursor();
    place();
    update();
}

void KeyboardPlay::press(int key)
{
    if (pressKey_) return; // auto-repeat, or the other fire key
    pressKey_ = key;
    // What the pointer's arrival and a left press on the selected launcher do.
    game_.press(sel_.side, sel_.col);
}

void KeyboardPlay::release(int key)
{
    if (key != pressKey_) return;
    pressKey_ = 0;
    const LauncherRef l = sel_;
    const std::optional<LauncherRef> outer = firing_; // a release inside another one's shot
    firing_ = l;
    game_.release(l.side, l.col);
    firing_ = outer;
}

void KeyboardPlay::keyDown(int key, platform::ShiftState shift)
{
    if (shift & (platform::ssCtrl | platform::ssAlt)) return; // the desktop's shortcuts
    // Under the grey cover the mouse reaches none of these controls either.
    if (targets_.covered()) return;
    constexpr int last = rules::boardColumns - 1;
    switch (key) {
    case platform::keyLeft: select({sel_.side, sel_.col == 0 ? last : sel_.col - 1}); return;
    case platform::keyRight: select({sel_.side, sel_.col == last ? 0 : sel_.col + 1}); return;
    case platform::keyHome: select({sel_.side, 0}); return;
    case platform::keyEnd: select({sel_.side, last}); return;
    case platform::keyUp: select({Side::top, sel_.col}); return;
    case platform::keyDown: select({Side::bottom, sel_.col}); return;
    default: break;
    }
    if (isFireKey(key)) {
        // A mouse button held elsewhere owns the launchers' press.
        if (shift & (platform::ssLeft | platform::ssRight | platform::ssMiddle)) return;
        press(key);
        return;
    }
    if (key < 0 || key >= int(held_.size()) || held_[std::size_t(key)]) return;

    // A click on the control: its mouse-down, then its mouse-up. Shift turns the cycling
    // choices backwards, as the right button does.
    platform::Control* c = targets_.control(key);
    if (!c) return;
    held_.set(std::size_t(key));
    const MouseButton b = (shift & platform::ssShift) ? MouseButton::Right : MouseButton::Left;
    if (c->onMouseDown) c->onMouseDown(*c, b, shift | platform::buttonBit(b), 0, 0);
    if (c->onMouseUp) c->onMouseUp(*c, b, shift, 0, 0);
}

void KeyboardPlay::keyUp(int key, platform::ShiftState)
{
    if (key >= 0 && key < int(held_.size())) held_.reset(std::size_t(key));
    if (isFireKey(key)) release(key);
}

} // namespace window
