// The start-up error window.
#include "startup/screen_error_window.h"

#include "platform/application.h"
#include "text/texts.h"
#include "window/make_controls.h"

namespace startup {

namespace {

// Puts up a small draggable plate with a message, a close button and no way on but closing. The
// constructor makes the controls, connects their events and ends with FormCreate, which sizes the
// window to the plate and places everything in it. FormShow then centres the window and applies
// the shape key. Escape, Return, Space or a release on the close button ends in close().
std::unique_ptr<platform::Label> makeLabel(platform::Container& parent, int height, platform::Color colour)
{
    return window::makeLabel(parent, "", {"Arial", height, true, colour});
}

} // namespace

std::string TFormy::screenTooSmallText() { return text::str(text::Id::screenTooSmall); }

std::string TFormy::zoomTooLargeText(int percent, int width, int height)
{
    // The order follows the placeholders: 200, 1990 and 1970 give "Zoom 200 %" and "1990 x 1970".
    return text::fill(text::Id::zoomTooLarge, {std::to_string(percent), std::to_string(width), std::to_string(height)});
}

// The message is stored before the body runs, because FormCreate, called last, puts it into
// Label2.
TFormy::TFormy(std::string text) : message(std::move(text))
{
    setCaption(text::str(text::Id::appTitle)); // what task switchers show for it
    setColor(keyColour);
    setAlwaysOnTop(true);
    setCursor(platform::cursorDefault);

    // The controls with their designed properties, bottom to top.
    schild = std::make_unique<platform::Image>(*this);
    schild->setAutoSize(true);
    schild->loadPicture("SCHILD");
    schild->setLeft(-7);

    fehler = std::make_unique<platform::Image>(*this);
    fehler->setAutoSize(true);
    fehler->loadPicture("FEHLER");
    fehler->setTransparent(true);

    Label2 = makeLabel(*this, 19, platform::clBlack);
    Label1 = makeLabel(*this, 27, 0x00000080);
    Label1->setCaption(text::str(text::Id::appTitle));
    Label3 = makeLabel(*this, 19, platform::clBlack);
    Label3->setCaption(text::str(text::Id::programAborted));

    auto drag = [this](platform::Control&, platform::MouseButton b, platform::ShiftState, int, int) {
        FormMouseDown(b);
    };
    // The plate and the labels cover the form, so each gets the drag handler as well as the form
    // itself.
    schild->onMouseDown = drag;
    Label1->onMouseDown = drag;
    Label2->onMouseDown = drag;
    Label3->onMouseDown = drag;
    onMouseDown = [this](platform::Form&, platform::MouseButton b, platform::ShiftState, int, int) {
        FormMouseDown(b);
    };
    // Everywhere but the close button, also where the desktop moves the window itself.
    setMoveArea([this](platform::Point p) { return controlAt(p, true) != fehler.get(); });
    fehler->onMouseDown = [this](platform::Control&, platform::MouseButton b, platform::ShiftState, int, int) {
        fehlerMouseDown(b);
    };
    fehler->onMouseUp = [this](platform::Control&, platform::MouseButton b, platform::ShiftState, int, int) {
        fehlerMouseUp(b);
    };
    onKeyUp = [this](platform::Form&, int key, platform::ShiftState s) { FormKeyUp(key, s); };
    onShow = [this](platform::Form&) { FormShow(); };

    FormCreate();
}

TFormy::~TFormy() = default;

void TFormy::FormCreate()
{
    schild->setLeft(0);
    schild->setTop(0);

    // Sized to its content: the plate is the bounding box of all components.
    setClientWidth(schild->right());
    setClientHeight(schild->bottom());

    // Needs the client width set just above: a plate 400 wide and a button 20 wide put it at 363.
    fehler->setLeft(clientWidth() - fehler->width() - 17);
    fehler->setTop(17);

    Label2->setTop(85);
    Label2->setLeft(51);
    Label2->setCaption(message);

    // Centring needs the caption's width, so the constructor sets the caption before calling
    // FormCreate.
    Label1->setLeft((schild->width() - Label1->width()) / 2);
    Label1->setTop(30);

    Label3->setLeft(Label2->left());
    Label3->setTop(155);
}

void TFormy::FormShow()
{
    const platform::Size screen = platform::app().screenSize();
    // A screen narrower than the window gives a negative position, cutting both sides equally:
    // (300 - 400) / 2 = -50.
    setLeft((screen.width - width()) / 2);
    setTop((screen.height - height()) / 2);
    setShapeKey(keyColour);
}

void TFormy::FormKeyUp(int Key, platform::ShiftState)
{
    if (Key == platform::keyEscape || Key == platform::keyReturn || Key == platform::keySpace) close();
}

void TFormy::FormMouseDown(platform::MouseButton Button)
{
    if (Button == platform::MouseButton::Left) startMoveByPointer();
}

void TFormy::fehlerMouseDown(platform::MouseButton) { platform::showPressed(*fehler); }

// The button argument is ignored, so a release of any mouse button closes the window.
void TFormy::fehlerMouseUp(platform::MouseButton)
{
    platform::showReleased(*fehler);
    // Pending messages are handled before the pause, so that the released button can be seen
    // before the window goes.
    platform::app().processMessages();
    platform::app().sleep(100);
    close();
}

} // namespace startup
