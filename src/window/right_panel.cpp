// The panel right of the board: its controls with their designed properties, its layout from
// the board rows, and the points.
#include "window/right_panel.h"

#include <string>

#include "flow/choices.h"
#include "text/texts.h"
#include "window/make_controls.h"
#include "window/pointers.h"

namespace window {

using platform::Color;

namespace {

// Colours of the panel's captions.
constexpr Color captionColour = 0x000EDA74;
// The same tint as the results button's caption; it also marks the choice that starts out as the
// chosen one, the others being choiceDark.
constexpr Color valueColour = flow::hell;
constexpr Color choiceBackground = 0x0000A400;
constexpr Color choiceDark = 0x0000D500;
constexpr Color elapsedColour = 0x00449342;

platform::Font arial(int height, bool bold, Color colour) { return {"Arial", height, bold, colour}; }

// A label with an opaque green background: the option choices.
std::unique_ptr<platform::Label> makeChoice(platform::Container& parent, std::string caption, std::string hint,
                                            Color font)
{
    auto l = makeLabel(parent, std::move(caption), arial(27, true, font));
    l->setTransparent(false);
    l->setColor(choiceBackground);
    l->setHint(std::move(hint));
    l->setCursor(rules::pointerFinger);
    return l;
}

} // namespace

platform::Font captionFont(int height) { return arial(height, true, captionColour); }

void RightPanel::createGlow() { glow = makeImage(window_, "GLOW", true); }

void RightPanel::createStartButton()
{
    start = std::make_unique<platform::Image>(window_);
    // placeRows still measures with this height of 26.
    start->setBounds(0, 0, 105, 26); // designed size, before its picture is loaded
    start->setTransparent(true);
    start->setCursor(rules::pointerFinger);
    start->setHint(text::str(text::Id::startHint));
    // Only the pressed look is wired here; this file gives the button no action of its own.
    start->onMouseDown = [](platform::Control& c, platform::MouseButton, platform::ShiftState, int, int) {
        platform::showPressed(c);
    };
}

void RightPanel::createPoints()
{
    Label4 = makeLabel(window_, text::str(text::Id::pointsCaption), arial(27, true, captionColour));
    // Stands in until showPoints sets the real text, colour and left edge.
    Label5 = makeLabel(window_, "100", arial(27, true, valueColour));
}

void RightPanel::createOptionControls()
{
    Label6 = makeLabel(window_, text::str(text::Id::levelCaption), arial(27, true, captionColour));

    Trackbar1 = std::make_unique<controls::TSlider>(window_);

    Label7 = makeLabel(window_, "00", arial(16, true, captionColour));

    Label8 = makeLabel(window_, text::str(text::Id::difficultyCaption), arial(27, true, captionColour));
    // Low starts in the bright colour, middle and high in the dark one. BestResults copies this
    // label's font and background for its own button, so a change here shows there too.
    Label9 =
        makeChoice(window_, text::str(text::Id::difficultyLow), text::str(text::Id::difficultyLowHint), valueColour);
    Label10 = makeChoice(window_, text::str(text::Id::difficultyMiddle), text::str(text::Id::difficultyMiddleHint),
                         choiceDark);
    Label11 =
        makeChoice(window_, text::str(text::Id::difficultyHigh), text::str(text::Id::difficultyHighHint), choiceDark);

    // Starts without a picture name; stretching fits whatever picture it gets later to the
    // control's bounds.
    zahl = makeImage(window_, "", false);
    zahl->setStretch(true);
    zahl->setCursor(rules::pointerFinger);
    zahl->setHint(text::str(text::Id::levelHint));

    zeitb = std::make_unique<platform::Image>(window_);
    zeitb->setBounds(0, 0, 105, 26);
    zeitb->setTransparent(true);
    zeitb->setCursor(rules::pointerFinger);
    zeitb->setHint(text::str(text::Id::timeLimitDesignedHint));
}

void RightPanel::createClocks()
{
    Label12 = makeLabel(window_, "00:00", arial(27, true, valueColour));
    // Both clocks start hidden, and nothing in this class shows them.
    Label12->hide();
    Label13 = makeLabel(window_, "00:00:00", arial(27, true, elapsedColour));
    Label13->hide();
    Label14 = makeLabel(window_, text::str(text::Id::variantCaption), arial(27, true, captionColour));
    Label15 = makeChoice(window_, text::str(text::Id::variantA), text::str(text::Id::variantAHint), valueColour);
}

// The slider's stored properties; it reports its designed position once when loaded.
void RightPanel::configureVolumeSlider()
{
    Trackbar1->beginConfigure();
    Trackbar1->setwaagsenk(true);
    Trackbar1->setmi(10);
    Trackbar1->setma(100);
    Trackbar1->setpo(50);
    Trackbar1->setbFarbe(0x0039D200);
    Trackbar1->setbc(0x00000040);
    Trackbar1->setFarbe(0x0089E08D);
    Trackbar1->seta(true);
    // The two bounds are symmetric, so the lower one is one above the smallest 32-bit int.
    Trackbar1->setau(-2147483647);
    Trackbar1->setao(2147483647);
    Trackbar1->setCursor(rules::pointerFinger);
    Trackbar1->setHint(text::str(text::Id::volumeHint));
}

// The right panel's rows, top to bottom, measured from the board rows.
void RightPanel::placeRows()
{
    // Each row hangs on the bottom of the one above, so the order matters. With reihe[0] ending at
    // 60, start covers 60 to 86 at its designed height and Label4 begins at 186.
    start->setTop(board_.reihe[0]->bottom());
    zeitb->setTop(board_.reihe[8]->bottom() + 10);

    Label4->setTop(start->bottom() + 100);
    Label5->setTop(Label4->bottom() + 7);
    Label6->setTop(Label5->bottom() + 40);
    Label8->setTop(Label6->bottom() + 70);

    // From here on the two buttons take the size of their pictures.
    start->setAutoSize(true);
    zeitb->setAutoSize(true);

    // This pair is built upwards from below hig: Label15 first, then Label14 ending 7 px above it.
    Label15->setTop(board_.hig->bottom() + 6);
    Label14->setTop(Label15->top() - Label14->height() - 7);
}

// The right panel's columns: the buttons at its right, the captions centred, the choices
// in a row under "Schwierig:".
void RightPanel::placeColumns(bool ton)
{
    // Needs placeRows first: until it turns on auto-sizing, the width is the designed 105 and not
    // the picture's.
    start->setLeft(window_.clientWidth() - start->width() - 30);
    zeitb->setLeft(start->left());

    // With hig ending at 600, a client width of 800 and a band of 6, the panel is 188 wide; a
    // caption 100 wide goes to 600 + 44 + 3 = 647. showPoints adds the same 3, which keeps the
    // points in line with the captions.
    for (auto* l : {Label4.get(), Label6.get(), Label8.get(), Label14.get()}) l->setLeft(centredLeft(l->width()) + 3);

    Label7->setVisible(ton);
    // Measured from the slider, so the slider's top must be set before this runs.
    Label7->setTop(Trackbar1->top() - Label7->height() - 3);

    // Relies on Label8 having been centred above. With Label8 at 650 the choices stand at 656, 702
    // and 748, and the variant shares the middle column at 702.
    Label9->setLeft(Label8->left() + 6);
    Label10->setLeft(Label9->left() + 46);
    Label11->setLeft(Label10->left() + 46);
    Label15->setLeft(Label10->left());
    Label9->setTop(Label8->bottom() + 7);
    Label10->setTop(Label9->top());
    Label11->setTop(Label9->top());
}

// Changes only the colour in a copy of the label's font, so typeface and height stay. Centring
// comes last because it must use the width of the new text.
void RightPanel::showPoints(std::string_view text, std::uint32_t colour)
{
    platform::Font f = Label5->font();
    f.color = colour;
    Label5->setFont(f);
    Label5->setCaption(std::string(text));
    Label5->setLeft(centredLeft(Label5->width()) + 3);
}

} // namespace window
