// The grey cover: a tinted snapshot of the window laid over all of it.
#include "window/cover.h"

#include <string>

#include "flow/choices.h"
#include "text/texts.h"
#include "window/paint.h"
#include "window/pointers.h"

namespace window {

namespace {

// The pause's ground over the board and its word: greys like the rest of the cover, opaque.
constexpr platform::Color pauseGround = 0x00404040;
constexpr platform::Color pauseText = 0x00E0E0E0;
constexpr int pauseFont = 72; // px

// The cover's panel: the snapshot it shows is needed only while it covers the window (a new
// one is made each time it is laid), so hiding it lets the picture go.
class CoverPanel : public platform::Panel {
public:
    using platform::Panel::Panel;
    platform::Image* snapshot = nullptr;

protected:
    void visibleChanged() override
    {
        if (!visible() && snapshot) snapshot->setPicture(platform::Bitmap());
    }
};

} // namespace

void Cover::create(std::function<void()> onClick)
{
    onClick_ = std::move(onClick);
    auto cover = std::make_unique<CoverPanel>(window_);
    CoverPanel& c = *cover;
    Panel1 = std::move(cover);
    Panel1->setColor(0x00408000);
    Panel1->hide();
    grau = std::make_unique<platform::Image>(*Panel1);
    grau->setCursor(pointerCur4);
    grau->onMouseDown = [this](platform::Control&, platform::MouseButton, platform::ShiftState, int, int) {
        grauMouseDown();
    };
    c.snapshot = grau.get();
}

void Cover::grauMouseDown()
{
    if (onClick_) onClick_();
}

void Cover::prepare()
{
    Panel1->setAlignClient(true);
    grau->setBounds(0, 0, window_.clientWidth(), window_.clientHeight());
    grau->setStretch(true);
}

void Cover::graustufen(platform::Bitmap& Source) { window::graustufen(Source, Farbe); }

void Cover::abdecken()
{
    // A cover already up is not part of the picture: tinting it again would darken it.
    Panel1->hide();
    platform::Bitmap picture = window_.windowImage();
    graustufen(picture);
    grau->setPicture(std::move(picture));
    Panel1->show();
}

void Cover::coverPlain()
{
    Farbe = flow::coverWhite;
    abdecken();
}

void Cover::coverPause(const platform::Rect& board)
{
    Panel1->hide();
    Farbe = flow::coverWhite;
    platform::Bitmap picture = window_.windowImage();
    graustufen(picture);
    platform::Canvas& c = picture.canvas();
    c.brushColor = pauseGround;
    c.brushStyle = platform::BrushStyle::Solid;
    c.fillRect(board);
    c.font.name = "Arial";
    c.font.height = pauseFont;
    c.font.bold = true;
    c.font.color = pauseText;
    c.brushStyle = platform::BrushStyle::Clear;
    const std::string caption = text::str(text::Id::pauseCover);
    c.textOut(board.left + (board.width() - c.textWidth(caption)) / 2,
              board.top + (board.height() - c.textHeight(caption)) / 2, caption);
    grau->setPicture(std::move(picture));
    Panel1->show();
}

} // namespace window
