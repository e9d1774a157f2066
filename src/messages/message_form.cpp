// The common pattern of the message windows.
#include "messages/message_form.h"

#include "platform/application.h"
#include "platform/canvas.h"
#include "rules/game_state.h"
#include "window/make_controls.h"
#include "window/paint.h"
#include "window/pointers.h"

namespace messages {

// Registers the window with the host and connects its events. The controls do not exist yet; the
// derived constructor makes them and then has them arranged.
MessageForm::MessageForm(window::MessageHost& host, window::Message which, int width, int height, FrameColours frame)
    : host_(host), which_(which), frame_(frame)
{
    host_.messageWindows().add(*this);
    setCaption(platform::app().title());
    setClientWidth(width);
    setClientHeight(height);
    setCursor(window::pointerNorm);
    onPaint = [this](platform::Form& f) { host_.paintFrame(f, frame_.light, frame_.shadow); };
    // Close effects hang on the close event, not on the button, so every way of closing the window
    // runs them.
    onClose = [this](platform::Form&) { closeEffects(); };
    // closeKey is virtual, so a window that overrides it sees its keys here first.
    onKeyDown = [this](platform::Form&, int key, platform::ShiftState) { closeKey(key, true); };
    onKeyUp = [this](platform::Form&, int key, platform::ShiftState) { closeKey(key, false); };
}

// The result tells whether the key is one of the three, even when nothing was done with it.
bool MessageForm::closeKey(int key, bool down)
{
    if (key != platform::keyReturn && key != platform::keySpace && key != platform::keyEscape) return false;
    if (down) {
        // Only the first key counts while it is held: with Space down, a press of Escape is
        // ignored, its release does not match, and the release of Space closes the window.
        if (closeKey_ == 0 && visible() && !closing_) {
            closeKey_ = key;
            platform::showPressed(*aus_);
        }
    } else if (key == closeKey_) {
        // Cleared before closing, because closeButtonReleased handles waiting messages and a key
        // event among them may come back here.
        closeKey_ = 0;
        closeButtonReleased();
    }
    return true;
}

std::unique_ptr<platform::Image> MessageForm::makeImage(std::string_view resource, bool transparent)
{
    return window::makeImage(*this, resource, transparent);
}

void MessageForm::tintedCopy(const MessageForm& model, platform::Color tint)
{
    Image2_ = makeImage("", false);
    // Tinted when first shown (or asked for): until then the copy would only take memory.
    const platform::Image& source = model.Image2();
    // The function keeps a reference to the model's image, so the model has to live as long as
    // this picture may still be asked for. The size is given at once, without making the picture.
    Image2_->setPictureSource(source.pictureSize(), [&source, tint](platform::Bitmap& b) {
        // Saved across the assignment, so that the copy keeps its own transparency setting instead
        // of the source's.
        const bool transparent = b.transparent();
        b = source.picture();
        b.setTransparent(transparent);
        window::graustufen(b, tint);
    });
    Image1_ = makeImage("", true);
    Image1_->setPicture(model.Image1().picture());
}

void MessageForm::plainGround(platform::Color colour)
{
    // The picture takes the client size set by the constructor; arrange later fits it inside the
    // frame.
    Image2_ = makeImage("", false);
    platform::Bitmap& b = Image2_->picture();
    b.setSize(clientWidth(), clientHeight());
    b.fill(colour);
}

void MessageForm::makeReadingTop(const MessageForm& model, std::string title, std::unique_ptr<platform::Label>& back,
                                 std::unique_ptr<platform::Label>& front)
{
    plainGround(readingGround);
    aus_ = makeImage("F2_AUS", true);
    Image1_ = makeImage("", true);
    Image1_->setPicture(model.Image1().picture());
    back = makeText(std::move(title), 32, readingPaleGreen);
    // Reads the caption back from the first label, since title has been moved from.
    front = makeText(back->caption(), 32, readingDarkGreen);
}

std::unique_ptr<platform::Label> MessageForm::makeReadingButton(std::string caption, int height, std::string hint,
                                                                std::function<void(platform::MouseButton)> released)
{
    constexpr platform::Color buttonGreen = 0x00186A18;
    constexpr platform::Color buttonText = 0x00FFFFFF;
    auto b = makeText(std::move(caption), height, buttonText);
    b->setTransparent(false);
    b->setColor(buttonGreen);
    b->setHint(std::move(hint));
    b->setCursor(rules::pointerFinger);
    b->onMouseDown = [](platform::Control& c, platform::MouseButton, platform::ShiftState, int, int) {
        platform::showPressed(c);
    };
    // Called for every mouse button, which is passed on so that the receiver can choose. The
    // button stands up again before released runs, as that may close the window.
    b->onMouseUp = [released = std::move(released)](platform::Control& c, platform::MouseButton button,
                                                    platform::ShiftState, int, int) {
        platform::showReleased(c);
        released(button);
    };
    return b;
}

// Needs the ground, close button and title picture from makeReadingTop, because arrange uses all
// three.
void MessageForm::finishReading(platform::Label& back, platform::Label& front)
{
    Image3_ = makeImage("F2_EMBLEM", true);
    Image3_->setLeft(24);
    Image3_->setTop(25);
    arrange(32, 0);
    back.setLeft((clientWidth() - back.width()) / 2);
    back.setTop(72);
    offsetCopy(front, back, -2);
}

std::unique_ptr<platform::Label> MessageForm::makeText(std::string caption, int height, platform::Color colour)
{
    return window::makeLabel(*this, std::move(caption), {"Arial", height, true, colour});
}

void MessageForm::arrange(int titleTop, int titleShift)
{
    const int rand = host_.frameBand();
    Image2_->setAutoSize(false);
    Image2_->setStretch(true);
    // The frame has two bands on each side, so the picture starts at 2 * rand and loses 4 * rand
    // in each direction: with a band of 3, a window 495 wide leaves 483.
    Image2_->setBounds(2 * rand, 2 * rand, clientWidth() - 4 * rand, clientHeight() - 4 * rand);

    aus_->setTop(2 * rand + 7);
    aus_->setLeft(clientWidth() - aus_->width() - 9 - 2 * rand);
    aus_->setCursor(rules::pointerFinger);
    aus_->onMouseDown = [](platform::Control& c, platform::MouseButton, platform::ShiftState, int, int) {
        platform::showPressed(c);
    };
    aus_->onMouseUp = [this](platform::Control&, platform::MouseButton, platform::ShiftState, int, int) {
        closeButtonReleased();
    };

    Image1_->setLeft((clientWidth() - Image1_->width()) / 2 + titleShift);
    Image1_->setTop(titleTop);
    Image1_->setCursor(window::pointerPfl);
    Image1_->onMouseDown = [this](platform::Control&, platform::MouseButton b, platform::ShiftState, int, int) {
        if (b == platform::MouseButton::Left) startMoveByPointer();
    };
    // Only points where the title picture itself is the control found count as the move area; a
    // control lying over it does not move the window.
    setMoveArea([this](platform::Point p) { return controlAt(p, true) == Image1_.get(); });
}

// The common end of a mouse click on the close button and of a close key's release.
void MessageForm::closeButtonReleased()
{
    platform::showReleased(*aus_);
    // Handling messages below can bring a second release while this one is still at work; it only
    // lets the button stand up and returns.
    if (closing_) return;
    closing_ = true;
    platform::app().processMessages();
    // Hidden meanwhile by the game (not closed): its close effects must not run any more.
    if (visible()) {
        // The sound and the window's own last step come while it is still open; the close effects
        // follow from close.
        host_.sounds().sound("blub", 0);
        beforeClose();
        close();
    }
    closing_ = false;
}

// Takes the window off the host's list, so the host must outlive it.
MessageForm::~MessageForm() { host_.messageWindows().remove(*this); }

void MessageForm::showOverBoard()
{
    // The key's release may never have reached the hidden window. Left set, closeKey_ would make
    // the next press of a close key do nothing.
    if (closeKey_) { // hidden by the game while a key held its button: it stands up again
        closeKey_ = 0;
        platform::showReleased(*aus_);
    }
    host_.placeOverBoard(*this);
    show();
}

void offsetCopy(platform::Label& target, const platform::Label& reference, int d)
{
    target.setLeft(reference.left() + d);
    target.setTop(reference.top() + d);
}

} // namespace messages
