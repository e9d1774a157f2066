// The grey cover: a tinted snapshot of the window laid over all of it.
#include "window/cover.h"

#include "flow/choices.h"
#include "window/paint.h"
#include "window/pointers.h"

namespace window {

namespace {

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

} // namespace window
