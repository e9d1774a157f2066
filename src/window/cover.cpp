// The grey cover: a tinted snapshot of the window laid over all of it.
#include "flow/choices.h"
#include "window/main_window.h"
#include "window/paint.h"

namespace window {

void TForm1::graustufen(platform::Bitmap& Source) { window::graustufen(Source, Farbe); }

void TForm1::abdecken()
{
    // A cover already up is not part of the picture: tinting it again would darken it.
    panel.Panel1->hide();
    platform::Bitmap picture = windowImage();
    graustufen(picture);
    panel.grau->setPicture(std::move(picture));
    panel.Panel1->show();
}

void TForm1::coverPlain()
{
    Farbe = flow::coverWhite;
    abdecken();
}

void TForm1::prepareCover()
{
    panel.Panel1->setAlignClient(true);
    panel.grau->setBounds(0, 0, clientWidth(), clientHeight());
    panel.grau->setStretch(true);
}
} // namespace window
