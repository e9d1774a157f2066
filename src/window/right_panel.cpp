// The panel right of the board: its volume slider's stored properties, its layout from the board
// rows, and the points.
#include <string>

#include "text/texts.h"
#include "window/main_window.h"

namespace window {

// The slider's stored properties; it reports its designed position once when loaded.
void TForm1::configureVolumeSlider()
{
    panel.Trackbar1->beginConfigure();
    panel.Trackbar1->setwaagsenk(true);
    panel.Trackbar1->setmi(10);
    panel.Trackbar1->setma(100);
    panel.Trackbar1->setpo(50);
    panel.Trackbar1->setbFarbe(0x0039D200);
    panel.Trackbar1->setbc(0x00000040);
    panel.Trackbar1->setFarbe(0x0089E08D);
    panel.Trackbar1->seta(true);
    panel.Trackbar1->setau(-2147483647);
    panel.Trackbar1->setao(2147483647);
    panel.Trackbar1->setCursor(rules::pointerFinger);
    panel.Trackbar1->setHint(text::str(text::Id::volumeHint));
    volume.wire();
    panel.Trackbar1->loaded();
}

// The right panel's rows, top to bottom, measured from the board rows.
void TForm1::placeRightPanelRows()
{
    panel.start->setTop(board.reihe[0]->bottom());
    panel.zeitb->setTop(board.reihe[8]->bottom() + 10);

    panel.Label4->setTop(panel.start->bottom() + 100);
    panel.Label5->setTop(panel.Label4->bottom() + 7);
    panel.Label6->setTop(panel.Label5->bottom() + 40);
    panel.Label8->setTop(panel.Label6->bottom() + 70);

    // From here on the two buttons take the size of their pictures.
    panel.start->setAutoSize(true);
    panel.zeitb->setAutoSize(true);

    panel.Label15->setTop(board.hig->bottom() + 6);
    panel.Label14->setTop(panel.Label15->top() - panel.Label14->height() - 7);
}

// The right panel's columns: the buttons at its right, the captions centred, the choices
// in a row under "Schwierig:".
void TForm1::placeRightPanelColumns()
{
    panel.start->setLeft(clientWidth() - panel.start->width() - 30);
    panel.zeitb->setLeft(panel.start->left());

    for (auto* l : {panel.Label4.get(), panel.Label6.get(), panel.Label8.get(), panel.Label14.get()})
        l->setLeft(rightPanelLeft(l->width()) + 3);

    panel.Label7->setVisible(state.ton);
    panel.Label7->setTop(panel.Trackbar1->top() - panel.Label7->height() - 3);

    panel.Label9->setLeft(panel.Label8->left() + 6);
    panel.Label10->setLeft(panel.Label9->left() + 46);
    panel.Label11->setLeft(panel.Label10->left() + 46);
    panel.Label15->setLeft(panel.Label10->left());
    panel.Label9->setTop(panel.Label8->bottom() + 7);
    panel.Label10->setTop(panel.Label9->top());
    panel.Label11->setTop(panel.Label9->top());
}

void TForm1::showPoints(std::string_view text, std::uint32_t colour)
{
    platform::Font f = panel.Label5->font();
    f.color = colour;
    panel.Label5->setFont(f);
    panel.Label5->setCaption(std::string(text));
    panel.Label5->setLeft(rightPanelLeft(panel.Label5->width()) + 3);
}

} // namespace window
