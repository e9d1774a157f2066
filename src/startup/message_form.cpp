// The common pattern of the message windows.
#include "startup/message_form.h"

#include "platform/application.h"
#include "platform/canvas.h"
#include "window/main_window.h"
#include "window/paint.h"

namespace startup {

// Builds what the message windows share: the painted frame, the background and front pictures, the
// bold labels, the close button and the way a window closes. bild, text and getoenteKopie make the
// parts; einrichten then places them, so Image1_, Image2_ and aus_ must exist before it runs.
// Releasing the mouse on aus_ leads to ausLos, which calls vorDemSchliessen and close;
// schliessEffekte hangs on onClose.
MessageForm::MessageForm(window::TForm1& form1, int breite, int hoehe, Rahmen rahmen)
    : form1_(form1), rahmen_(rahmen) {
    setCaption(platform::app().title());
    setClientWidth(breite);
    setClientHeight(hoehe);
    setCursor(window::zeigerNorm);
    onPaint = [this](platform::Form& f) { form1_.paintFrame(f, rahmen_.licht, rahmen_.schatten); };
    onClose = [this](platform::Form&) { schliessEffekte(); };
}

std::unique_ptr<platform::Image> MessageForm::bild(std::string_view resource, bool transparent) {
    auto i = std::make_unique<platform::Image>(*this);
    i->setAutoSize(true);
    // An empty name leaves the picture unset, for getoenteKopie, which takes it from another
    // window.
    if (!resource.empty()) i->loadPicture(resource);
    i->setTransparent(transparent);
    return i;
}

void MessageForm::getoenteKopie(const MessageForm& vorlage, platform::Color tint) {
    Image2_ = bild("", false);
    Image2_->setPicture(vorlage.Image2().picture());
    // Only the background is tinted; the front picture is taken over as it is.
    window::graustufen(Image2_->picture(), tint);
    Image1_ = bild("", true);
    Image1_->setPicture(vorlage.Image1().picture());
}

std::unique_ptr<platform::Label> MessageForm::text(std::string caption, int hoehe, platform::Color farbe) {
    auto l = std::make_unique<platform::Label>(*this);
    platform::Font f;
    f.name = "Arial";
    f.height = hoehe;
    f.bold = true;
    f.color = farbe;
    l->setFont(f);
    l->setTransparent(true);
    l->setCaption(std::move(caption));
    return l;
}

void MessageForm::einrichten(int image1Top, int image1Versatz) {
    const int rand = form1_.frameBand();
    Image2_->setAutoSize(false);
    Image2_->setStretch(true);
    // With a frame band of 3 and a client area of 300 x 200 this gives 288 x 188 at (6, 6).
    Image2_->setBounds(2 * rand, 2 * rand, clientWidth() - 4 * rand, clientHeight() - 4 * rand);

    aus_->setTop(2 * rand + 7);
    aus_->setLeft(clientWidth() - aus_->width() - 9 - 2 * rand);
    aus_->setCursor(rules::zeigerFinger);
    aus_->onMouseDown = [](platform::Control& c, platform::MouseButton, platform::ShiftState, int, int) {
        platform::showPressed(c);
    };
    aus_->onMouseUp = [this](platform::Control&, platform::MouseButton, platform::ShiftState, int, int) { ausLos(); };

    Image1_->setLeft((clientWidth() - Image1_->width()) / 2 + image1Versatz);
    Image1_->setTop(image1Top);
    Image1_->setCursor(window::zeigerPfl);
    Image1_->onMouseDown = [this](platform::Control&, platform::MouseButton b, platform::ShiftState, int, int) {
        if (b == platform::MouseButton::Left) startMoveByPointer();
    };
}

void MessageForm::ausLos() {
    platform::showReleased(*aus_);
    // processMessages below may deliver another release and enter here again; the flag ends that
    // second call.
    if (schliesst_) return;
    schliesst_ = true;
    platform::app().processMessages();
    // Hidden meanwhile by the game (not closed): its close effects must not run any more.
    if (visible()) {
        form1_.sound("blub", 0);
        vorDemSchliessen();
        close();
    }
    // Cleared so that the same window can be shown and closed again.
    schliesst_ = false;
}

void MessageForm::zeigenUeberBrett() {
    form1_.placeOverBoard(*this);
    show();
}

void versetzt(platform::Label& ziel, const platform::Label& bezug, int d) {
    // bezug must already have its final place, since its position is read once.
    ziel.setLeft(bezug.left() + d);
    ziel.setTop(bezug.top() + d);
}

} // namespace startup
