// The main window as it stands after its creation on a 1920 x 1080 screen: the places of the
// launchers, rows, buttons, captions, covers and the slider, the stacking order, the circles
// of the feed rows and the snapshots in the covers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "platform/canvas.h"

namespace {

using windowtest::BuiltWindowTest;

// Adds nothing to its base; it gives these tests a suite name of their own. GoogleTest builds a
// new fixture object for every TEST_F, so no test here may rely on what another one did.
class Layout : public BuiltWindowTest {};

// One row of expected geometry. The pointer is borrowed from the window, so a Place must not
// outlive it. Since a negative number means "skip", an expected negative coordinate can't be
// written here.
struct Place {
    const char* name;
    const platform::Control* c;
    int left, top, width, height; // -1: not checked
};

// Left edge of a caption centred in the panel right of the board, 3 pixels to the right.
int panelCentre(int width, int shift = 3) { return 806 + shift + (993 - 12 - 806 - width) / 2; }

// Measures the caption with the label's own font, independent of the label's width and height, so
// those can be checked against it.
platform::Size textSize(const platform::Label& l) { return platform::textExtent(l.font(), l.caption()); }

TEST_F(Layout, WindowOnTheScreen)
{
    // Centred on the screen, with the halves rounded down: (1920 - 993) / 2 = 463 and (1080 - 981)
    // / 2 = 49.
    EXPECT_EQ(f->left(), 463);
    EXPECT_EQ(f->top(), 49);
    EXPECT_EQ(f->clientWidth(), 993);
    EXPECT_EQ(f->clientHeight(), 981);
    EXPECT_EQ(f->color(), 0x00336600u); // taken from the close button's picture
    EXPECT_EQ(f->cursor(), window::pointerNorm);
    // The end of the creation: "start" plays and the level digit starts its pulse.
    EXPECT_EQ(host.soundNames(), std::vector<std::string>{"start"});
    EXPECT_EQ(ui->options.Timer2.interval(), 10u);
    EXPECT_FALSE(ui->cover.Panel1->visible());
    EXPECT_FALSE(ui->board.bomb->visible());
}

TEST_F(Layout, LaunchersAndRows)
{
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(i);
        const auto& o = *ui->board.federo[std::size_t(i)];
        const auto& u = *ui->board.federu[std::size_t(i)];
        EXPECT_EQ(o.left(), 13 + 61 * i);
        // 71 + 91 = 162, so the upper launchers end exactly where the first row begins.
        EXPECT_EQ(o.top(), 71);
        EXPECT_EQ(o.width(), 61);
        EXPECT_EQ(o.height(), 91);
        // The tag is the column. Upper and lower launchers carry the same numbers, so a tag alone
        // doesn't tell the side.
        EXPECT_EQ(o.tag(), i);
        EXPECT_EQ(u.left(), 13 + 61 * i);
        // 162 + 12 * 59 = 870: the lower launchers begin right under the last row.
        EXPECT_EQ(u.top(), 870);
        EXPECT_EQ(u.tag(), i);
    }
    // Thirteen launchers of 61 pixels fill the 793 pixels from 13 to 806, the same span as a row.
    EXPECT_EQ(ui->board.federo[12]->right(), 806);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const auto& r = *ui->board.reihe[std::size_t(i)];
        EXPECT_EQ(r.left(), 13);
        EXPECT_EQ(r.top(), 162 + 59 * i);
        EXPECT_EQ(r.width(), 793);
        EXPECT_EQ(r.height(), 59);
        // The rows are stacked above hig, whose picture holds the feed rows' circles; an opaque
        // row could hide them.
        EXPECT_TRUE(r.transparent());
    }
}

TEST_F(Layout, FixedPlaces)
{
    const auto& v = *ui;
    // Several entries depend on each other. The title buttons step by 40 pixels. The upper sliding
    // parts share the top of row 0 (162), the lower ones that of row 11 (162 + 11 * 59 = 811). The
    // side covers begin 5 pixels above their row and end 5 below it, hence 157 and 806 with a
    // height of 59 + 10 = 69.
    const Place places[] = {
        {"hig", v.board.hig.get(), 13, 162, 793, 708},
        {"aus", v.title.aus.get(), 934, 19, 38, 36},
        {"mini", v.title.mini.get(), 894, 19, 38, 36},
        {"tonb", v.title.tonb.get(), 854, 19, 38, 36},
        {"frage", v.title.frage.get(), 814, 19, 38, 36},
        {"Image1", v.title.Image1.get(), 289, 18, 265, 38},
        {"Label1", v.title.Label1.get(), 33, 30, -1, -1},
        {"Label3", v.hint.Label3.get(), -1, 94, -1, -1}, // from the info button's designed place
        {"start", v.lifecycle.start.get(), 824, 221, 139, 35},
        {"zeitb", v.options.zeitb.get(), 824, 703, 139, 35},
        {"Label4", v.panel.Label4.get(), -1, 347, -1, -1}, // from the start button's designed height
        {"Label15", v.options.Label15.get(), -1, 876, -1, -1},
        {"schiebero", v.board.schiebero.get(), -1, 162, 793, 59},
        {"schieberu", v.board.schieberu.get(), -1, 811, 793, 59},
        {"extra", v.board.extra.get(), -1, 162, -1, 59},
        {"extrau", v.board.extrau.get(), -1, 811, -1, 59},
        {"decko", v.board.decko.get(), 0, 157, 13, 69},
        {"decku", v.board.decku.get(), 806, 806, 187, 69},
        {"Trackbar1", v.volume.Trackbar1.get(), 814, 177, 155, 10},
        {"Label12", v.clock.Label12.get(), -1, 748, -1, -1},
        {"Label13", v.clock.Label13.get(), -1, 748, -1, -1},
        {"Panel1", v.cover.Panel1.get(), 0, 0, 993, 981},
    };
    for (const Place& p : places) {
        // Without the name, a failure in this loop would not tell which entry it belongs to.
        SCOPED_TRACE(p.name);
        if (p.left >= 0) {
            EXPECT_EQ(p.c->left(), p.left);
        }
        if (p.top >= 0) {
            EXPECT_EQ(p.c->top(), p.top);
        }
        if (p.width >= 0) {
            EXPECT_EQ(p.c->width(), p.width);
        }
        if (p.height >= 0) {
            EXPECT_EQ(p.c->height(), p.height);
        }
    }
}

// Places that follow the captions' sizes, with the sizes the embedded font really gives.
TEST_F(Layout, CaptionPlaces)
{
    const auto& v = *ui;
    const auto w = [](const platform::Label& l) { return textSize(l).width; };
    const auto h = [](const platform::Label& l) { return textSize(l).height; };

    EXPECT_EQ(v.title.Label2->top(), 30);
    // Right-aligned: the text ends 33 pixels before the board's right edge, so a width of 100
    // would put it at 673.
    EXPECT_EQ(v.title.Label2->left(), 806 - 33 - w(*v.title.Label2));
    // From here the captions hang in a chain: Label5 follows the text height of Label4, Label6 the
    // bottom of Label5, Label8 the bottom of Label6. With a text height of 20, Label5 would stand
    // at 347 + 20 + 7 = 374.
    EXPECT_EQ(v.panel.Label5->top(), 347 + h(*v.panel.Label4) + 7);
    EXPECT_EQ(v.panel.Label6->top(), v.panel.Label5->bottom() + 40);
    EXPECT_EQ(v.options.Label8->top(), v.panel.Label6->bottom() + 70);
    // Placed upwards from the top of Label15 at 876, so a taller font moves it up and leaves
    // Label15 where it is.
    EXPECT_EQ(v.options.Label14->top(), 876 - h(*v.options.Label14) - 7);
    for (const platform::Label* l :
         {v.panel.Label4.get(), v.panel.Label6.get(), v.options.Label8.get(), v.options.Label14.get()}) {
        SCOPED_TRACE(l->caption());
        EXPECT_EQ(l->width(), w(*l));
        // With a caption 75 wide, panelCentre gives 809 + (175 - 75) / 2 = 859.
        EXPECT_EQ(l->left(), panelCentre(w(*l)));
    }
    EXPECT_EQ(v.volume.Label7->top(), 177 - h(*v.volume.Label7) - 3);
    // The choices follow the left edge of the centred Label8, so they shift when its caption
    // changes width. If that edge were 850, they would stand at 856, 902 and 948, with Label15 at
    // 902.
    EXPECT_EQ(v.options.Label9->left(), v.options.Label8->left() + 6);
    EXPECT_EQ(v.options.Label10->left(), v.options.Label9->left() + 46);
    EXPECT_EQ(v.options.Label11->left(), v.options.Label10->left() + 46);
    EXPECT_EQ(v.options.Label15->left(), v.options.Label10->left());
    EXPECT_EQ(v.options.Label9->top(), v.options.Label8->bottom() + 7);
    EXPECT_EQ(v.options.Label10->top(), v.options.Label9->top());
    EXPECT_EQ(v.options.Label11->top(), v.options.Label9->top());
    EXPECT_EQ(v.options.glow->top(), v.options.Label9->top() - 9);
    // The two escaped bytes are the UTF-8 form of the umlaut. The second escape ends by itself
    // because the "r" after it is no hex digit.
    EXPECT_EQ(v.volume.Label7->hint(), "Interne Lautst\xC3\xA4rke");
    // Searching backwards from position 0 can match just at the start, so this tests the prefix
    // and leaves the number open.
    EXPECT_EQ(v.title.Label2->caption().rfind("Version ", 0), 0u);
}

TEST_F(Layout, StackingOrder)
{
    const auto& v = *ui;
    // Listed from back to front. The vectors must match in length as well as order, so a new
    // control that is no panel has to be entered here at its depth.
    std::vector<const platform::Control*> want = {
        v.options.glow.get(),     v.board.hig.get(),       v.title.aus.get(),
        v.title.mini.get(),       v.title.Image1.get(),    v.title.Label1.get(),
        v.title.Label2.get(),     v.title.frage.get(),     v.board.schiebero.get(),
        v.board.schieberu.get(),  v.lifecycle.start.get(), v.title.tonb.get(),
        v.hint.Label3.get(),      v.panel.Label4.get(),    v.panel.Label5.get(),
        v.board.bomb.get(),       v.board.extrau.get(),    v.panel.Label6.get(),
        v.volume.Trackbar1.get(), v.volume.Label7.get(),   v.options.Label8.get(),
        v.options.Label9.get(),   v.options.Label10.get(), v.options.Label11.get(),
        v.options.zahl.get(),     v.options.zeitb.get(),   v.results.resultsButton.get(),
        v.clock.Label12.get(),    v.clock.Label13.get(),   v.options.Label14.get(),
        v.options.Label15.get()};
    for (const auto& c : v.board.federo) want.push_back(c.get());
    for (const auto& c : v.board.federu) want.push_back(c.get());
    for (const auto& c : v.board.reihe) want.push_back(c.get());
    want.push_back(v.keyboard.frame()); // the launcher cursor: over the launchers, under the shot's effects
    want.push_back(v.shotHint.frame()); // the hint's mark, likewise
    for (const platform::Control* c :
         {v.board.extra.get(), v.board.decko.get(), v.board.decku.get(), v.board.hlp.get(), v.board.Funken.get()})
        want.push_back(c);

    std::vector<const platform::Control*> got;
    for (const platform::Control* c : f->controls())
        if (!c->isPanel()) got.push_back(c);
    EXPECT_EQ(got, want);
}

TEST_F(Layout, FeedRowCircles)
{
    const platform::Bitmap& b = ui->board.hig->picture();
    // The top of each circle sits at the middle of its cell's top edge.
    const auto penAtTop = [&](int row, int col) {
        // Searches 3 lines by 11 pixels around the middle of the cell (offset 30 of 61), so an
        // edge a pixel off is still found. Row 11, column 2 reads y 649 to 651 and x 147 to 157,
        // in the picture's own coordinates.
        for (int y = row * 59; y < row * 59 + 3; ++y)
            for (int x = col * 61 + 25; x < col * 61 + 36; ++x) {
                const platform::Color c = b.pixel(x, y);
                if (c == 0x002277AA || c == 0x004499CC || c == 0x003388BB) return c;
            }
        // Differs from the three pens, so a cell without a circle can't be taken for one with.
        return platform::Color{0xFFFFFFFF};
    };
    const platform::Color want[13] = {0x002277AA, 0x002277AA, 0x003388BB, 0x003388BB, 0x004499CC,
                                      0x004499CC, 0x003388BB, 0x003388BB, 0x003388BB, 0x004499CC,
                                      0x004499CC, 0x002277AA, 0x002277AA};
    for (int row : {0, 11})
        for (int col = 0; col < 13; ++col) EXPECT_EQ(penAtTop(row, col), want[col]) << row << ", " << col;
    // Field rows have no circles.
    EXPECT_EQ(penAtTop(5, 3), 0xFFFFFFFFu);
}

TEST_F(Layout, CoversShowTheWindowAsItWas)
{
    const platform::Bitmap& o = ui->board.decko->picture();
    // Left cover: the frame bands and the background left of the board.
    EXPECT_EQ(o.pixel(0, 0), 0x0000BB00u);
    // The pixels at 5, 6 and 12 pin the band edges: two bands of 6 pixels, then the background.
    EXPECT_EQ(o.pixel(5, 30), 0x0000BB00u);
    EXPECT_EQ(o.pixel(6, 30), 0x00004400u);
    EXPECT_EQ(o.pixel(12, 30), 0x00336600u);
    const platform::Bitmap& u = ui->board.decku->picture();
    // Right cover: background, then the inner (light) and outer (shadow) band on the right.
    EXPECT_EQ(u.pixel(2, 2), 0x00336600u);
    // Cover coordinates start at 806, so 186 is the window's last column, 992, and 175 is column
    // 981, where the 12-pixel frame begins.
    EXPECT_EQ(u.pixel(186, 30), 0x00004400u);
    EXPECT_EQ(u.pixel(175, 30), 0x0000BB00u);
    // And "Variante:" inside it, as it was painted.
    const platform::Point l14{ui->options.Label14->left() - 806, ui->options.Label14->top() - 806};
    int textPixels = 0;
    // The caption ends at 869 and the cover at 875, so the loop stays inside the picture as long
    // as the text is at most 63 pixels high.
    for (int y = 0; y < ui->options.Label14->height(); ++y)
        for (int x = 0; x < ui->options.Label14->width(); ++x)
            if (u.pixel(l14.x + x, l14.y + y) != 0x00336600u) ++textPixels;
    // A loose threshold: it proves that text was painted without fixing the shape of the letters.
    EXPECT_GT(textPixels, 100);
}

TEST_F(Layout, PresentedFrame)
{
    const platform::Bitmap& img = host.presented(f->windowId());
    // Fatal checks, because the pixels read below would lie outside a smaller picture.
    ASSERT_EQ(img.width(), 993);
    ASSERT_EQ(img.height(), 981);
    EXPECT_EQ(img.pixel(0, 0), 0x0000BB00u);
    EXPECT_EQ(img.pixel(992, 980), 0x00004400u);
    // The band order is mirrored: on the left the light band is outside and the dark one inside,
    // on the right the reverse. Column 6 is the first of the inner left band, 986 the last of the
    // inner right one.
    EXPECT_EQ(img.pixel(6, 500), 0x00004400u);
    EXPECT_EQ(img.pixel(986, 500), 0x0000BB00u);
}

} // namespace
