// The info document KT_INFO.pdf: a two-page German guide to the game, set with cairo.
#include "catalogue.h"

#include <cairo-pdf.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "text/texts.h"

namespace gen {
namespace {

// Sets a list of typed blocks as a PDF: makeDocument opens the surface, fills in its metadata,
// draws the ornament and feeds the guide to a Writer in order. The Writer keeps one vertical
// position, y_, counted in points from the top of the page downwards, and each line it sets moves
// that position on. Page breaks follow from the same position, so the order and length of the
// blocks decide what lands on which page. The page measures are A4 in points, with one margin for
// all four sides.
constexpr double pageW = 595.28, pageH = 841.89, margin = 62;

struct Block {
    enum Kind { Title, Heading, Text, Item } kind;
    text::Id text;
};

// The guide, block by block (its texts are in the text table); "Item" paragraphs are set with a bullet.
const Block guide[] = {
    {Block::Title, text::Id::appTitle},
    {Block::Text, text::Id::guideIntro},
    {Block::Heading, text::Id::guideGoalHeading},
    {Block::Text, text::Id::guideGoal},
    {Block::Heading, text::Id::guideBoardHeading},
    {Block::Text, text::Id::guideBoard},
    {Block::Heading, text::Id::guideLaunchersHeading},
    {Block::Text, text::Id::guideLaunchers},
    {Block::Item, text::Id::guideHit},
    {Block::Item, text::Id::guideMiss},
    {Block::Item, text::Id::guideBlack},
    {Block::Text, text::Id::guideRefill},
    {Block::Heading, text::Id::guideChoicesHeading},
    {Block::Text, text::Id::guideChoices},
    {Block::Item, text::Id::guideDifficulty},
    {Block::Item, text::Id::guideVariant},
    {Block::Item, text::Id::guideLevel},
    {Block::Heading, text::Id::guideTimeLimitHeading},
    {Block::Text, text::Id::guideTimeLimit},
    {Block::Heading, text::Id::guideButtonsHeading},
    {Block::Item, text::Id::guideStartButton},
    {Block::Item, text::Id::guideSoundButton},
    {Block::Item, text::Id::guideTitleButtons},
    {Block::Item, text::Id::guideDrag},
    {Block::Text, text::Id::guideSettings},
    {Block::Heading, text::Id::guideResultsHeading},
    {Block::Text, text::Id::guideResults},
    {Block::Heading, text::Id::guideKeyboardHeading},
    {Block::Text, text::Id::guideKeyboard},
    {Block::Item, text::Id::guideKeyboardArrows},
    {Block::Item, text::Id::guideKeyboardFire},
    {Block::Item, text::Id::guideKeyboardF2},
    {Block::Item, text::Id::guideKeyboardChoices},
    {Block::Item, text::Id::guideKeyboardMore},
    {Block::Item, text::Id::guideKeyboardMessages},
    {Block::Item, text::Id::guideKeyboardEscape},
    {Block::Heading, text::Id::guideTipsHeading},
    {Block::Text, text::Id::guideTips},
};

// Borrows the cairo context; makeDocument creates and destroys it. Font and colour live in that
// context and carry over from call to call, so each kind of block sets its own before drawing.
class Writer {
public:
    explicit Writer(cairo_t* cr) : cr_(cr) {}

    void block(const Block& b)
    {
        switch (b.kind) {
        case Block::Title:
            useFont(cr_, true, 30);
            cairo_set_source_rgb(cr_, 0.05, 0.35, 0.15);
            line(text::str(b.text), margin, 34);
            cairo_set_source_rgb(cr_, 0.0, 0.4, 0.2);
            // line() has already moved y_ below the title. On a fresh page y_ goes from 62 to 96,
            // the rule fills 92 to 94, and the text after it starts at 110.
            cairo_rectangle(cr_, margin, y_ - 4, pageW - 2 * margin, 2);
            cairo_fill(cr_);
            y_ += 14;
            break;
        case Block::Heading:
            // Keeps a heading off the foot of the page: past 841.89 - 62 - 80 = 699.89 it moves to
            // the next one. The 80 points cover the heading's 8 + 20 and three text lines of 15.
            if (y_ > pageH - margin - 80) newPage();
            y_ += 8;
            useFont(cr_, true, 14);
            cairo_set_source_rgb(cr_, 0.05, 0.35, 0.15);
            line(text::str(b.text), margin, 20);
            break;
        case Block::Text: paragraph(text::str(b.text), margin); break;
        case Block::Item:
            useFont(cr_, false, 11);
            cairo_set_source_rgb(cr_, 0.05, 0.35, 0.15);
            // The bullet is drawn before its text, so the break has to come here. Left to line(),
            // it would come after the bullet and part it from its words. The 15 must match the
            // line height in paragraph().
            if (y_ + 15 > pageH - margin) newPage();
            cairo_new_path(cr_); // the text left its current point behind
            // The first text line has its baseline 15 * 0.78 = 11.7 below y_, so the dot's centre
            // sits 3.5 points above it.
            cairo_arc(cr_, margin + 6, y_ + 8.2, 2.2, 0, 6.2832);
            cairo_fill(cr_);
            paragraph(text::str(b.text), margin + 16);
            break;
        }
    }

private:
    // Font and colour survive cairo_show_page, so a paragraph can break in the middle without
    // setting them again.
    void newPage()
    {
        cairo_show_page(cr_);
        y_ = margin;
    }

    void line(const std::string& text, double x, double height)
    {
        if (y_ + height > pageH - margin) newPage();
        // cairo places text by its baseline, not its top; 78 % of the line height leaves the rest
        // for descenders.
        cairo_move_to(cr_, x, y_ + height * 0.78);
        cairo_show_text(cr_, text.c_str());
        y_ += height;
    }

    // Sets a paragraph flush left, breaking lines between words.
    void paragraph(const std::string& text, double x)
    {
        useFont(cr_, false, 11);
        cairo_set_source_rgb(cr_, 0.1, 0.1, 0.1);
        // The right margin stays put while x moves the left edge: 471.28 points for plain text,
        // 455.28 for items.
        const double width = pageW - margin - x;
        std::istringstream words(text);
        std::string word, current;
        while (words >> word) {
            const std::string trial = current.empty() ? word : current + " " + word;
            cairo_text_extents_t e;
            cairo_text_extents(cr_, trial.c_str(), &e);
            // Measures the line with the new word added and sets the old line once that gets too
            // wide. A single word wider than the line is still accepted when current is empty, so
            // it stands alone and no empty line is set.
            if (e.x_advance > width && !current.empty()) {
                line(current, x, 15);
                current = word;
            } else {
                current = trial;
            }
        }
        if (!current.empty()) line(current, x, 15);
        y_ += 5;
    }

    cairo_t* cr_;
    double y_ = margin;
};

} // namespace

void makeDocument(const std::string& pdfPath)
{
    // On failure cairo returns a surface in an error state rather than null, and later calls on it
    // do nothing, so one status check at the end is enough.
    cairo_surface_t* s = cairo_pdf_surface_create(pdfPath.c_str(), pageW, pageH);
    // Fixed dates and texts, so that every build writes the same file.
    cairo_pdf_surface_set_metadata(s, CAIRO_PDF_METADATA_TITLE, text::str(text::Id::guideDocumentTitle).c_str());
    cairo_pdf_surface_set_metadata(s, CAIRO_PDF_METADATA_AUTHOR, text::str(text::Id::maker).c_str());
    cairo_pdf_surface_set_metadata(s, CAIRO_PDF_METADATA_CREATOR, text::str(text::Id::appTitle).c_str());
    cairo_pdf_surface_set_metadata(s, CAIRO_PDF_METADATA_CREATE_DATE, "2021-12-18T00:00:00Z");
    cairo_pdf_surface_set_metadata(s, CAIRO_PDF_METADATA_MOD_DATE, "2021-12-18T00:00:00Z");
    cairo_t* cr = cairo_create(s);
    // A row of balls as a small ornament beside the title.
    for (int i = 0; i < 8; ++i) drawBall(cr, i, pageW - margin - 9 - (7 - i) * 21, margin + 16, 8.5, false);
    Writer w(cr);
    for (const Block& b : guide) w.block(b);
    // newPage() puts out only the pages that filled up; the last one goes out here.
    cairo_show_page(cr);
    cairo_destroy(cr);
    // Finishing writes what is still pending, so the status is read after it and before the
    // surface is destroyed.
    cairo_surface_finish(s);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "kalotta_assetgen: cannot write %s\n", pdfPath.c_str());
        std::exit(1);
    }
    cairo_surface_destroy(s);
}

} // namespace gen
