// The board part of the main window: its controls, their layout, the launchers' mouse events
// and the stage the rules play on.
#include "window/board.h"

#include <string>

#include "platform/application.h"
#include "rules/timings.h"
#include "window/make_controls.h"

namespace window {

using platform::Color;
using rules::bmh;
using rules::bmw;

namespace {

// Pen colours of the feed-row circles, by column.
constexpr Color circleOuter = 0x002277AA;
constexpr Color circleInner = 0x004499CC;
constexpr Color circleMiddle = 0x003388BB;

// A button that is neither left nor right counts as the middle one, so the rules get a valid
// button for extra mouse buttons too.
rules::MouseButton button(platform::MouseButton b)
{
    switch (b) {
    case platform::MouseButton::Left: return rules::MouseButton::left;
    case platform::MouseButton::Right: return rules::MouseButton::right;
    default: return rules::MouseButton::middle;
    }
}

} // namespace

void Board::createBoardPicture()
{
    hig = makeImage(window_, "HIG", false);
    // The same timer later drives the refill as well; runRefill puts its own handler here and
    // prepareSlideIn puts this one back.
    Timer1.onTimer = [this] { Timer1Timer(); };
}

void Board::createSlideInBars()
{
    schiebero = makeImage(window_, "", true);
    schieberu = makeImage(window_, "", true);
}

void Board::createExplosion()
{
    bomb = std::make_unique<platform::AnimatedImage>(window_);
    bomb->load("BOMB");
    bomb->setAnimate(false);
    bomb->hide(); // shown over the cell of an explosion only

    extrau = makeImage(window_, "", false);
    extrau->hide();
}

// Brought to the front by maketop; created here so they exist for the layout.
void Board::createEffects()
{
    extra = makeImage(window_, "", false);
    extra->hide();
    decko = makeImage(window_, "", false);
    decku = makeImage(window_, "", false);
    hlp = makeImage(window_, "", true);
    hlp->hide();
    Funken = makeImage(window_, "FUNKEN", true);
    Funken->hide();
}

// The flying ball's white picture and the scratch picture every ball is drawn through.
void Board::prepareBallPictures()
{
    hlp->picture().canvas().brushColor = platform::clWhite;
    hlp->picture().setSize(bmw, bmh);
    bm = std::make_unique<platform::Bitmap>();
    bm->setTransparent(true);
}

// Thirteen launchers above the board and thirteen below it; the board sits between the rows.
void Board::makeLaunchers(int top)
{
    // Both rows come from this one maker. The flag above is copied into the press and release
    // handlers, which outlive the call, and picks the O or U method there; the hover and move
    // handlers find their row through sideOf instead.
    auto make = [this](int i, int t, bool above) {
        auto f = std::make_unique<platform::Image>(window_);
        f->setAutoSize(true);
        f->setTag(i);
        f->loadPicture("FED");
        f->setTop(t);
        // The picture must be loaded before this line, because the autosized width spaces the row:
        // column 3 starts three launcher widths right of the board's left edge.
        f->setLeft(hig->left() + i * f->width());
        f->onMouseEnter = [this](platform::Control& c) { myMouseEnter(c); };
        f->onMouseLeave = [this](platform::Control& c) { myMouseLeave(c); };
        f->onMouseDown = [this, above](platform::Control& c, platform::MouseButton b, platform::ShiftState, int, int) {
            above ? MouseDownO(c, b) : MouseDownU(c, b);
        };
        f->onMouseUp = [this, above](platform::Control& c, platform::MouseButton b, platform::ShiftState, int, int) {
            above ? MouseUpO(c, b) : MouseUpU(c, b);
        };
        f->onMouseMove = [this](platform::Control& c, platform::ShiftState s, int x, int y) {
            myMouseMove(c, s, x, y);
        };
        return f;
    };
    for (int i = 0; i < rules::boardColumns; ++i) federo[std::size_t(i)] = make(i, top, true);
    // The order matters: the upper row's bottom edge places the board, and only then does the
    // board's bottom edge place the lower row.
    hig->setTop(federo[0]->bottom());
    for (int i = 0; i < rules::boardColumns; ++i) federu[std::size_t(i)] = make(i, hig->bottom(), false);
}

// One white row picture per board row, over the board.
void Board::makeRows()
{
    // The rows take their place from the board, so makeLaunchers must have moved it first. Row i
    // lies i cell heights below the board's top.
    for (int i = 0; i < rules::boardRows; ++i) {
        auto r = std::make_unique<platform::Image>(window_);
        r->setAutoSize(true);
        r->picture().canvas().brushColor = platform::clWhite;
        r->picture().setSize(rules::boardWidth, bmh);
        r->setLeft(hig->left());
        r->setTop(hig->top() + bmh * i);
        r->setTransparent(true);
        reihe[std::size_t(i)] = std::move(r);
    }
}

// White pictures for the slide-in bars and the refill strips.
void Board::prepareSlideInPictures()
{
    schiebero->picture().canvas().brushColor = platform::clWhite;
    schiebero->picture().setSize(rules::boardWidth, bmh);
    schiebero->setTop(hig->top());
    // The lower bar takes over the upper one's blank picture and so its size; it lies on the
    // board's last cell height, the upper bar on the first.
    schieberu->setPicture(schiebero->picture());
    schieberu->setTop(hig->bottom() - bmh);

    for (auto* e : {extra.get(), extrau.get()}) {
        e->picture().canvas().brushColor = platform::clWhite;
        e->picture().setSize(bmw, bmh);
        e->setTransparent(true);
    }
}

void Board::drawCircles()
{
    auto& c = hig->picture().canvas();
    // With a clear brush the ellipses draw outlines only and leave the board picture inside them
    // as it is. The solid style is put back at the end because the canvas keeps its settings for
    // later drawing.
    c.brushStyle = platform::BrushStyle::Clear;
    // Only row 0 and row azr get circles, the two rows into which Timer1Timer copies the slide-in
    // bars.
    for (int i : {0, rules::azr}) {
        for (int j = 0; j < rules::boardColumns; ++j) {
            switch (j) {
            case 0:
            case 1:
            case 11:
            case 12: c.penColor = circleOuter; break;
            case 4:
            case 5:
            case 9:
            case 10: c.penColor = circleInner; break;
            default: c.penColor = circleMiddle; break;
            }
            c.ellipse(j * bmw, i * bmh, j * bmw + bmw, i * bmh + bmh);
        }
    }
    c.brushStyle = platform::BrushStyle::Solid;
}

void Board::placeStrips()
{
    extrau->setTop(hig->bottom() - bmh);
    extra->setTop(hig->top());
}

// The control raised last ends up on top, so the sparks lie over the flying ball, that over the
// two covers, and those over the top strip. The bottom strip is left out here; raiseBottomStrip
// brings it up when wanted.
void Board::maketop()
{
    extra->bringToFront();
    decko->bringToFront();
    decku->bringToFront();
    hlp->bringToFront();
    Funken->bringToFront();
}

// The covers show the window's own look where the slide-in bars wait outside the board.
void Board::makeCovers()
{
    // Only the two strips are composed, not the whole window.
    decko->setLeft(0);
    decko->setTop(hig->top() - 5);
    decko->setPicture(window_.windowImage(platform::Rect{0, hig->top(), hig->left(), hig->top() + 69}));

    decku->setLeft(hig->right());
    decku->setTop(hig->bottom() - bmh - 5);
    // The right cover reaches from the board's right edge to the end of the client area: with a
    // client width of 800 and the board ending at 700 it is 100 wide.
    const int w = window_.clientWidth() - hig->right();
    decku->setPicture(window_.windowImage(platform::Rect::ofSize(decku->left(), decku->top(), w, 69)));
}

// Afterwards the launcher, row and scratch picture slots are null, so the drawing and launcher
// methods must not be called any more. A second call does no harm, as resetting an empty pointer
// does nothing.
void Board::FormDestroy()
{
    // Each slot is emptied before its control goes, so nothing can reach a dying control.
    for (int i = 0; i < rules::boardColumns; ++i) {
        std::unique_ptr<platform::Image> o = std::move(federo[std::size_t(i)]);
        o.reset();
        std::unique_ptr<platform::Image> u = std::move(federu[std::size_t(i)]);
        u.reset();
    }
    for (auto& r : reihe) {
        std::unique_ptr<platform::Image> gone = std::move(r);
        gone.reset();
    }
    std::unique_ptr<platform::Bitmap> b = std::move(bm);
    b.reset();
}

void Board::clearEffects()
{
    hideFlyingBall();
    hideSparks();
    // The bomb is not hidden, only put behind the other controls; showBomb raises it again.
    sendBombToBack();
}

// A nonzero interval starts the timer. prepareSlideIn must come first, as it sets the handler and
// the bars' starting places.
void Board::startSlideIn() { Timer1.setInterval(rules::slideInTickMs); }

void Board::hideSlideInBars()
{
    schiebero->hide();
    schieberu->hide();
}

// Each tick moves the upper bar right and the lower one left by the same step. The upper bar alone
// decides the end, and both are then set exactly on the board's edge, since a step may overshoot:
// from 10 pixels away with a step of 4, it stands at -6, -2 and 2, and the third tick sets it to
// 0.
void Board::Timer1Timer()
{
    schiebero->setLeft(schiebero->left() + rules::slideInStepPixels);
    schieberu->setLeft(schieberu->left() - rules::slideInStepPixels);
    if (schiebero->left() < hig->left()) return;

    schiebero->setLeft(hig->left());
    schieberu->setLeft(hig->left());
    Timer1.setInterval(0);
    platform::app().setScreenCursor(platform::cursorDefault);
    // The balls pass from the bars into the row pictures before the bars are hidden, so they stay
    // in view. The event comes last, when the timer is stopped and the rows are complete.
    reihe[0]->picture().canvas().draw(0, 0, schiebero->picture());
    reihe[rules::azr]->picture().canvas().draw(0, 0, schieberu->picture());
    schiebero->hide();
    schieberu->hide();
    events_.slideInEnded();
}

void Board::loadBall(int value)
{
    // Valid values run from 0 to the table's size less one. For others bm keeps the picture it
    // had, and the callers draw bm without asking, so they must pass a valid value.
    if (value < 0 || value >= int(rules::ball.size())) return;
    bm->loadFromResource(rules::ball[std::size_t(value)]);
    bm->setTransparent(true);
}

rules::Side Board::sideOf(const platform::Control& c) const
{
    const int col = c.tag();
    // Both launchers of a column carry the same tag, so the address decides: tag 4 means bottom
    // only if the control is federu[4] itself. The range is tested first because the tag is used
    // as an index, and whatever does not match counts as top.
    if (col >= 0 && col < rules::boardColumns && federu[std::size_t(col)].get() == &c) return rules::Side::bottom;
    return rules::Side::top;
}

void Board::myMouseEnter(platform::Control& Sender) { game_->myMouseEnter(sideOf(Sender), Sender.tag()); }

void Board::myMouseLeave(platform::Control& Sender) { game_->myMouseLeave(sideOf(Sender), Sender.tag()); }

void Board::myMouseMove(platform::Control& Sender, platform::ShiftState Shift, int, int)
{
    // The pointer's position is dropped; the rules learn only the launcher it is over and which
    // buttons and keys are held.
    rules::HeldInput held;
    held.left = Shift & platform::ssLeft;
    held.right = Shift & platform::ssRight;
    held.middle = Shift & platform::ssMiddle;
    held.shift = Shift & platform::ssShift;
    held.ctrl = Shift & platform::ssCtrl;
    held.alt = Shift & platform::ssAlt;
    game_->myMouseMove(sideOf(Sender), Sender.tag(), held);
}

void Board::MouseDownO(platform::Control& Sender, platform::MouseButton Button)
{
    game_->MouseDownO(Sender.tag(), button(Button));
}

void Board::MouseUpO(platform::Control& Sender, platform::MouseButton Button)
{
    game_->MouseUpO(Sender.tag(), button(Button));
}

void Board::MouseDownU(platform::Control& Sender, platform::MouseButton Button)
{
    game_->MouseDownU(Sender.tag(), button(Button));
}

void Board::MouseUpU(platform::Control& Sender, platform::MouseButton Button)
{
    game_->MouseUpU(Sender.tag(), button(Button));
}

// The column is not checked, so it must lie between 0 and boardColumns - 1, and makeLaunchers must
// have run.
platform::Image& Board::launcher(rules::Side side, int col)
{
    return side == rules::Side::top ? *federo[std::size_t(col)] : *federu[std::size_t(col)];
}

platform::Image& Board::stripImage(rules::Strip s) { return s == rules::Strip::top ? *extra : *extrau; }

void Board::drawBall(int row, int col, int value)
{
    loadBall(value);
    // Every row has its own picture, so the height is 0 for any row and only the column shifts the
    // ball. It is drawn over what the cell holds; fillCellsWhite or clearCellToBoard empties a
    // cell.
    reihe[std::size_t(row)]->picture().canvas().draw(col * bmw, 0, *bm);
}

void Board::fillCellsWhite(int row, int firstCol, int lastCol)
{
    auto& c = reihe[std::size_t(row)]->picture().canvas();
    c.brushColor = platform::clWhite;
    c.brushStyle = platform::BrushStyle::Solid;
    // lastCol is included, hence the + 1: columns 2 to 4 fill from 2 * bmw to 5 * bmw, three
    // cells.
    c.fillRect(platform::Rect{firstCol * bmw, 0, (lastCol + 1) * bmw, bmh});
}

void Board::clearCellToBoard(int row, int col)
{
    auto& r = reihe[std::size_t(row)]->picture();
    const platform::Rect cell = platform::Rect::ofSize(col * bmw, 0, bmw, bmh);
    // The cell lies at height 0 in the row's picture but row * bmh down in the board's: row 2,
    // column 3 is copied from 3 * bmw, 2 * bmh.
    r.canvas().copyRect(cell, hig->picture(), cell.offset(0, row * bmh));
    // White is named as the see-through colour, so the rest of the row still lets the board show
    // after board pixels were copied in.
    r.setTransparentColor(platform::clWhite);
}

void Board::prepareSlideIn()
{
    // A refill leaves its own handler on the timer, so the slide-in's must be set again before
    // each run.
    Timer1.onTimer = [this] { Timer1Timer(); };
    schiebero->setLeft(hig->left() - schiebero->width());
    schieberu->setLeft(hig->right());
    schiebero->show();
    schieberu->show();
}

void Board::drawBallInSlideInBar(rules::Side side, int col, int value)
{
    loadBall(value);
    auto& bar = side == rules::Side::top ? *schiebero : *schieberu;
    // The offsets are those of the row pictures, so each ball lands in its column when the bar is
    // copied into its row.
    bar.picture().canvas().draw(col * bmw, 0, *bm);
}

void Board::drawFlyingBall(int value)
{
    loadBall(value);
    hlp->picture().canvas().draw(0, 0, *bm);
}

void Board::showEffect(rules::Effect e, int left, int top)
{
    if (e == rules::Effect::flyingBall) {
        hlp->setTop(top);
        hlp->setLeft(left);
        hlp->show();
    } else {
        Funken->setLeft(left);
        Funken->setTop(top);
        // Only the sparks are raised on showing; the flying ball keeps the place that maketop gave
        // it.
        Funken->bringToFront();
        Funken->show();
    }
}

void Board::hideEffect(rules::Effect e) { (e == rules::Effect::flyingBall ? *hlp : *Funken).hide(); }

// The top strip becomes a piece of the bare board's first row, taken from the left edge, and the
// bottom strip plain white. Resizing comes first, as the filling covers the new width. Balls are
// added afterwards with drawBallInStrip.
void Board::prepareStrip(rules::Strip s, int width)
{
    auto& p = stripImage(s).picture();
    p.setSize(width, bmh);
    if (s == rules::Strip::top) {
        p.canvas().copyRect(platform::Rect{0, 0, width, bmh}, hig->picture(), platform::Rect{0, 0, width, bmh});
    } else {
        p.canvas().brushColor = platform::clWhite;
        p.canvas().brushStyle = platform::BrushStyle::Solid;
        p.fill(platform::clWhite);
    }
}

void Board::drawBallInStrip(rules::Strip s, int x, int value)
{
    // Here x is in pixels within the strip, not a column as in drawBall.
    loadBall(value);
    stripImage(s).picture().canvas().draw(x, 0, *bm);
}

void Board::setStripVisible(rules::Strip s, bool visible) { stripImage(s).setVisible(visible); }

rules::StripPlace Board::strip(rules::Strip s)
{
    const platform::Image& i = stripImage(s);
    return {i.visible(), i.left(), i.width()};
}

void Board::setStripLeft(rules::Strip s, int left) { stripImage(s).setLeft(left); }

void Board::raiseBottomStrip()
{
    // The right cover is raised after the strip, or the strip would show over the window's margin
    // beside the board.
    extrau->bringToFront();
    decku->bringToFront();
}

void Board::setLauncherPicture(rules::Side side, int col, rules::LauncherPicture p)
{
    // The names stand in the order of the LauncherPicture values, which index them; a new value
    // needs its name at the same place. The choice is also noted in launcherPictures, since the
    // loaded image does not tell it.
    static constexpr std::string_view names[] = {"FED", "FEDG", "ZUS"};
    launcher(side, col).loadPicture(names[int(p)]);
    launcherPictures[std::size_t(side)][std::size_t(col)] = p;
}

void Board::setLauncherTop(rules::Side side, int col, int top) { launcher(side, col).setTop(top); }
void Board::setLauncherCursor(rules::Side side, int col, int shape) { launcher(side, col).setCursor(shape); }
void Board::setScreenCursor(int shape) { platform::app().setScreenCursor(shape); }
// Activation calls this after laying or lifting a cover, when what lies under a resting mouse has
// changed.
void Board::Kursor() { platform::app().refreshPointer(); }

void Board::showBomb(int left, int top)
{
    bomb->setLeft(left);
    bomb->setTop(top);
    bomb->bringToFront();
    bomb->show();
    // Switching the animation off and on again makes a bomb still running from an earlier
    // explosion start anew.
    bomb->setAnimate(false);
    bomb->setAnimate(true);
}

void Board::sendBombToBack() { bomb->sendToBack(); }

void Board::processEvents() { platform::app().processMessages(); }

// The shots' fixed short waits block, as a sleep does; what was shown before stays on screen.
void Board::sleep(int ms)
{
    // Zero and negative waits are skipped; cast to unsigned, -1 would become a wait of 4294967295
    // ms.
    if (ms > 0) platform::app().sleep(std::uint32_t(ms));
}

void Board::runEventsFor(int ms)
{
    auto& a = platform::app();
    // The end is fixed before waiting, so time spent handling events counts towards ms.
    a.waitUntilTick(a.tickCount() + std::uint32_t(ms));
}

// This borrows the slide-in's timer and returns only once its interval is 0, so the game's tick
// has to bring about the stop. A tickMs of 0 meets that condition from the start.
void Board::runRefill(int tickMs)
{
    Timer1.onTimer = [this] { game_->myTimer(); };
    Timer1.setInterval(unsigned(tickMs));
    platform::app().waitUntil([this] { return Timer1.interval() == 0; });
}

} // namespace window
