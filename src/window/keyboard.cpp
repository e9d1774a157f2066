// Keyboard play: the launcher cursor, its frame and armed look, and the keys that reach the
// launchers', the start button's and the choices' own mouse handlers.
#include "window/keyboard.h"

#include "flow/choices.h"
#include "window/main_window.h"

namespace window {

namespace {

using platform::MouseButton;
using rules::LauncherPicture;
using rules::Side;

constexpr platform::Color frameKey = platform::clWhite; // see-through
constexpr platform::Color frameOuter = flow::hell;      // the light text colour of the panel
constexpr platform::Color frameInner = 0x00156E2A;      // a darker green inside it
using platform::keyF2;

bool isFireKey(int key) { return key == platform::keySpace || key == platform::keyReturn; }

} // namespace

void KeyboardPlay::createFrame()
{
    const platform::Image& launcher = *f_.board.federo[0];
    frame_ = std::make_unique<platform::Image>(f_);
    frame_->setAutoSize(true);
    platform::Bitmap& p = frame_->picture();
    p.canvas().brushColor = frameKey;
    p.setSize(launcher.width(), launcher.height());
    p.fill(frameKey);
    auto& c = p.canvas();
    c.brushStyle = platform::BrushStyle::Clear;
    c.penColor = frameOuter;
    c.roundRect(0, 0, p.width(), p.height(), 9, 9);
    c.penColor = frameInner;
    c.roundRect(1, 1, p.width() - 1, p.height() - 1, 7, 7);
    c.brushStyle = platform::BrushStyle::Solid;
    frame_->setTransparent(true);
    // The mouse passes through to the launcher beneath.
    frame_->setEnabled(false);
    frame_->hide();
}

void KeyboardPlay::place()
{
    if (!frame_) return;
    const platform::Image& l = *(sel_.side == Side::top ? f_.board.federo : f_.board.federu)[std::size_t(sel_.col)];
    frame_->setLeft(l.left());
    // A pressed launcher below sits lower for a moment; the frame marks its place at rest.
    frame_->setTop(sel_.side == Side::top ? l.top() : f_.board.hig->bottom());
    frame_->show();
}

bool KeyboardPlay::pressOwnsPicture(LauncherRef l) const
{
    if (f_.board.launcherPicture(l.side, l.col) != LauncherPicture::zus) return false;
    const bool mouseHolds = l.side == Side::top ? f_.state.oben : f_.state.unten;
    return mouseHolds || (pressKey_ && l == sel_) || firing_ == l;
}

void KeyboardPlay::update()
{
    if (!frame_ || pressOwnsPicture(sel_)) return;
    const LauncherRef l = sel_;
    const bool armed = f_.game.couldArm(l.side, l.col);
    const LauncherPicture want = armed ? LauncherPicture::fedg : LauncherPicture::fed;
    if (f_.board.launcherPicture(l.side, l.col) != want) f_.board.setLauncherPicture(l.side, l.col, want);
    if (l.side == Side::bottom && f_.board.federu[std::size_t(l.col)]->top() != rules::boardBottom)
        f_.board.setLauncherTop(l.side, l.col, rules::boardBottom);
}

void KeyboardPlay::select(LauncherRef to)
{
    // The release goes to the launcher that got the press.
    if (pressKey_ || to == sel_) return;
    const LauncherRef old = sel_;
    sel_ = to;
    if (!pressOwnsPicture(old) && f_.board.launcherPicture(old.side, old.col) != LauncherPicture::fed)
        f_.board.setLauncherPicture(old.side, old.col, LauncherPicture::fed);
    // A resting pointer over the launcher left behind arms it again by its own rules.
    f_.board.Kursor();
    place();
    update();
}

void KeyboardPlay::press(int key)
{
    if (pressKey_) return; // auto-repeat, or the other fire key
    pressKey_ = key;
    // What the pointer's arrival and a left press on the selected launcher do.
    f_.game.press(sel_.side, sel_.col);
}

void KeyboardPlay::release(int key)
{
    if (key != pressKey_) return;
    pressKey_ = 0;
    const LauncherRef l = sel_;
    const std::optional<LauncherRef> outer = firing_; // a release inside another one's shot
    firing_ = l;
    f_.game.release(l.side, l.col);
    firing_ = outer;
}

void KeyboardPlay::keyDown(int key, platform::ShiftState shift)
{
    if (shift & (platform::ssCtrl | platform::ssAlt)) return; // the desktop's shortcuts
    // Under the grey cover the mouse reaches none of these controls either.
    if (f_.Panel1->visible()) return;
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
    const MouseButton b = (shift & platform::ssShift) ? MouseButton::Right : MouseButton::Left;
    const platform::ShiftState s = shift | platform::buttonBit(b);
    auto click = [&](platform::Control& c, auto down, auto up) {
        held_.set(std::size_t(key));
        (f_.*down)(c, b, s, 0, 0);
        (f_.*up)(c, b, shift, 0, 0);
    };
    switch (key) {
    case keyF2: click(*f_.start, &TForm1::ausMouseDown, &TForm1::startMouseUp); break;
    case 'N': click(*f_.Label9, &TForm1::Label9MouseDown, &TForm1::Label9MouseUp); break;
    case 'M': click(*f_.Label10, &TForm1::Label9MouseDown, &TForm1::Label9MouseUp); break;
    case 'H': click(*f_.Label11, &TForm1::Label9MouseDown, &TForm1::Label9MouseUp); break;
    case 'V': click(*f_.Label15, &TForm1::Label15MouseDown, &TForm1::Label15MouseUp); break;
    case 'L': click(*f_.zahl, &TForm1::zahlMouseDown, &TForm1::zahlMouseUp); break;
    case 'Z': click(*f_.zeitb, &TForm1::zeitbMouseDown, &TForm1::zeitbMouseUp); break;
    case 'T': click(*f_.tonb, &TForm1::ausMouseDown, &TForm1::ausMouseUp); break;
    default: break;
    }
}

void KeyboardPlay::keyUp(int key, platform::ShiftState)
{
    if (key >= 0 && key < int(held_.size())) held_.reset(std::size_t(key));
    if (isFireKey(key)) release(key);
}

} // namespace window
