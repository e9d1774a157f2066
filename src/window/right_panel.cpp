// The panel right of the board: its captions with their designed properties, its layout from
// the board rows, and the points.
#include "window/right_panel.h"

#include <string>

#include "flow/choices.h"
#include "text/texts.h"
#include "window/make_controls.h"

namespace window {

using platform::Color;

namespace {
constexpr Color captionColour = 0x000EDA74; // colour of the panel's captions
} // namespace

platform::Font panelFont(int height, Color colour) { return {"Arial", height, true, colour}; }
platform::Font captionFont(int height) { return panelFont(height, captionColour); }

void RightPanel::createPoints()
{
    Label4 = makeLabel(window_, text::str(text::Id::pointsCaption), captionFont(27));
    Label5 = makeLabel(window_, "100", panelFont(27, flow::hell));
}

void RightPanel::createLevelCaption()
{
    Label6 = makeLabel(window_, text::str(text::Id::levelCaption), captionFont(27));
}

// The right panel's rows, top to bottom, measured from the board rows.
void RightPanel::placeRows(PanelControls c)
{
    c.start.setTop(board_.reihe[0]->bottom());
    c.zeitb.setTop(board_.reihe[8]->bottom() + 10);

    Label4->setTop(c.start.bottom() + 100);
    Label5->setTop(Label4->bottom() + 7);
    Label6->setTop(Label5->bottom() + 40);
    c.Label8.setTop(Label6->bottom() + 70);

    // From here on the two buttons take the size of their pictures.
    c.start.setAutoSize(true);
    c.zeitb.setAutoSize(true);

    c.Label15.setTop(board_.hig->bottom() + 6);
    c.Label14.setTop(c.Label15.top() - c.Label14.height() - 7);
}

// The right panel's columns: the buttons at its right, the captions centred, the choices
// in a row under "Schwierig:".
void RightPanel::placeColumns(PanelControls c, bool ton)
{
    c.start.setLeft(window_.clientWidth() - c.start.width() - 30);
    c.zeitb.setLeft(c.start.left());

    for (platform::Label* l : {Label4.get(), Label6.get(), &c.Label8, &c.Label14})
        l->setLeft(centredLeft(l->width()) + 3);

    c.Label7.setVisible(ton);
    c.Label7.setTop(c.Trackbar1.top() - c.Label7.height() - 3);

    c.Label9.setLeft(c.Label8.left() + 6);
    c.Label10.setLeft(c.Label9.left() + 46);
    c.Label11.setLeft(c.Label10.left() + 46);
    c.Label15.setLeft(c.Label10.left());
    c.Label9.setTop(c.Label8.bottom() + 7);
    c.Label10.setTop(c.Label9.top());
    c.Label11.setTop(c.Label9.top());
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
