// The title row: its controls, their places and the buttons' press and release.
#include "window/title_row.h"

#include "platform/application.h"
#include "rules/tables.h"
#include "text/texts.h"
#include "window/main_window.h"
#include "window/make_controls.h"

namespace window {

namespace {
// Builds the title row's controls, lays them out and passes button releases on to the window.
// createButtons must run before createSoundButton, which wires the handlers of the images made
// there as well as its own. The layout hangs on the close button, so placeCloseButton comes before
// placeButtons. Every wired button shows its press through ausMouseDown and its release through
// released, and only then calls the matching event.
constexpr platform::Color captionColour = 0x000EDA74;
platform::Font arial13() { return {"Arial", 13, false, captionColour}; }
} // namespace

void TitleRow::createButtons()
{
    aus = makeImage(window_, "AUS", false);
    mini = makeImage(window_, "MINI", false);
    Image1 = makeImage(window_, "TITEL", true);
    Image1->setCursor(pointerPfl);
    Image1->setHint(text::str(text::Id::dragHint));
    Image1->onMouseDown = [this](platform::Control&, platform::MouseButton b, platform::ShiftState, int, int) {
        Image1MouseDown(b);
    };
    // The same rule where the desktop moves the window itself.
    window_.setMoveArea([this](platform::Point p) {
        // The strip counts only where it is the control found at the point, and not while the
        // pointer is hidden, as in Image1MouseDown.
        return platform::app().screenCursor() != platform::cursorNone && window_.controlAt(p, true) == Image1.get();
    });

    Label1 = makeLabel(window_, text::str(text::Id::maker), arial13());
    Label2 = makeLabel(window_, text::fill(text::Id::versionCaption, {"1.0"}), arial13());

    frage = makeImage(window_, "FRAGE", false);
    frage->setTop(8); // its designed place; the hint line is measured from it
}

void TitleRow::createSoundButton()
{
    tonb = makeImage(window_, "", false);
    tonb->setHint(text::str(text::Id::soundOffHint));

    wire(*aus, &TitleRow::ausMouseUp);
    wire(*mini, &TitleRow::miniMouseUp);
    wire(*frage, &TitleRow::frageMouseUp);
    wire(*tonb, &TitleRow::tonbMouseUp);
    aus->setHint(text::str(text::Id::closeHint));
    mini->setHint(text::str(text::Id::minimiseHint));
    frage->setHint(text::str(text::Id::infoHint));
}

// Gives a button its pointer and both mouse handlers. The release handler keeps a reference to the
// image, so the image must live as long as its handler can be called.
void TitleRow::wire(platform::Image& button, void (TitleRow::*up)())
{
    button.setCursor(rules::pointerFinger);
    button.onMouseDown = [this](platform::Control& c, platform::MouseButton, platform::ShiftState, int, int) {
        ausMouseDown(c);
    };
    button.onMouseUp = [this, &button, up](platform::Control&, platform::MouseButton, platform::ShiftState, int, int) {
        released(button);
        (this->*up)();
    };
}

void TitleRow::placeCloseButton(int clientWidth, int rand)
{
    aus->setTop(2 * rand + 7);
    // With clientWidth 1000, rand 4 and a picture 38 wide, left is 1000 - 38 - 9 - 8 = 945 and top
    // is 15.
    aus->setLeft(clientWidth - aus->width() - 9 - 2 * rand);
}

void TitleRow::placeButtons()
{
    mini->setTop(aus->top());
    tonb->setTop(aus->top());
    frage->setTop(aus->top());
    // Each button is placed from its right neighbour with a gap of 2, so the order mini, tonb,
    // frage matters.
    mini->setLeft(aus->left() - mini->width() - 2);
    tonb->setLeft(mini->left() - tonb->width() - 2);
    frage->setLeft(tonb->left() - frage->width() - 2);
}

void TitleRow::placeTexts(int boardLeft, int boardWidth, int rand)
{
    Image1->setTop(18);
    Image1->setLeft(boardLeft + 2 * rand + (boardWidth - Image1->width()) / 2);
    Label1->setLeft(33);
    Label1->setTop(30);
    Label2->setTop(Label1->top());
    // Measured from the right end by the label's width, so a caption of another length needs
    // placing again.
    Label2->setLeft(boardLeft + boardWidth - 33 - Label2->width());
}

void TitleRow::showVersion(const std::string& version)
{
    Label2->setCaption(text::fill(text::Id::versionCaption, {version}));
}

void TitleRow::showSoundSwitch(bool ton)
{
    tonb->loadPicture(ton ? "TON" : "TONA");
    tonb->setHint(text::str(ton ? text::Id::soundOffHint : text::Id::soundOnHint));
}

void TitleRow::ausMouseDown(platform::Control& Sender) { platform::showPressed(Sender); }

void TitleRow::released(platform::Image& button)
{
    // The held seconds go before messages are processed and before the button's own action runs.
    clock_.forgetHeld();
    platform::showReleased(button);
    // Lets the released look reach the screen first, as the action that follows may take long.
    platform::app().processMessages();
}

void TitleRow::ausMouseUp() { events_.closeProgram(); }
void TitleRow::miniMouseUp() { events_.minimiseProgram(); }
void TitleRow::tonbMouseUp() { events_.switchSound(); }
void TitleRow::frageMouseUp() { events_.openInfo(); }

void TitleRow::Image1MouseDown(platform::MouseButton Button)
{
    // While a launcher is held the pointer is hidden; the window must not move then.
    if (Button != platform::MouseButton::Left) return;
    if (platform::app().screenCursor() == platform::cursorNone) return;
    window_.startMoveByPointer();
}

} // namespace window
