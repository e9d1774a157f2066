// What the rules ask of the main window: the row images, the slide-in bars, the flying ball,
// the sparks, the refill strips, the launchers, the explosion, the points and the waits.
#include <string>

#include "platform/application.h"
#include "window/main_window.h"

namespace window {

using rules::bmh;
using rules::bmw;

platform::Image& TForm1::launcher(rules::Side side, int col)
{
    return side == rules::Side::top ? *federo[std::size_t(col)] : *federu[std::size_t(col)];
}

platform::Image& TForm1::strip(rules::Strip s) { return s == rules::Strip::top ? *extra : *extrau; }

void TForm1::drawBall(int row, int col, int value)
{
    loadBall(value);
    reihe[std::size_t(row)]->picture().canvas().draw(col * bmw, 0, *bm);
}

void TForm1::fillCellsWhite(int row, int firstCol, int lastCol)
{
    auto& c = reihe[std::size_t(row)]->picture().canvas();
    c.brushColor = platform::clWhite;
    c.brushStyle = platform::BrushStyle::Solid;
    c.fillRect(platform::Rect{firstCol * bmw, 0, (lastCol + 1) * bmw, bmh});
}

void TForm1::clearCellToBoard(int row, int col)
{
    auto& r = reihe[std::size_t(row)]->picture();
    const platform::Rect cell = platform::Rect::ofSize(col * bmw, 0, bmw, bmh);
    r.canvas().copyRect(cell, hig->picture(), cell.offset(0, row * bmh));
    r.setTransparentColor(platform::clWhite);
}

void TForm1::resetSlideInBars()
{
    schiebero->setLeft(hig->left() - schiebero->width());
    schieberu->setLeft(hig->right());
    schiebero->show();
    schieberu->show();
}

void TForm1::drawBallInSlideInBar(rules::Side side, int col, int value)
{
    loadBall(value);
    auto& bar = side == rules::Side::top ? *schiebero : *schieberu;
    bar.picture().canvas().draw(col * bmw, 0, *bm);
}

void TForm1::drawFlyingBall(int value)
{
    loadBall(value);
    hlp->picture().canvas().draw(0, 0, *bm);
}

void TForm1::showFlyingBall(int left, int top)
{
    hlp->setTop(top);
    hlp->setLeft(left);
    hlp->show();
}

void TForm1::hideFlyingBall() { hlp->hide(); }

void TForm1::showSparks(int left, int top)
{
    Funken->setLeft(left);
    Funken->setTop(top);
    Funken->bringToFront();
    Funken->show();
}

void TForm1::hideSparks() { Funken->hide(); }

void TForm1::prepareTopStrip(int width)
{
    auto& p = extra->picture();
    p.setSize(width, bmh);
    p.canvas().copyRect(platform::Rect{0, 0, width, bmh}, hig->picture(), platform::Rect{0, 0, width, bmh});
}

void TForm1::prepareBottomStrip(int width)
{
    auto& p = extrau->picture();
    p.setSize(width, bmh);
    p.canvas().brushColor = platform::clWhite;
    p.canvas().brushStyle = platform::BrushStyle::Solid;
    p.fill(platform::clWhite);
}

void TForm1::drawBallInStrip(rules::Strip s, int x, int value)
{
    loadBall(value);
    strip(s).picture().canvas().draw(x, 0, *bm);
}

void TForm1::showStrip(rules::Strip s) { strip(s).show(); }
void TForm1::hideStrip(rules::Strip s) { strip(s).hide(); }
bool TForm1::stripVisible(rules::Strip s) { return strip(s).visible(); }
int TForm1::stripLeft(rules::Strip s) { return strip(s).left(); }
void TForm1::setStripLeft(rules::Strip s, int left) { strip(s).setLeft(left); }
int TForm1::stripWidth(rules::Strip s) { return strip(s).width(); }

void TForm1::raiseBottomStrip()
{
    extrau->bringToFront();
    decku->bringToFront();
}

void TForm1::setLauncherPicture(rules::Side side, int col, rules::LauncherPicture p)
{
    static constexpr std::string_view names[] = {"FED", "FEDG", "ZUS"};
    launcher(side, col).loadPicture(names[int(p)]);
    launcherPictures[std::size_t(side)][std::size_t(col)] = p;
}

void TForm1::setLauncherTop(rules::Side side, int col, int top) { launcher(side, col).setTop(top); }
void TForm1::setLauncherCursor(rules::Side side, int col, int shape) { launcher(side, col).setCursor(shape); }
void TForm1::setScreenCursor(int shape) { platform::app().setScreenCursor(shape); }
void TForm1::Kursor() { platform::app().refreshPointer(); }

void TForm1::showBomb(int left, int top)
{
    bomb->setLeft(left);
    bomb->setTop(top);
    bomb->bringToFront();
    bomb->show();
}

void TForm1::restartBombAnimation()
{
    bomb->setAnimate(false);
    bomb->setAnimate(true);
}

void TForm1::sendBombToBack() { bomb->sendToBack(); }

void TForm1::showPoints(std::string_view text, std::uint32_t colour)
{
    platform::Font f = Label5->font();
    f.color = colour;
    Label5->setFont(f);
    Label5->setCaption(std::string(text));
    Label5->setLeft(rightPanelLeft(Label5->width()) + 3);
}

void TForm1::setTimer1Tick(rules::Timer1Tick tick)
{
    if (tick == rules::Timer1Tick::slideIn)
        Timer1.onTimer = [this] { Timer1Timer(); };
    else
        Timer1.onTimer = [this] { game.myTimer(); };
}

void TForm1::setTimer1Interval(int ms) { Timer1.setInterval(unsigned(ms)); }
void TForm1::stopClock() { Timer3.setInterval(0); }
void TForm1::processEvents() { platform::app().processMessages(); }

// The shots' fixed short waits block, as a sleep does; what was shown before stays on screen.
void TForm1::sleep(int ms)
{
    if (ms > 0) platform::app().sleep(std::uint32_t(ms));
}

void TForm1::runEventsFor(int ms)
{
    auto& a = platform::app();
    a.waitUntilTick(a.tickCount() + std::uint32_t(ms));
}

void TForm1::runEventsUntilTimer1Stops()
{
    platform::app().waitUntil([this] { return Timer1.interval() == 0; });
}

void TForm1::showIdleControls()
{
    Timer2.setInterval(0);
    anzeige();
    start->setAutoSize(true);
    start->loadPicture("START");
    zeitbild();
}

void TForm1::showLevelTime()
{
    makezeit();
    L12(state.zeit);
}

// An expiry of the time limit held back by the shot's explosion is announced now.
void TForm1::shotFinished() { announceExpiryAfterShot(); }

} // namespace window
