// The info document KT_INFO.pdf: a three-page German guide to the game, set with Pango on cairo's
// PDF surface, tagged for screen readers.
#include "catalogue.h"

#include <cairo-pdf.h>
#include <fontconfig/fontconfig.h>
#include <hyphen.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "text/texts.h"

namespace gen {
namespace {

constexpr double pageW = 595.28, pageH = 841.89, margin = 62;
// The pages the guide fills (A4); the document's test holds the PDF to this number.
constexpr int guidePages = 3;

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

// The fonts of the game's texts, the only ones this layout sees (never the system's), through
// a font configuration of their own.
PangoFontMap* guideFonts(std::string& family)
{
    FcConfig* config = FcConfigCreate();
    for (const char* file : {KALOTTA_FONT_REGULAR, KALOTTA_FONT_BOLD})
        if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file))) {
            std::fprintf(stderr, "kalotta_assetgen: cannot load font %s\n", file);
            std::exit(1);
        }
    FcFontSet* set = FcConfigGetFonts(config, FcSetApplication);
    FcChar8* name = nullptr;
    if (!set || set->nfont == 0 || FcPatternGetString(set->fonts[0], FC_FAMILY, 0, &name) != FcResultMatch) {
        std::fprintf(stderr, "kalotta_assetgen: the fonts name no family\n");
        std::exit(1);
    }
    family = reinterpret_cast<const char*>(name);
    PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
    FcConfigDestroy(config); // the font map keeps its own reference
    return map;
}

// Soft hyphens (U+00AD) where the German patterns allow a break in a word of six letters or more,
// at least three letters from either end; Pango shows a hyphen where it breaks a line there, and
// nothing elsewhere. Names in capitals and paths stay as they are.
class Hyphenator {
public:
    Hyphenator() : dict_(hnj_hyphen_load(KALOTTA_HYPHEN_DICT))
    {
        if (!dict_) {
            std::fprintf(stderr, "kalotta_assetgen: cannot load the hyphenation patterns %s\n", KALOTTA_HYPHEN_DICT);
            std::exit(1);
        }
    }
    ~Hyphenator() { hnj_hyphen_free(dict_); }
    Hyphenator(const Hyphenator&) = delete;
    Hyphenator& operator=(const Hyphenator&) = delete;

    std::string apply(const std::string& text) const
    {
        std::string out;
        std::size_t start = 0;
        while (start <= text.size()) {
            const std::size_t end = std::min(text.find(' ', start), text.size());
            const std::string run = text.substr(start, end - start);
            out += run.find('/') == std::string::npos ? words(run) : run;
            if (end < text.size()) out += ' ';
            start = end + 1;
        }
        return out;
    }

private:
    // The run with each word (a stretch of letters) hyphenated.
    std::string words(const std::string& run) const
    {
        std::string out;
        const char* p = run.c_str();
        while (*p) {
            const char* q = p;
            while (*q && g_unichar_isalpha(g_utf8_get_char(q))) q = g_utf8_next_char(q);
            if (q == p) {
                const char* next = g_utf8_next_char(p);
                out.append(p, next);
                p = next;
                continue;
            }
            out += word(std::string(p, q));
            p = q;
        }
        return out;
    }

    std::string word(const std::string& w) const
    {
        const auto letters = static_cast<int>(g_utf8_strlen(w.c_str(), -1));
        gchar* lower = g_utf8_strdown(w.c_str(), -1);
        gchar* upper = g_utf8_strup(w.c_str(), -1);
        const bool capitals = w == upper; // "XDG", "HOME"
        g_free(upper);
        // The patterns are Latin-1.
        gsize size = 0;
        gchar* latin = g_convert(lower, -1, "ISO-8859-1", "UTF-8", nullptr, &size, nullptr);
        g_free(lower);
        if (letters < 6 || capitals || !latin || static_cast<int>(size) != letters) {
            g_free(latin);
            return w;
        }
        std::string hyphens(size + 5, '\0');
        char** rep = nullptr;
        int* pos = nullptr;
        int* cut = nullptr;
        hnj_hyphen_hyphenate3(dict_, latin, letters, hyphens.data(), nullptr, &rep, &pos, &cut, 3, 3, 3, 3);
        g_free(latin);
        std::string out;
        const char* c = w.c_str();
        for (int i = 0; i < letters; ++i) {
            const char* next = g_utf8_next_char(c);
            out.append(c, next);
            c = next;
            // Only plain breaks: a changed spelling at the break (rep) is left out.
            if (i + 1 < letters && (hyphens[std::size_t(i)] & 1) && !(rep && rep[i])) out += "\u00AD";
        }
        if (rep) {
            for (int i = 0; i < letters; ++i) free(rep[i]);
            free(rep);
            free(pos);
            free(cut);
        }
        return out;
    }

    HyphenDict* dict_;
};

// A path ("~/.config/kalotta/ktmrk") is named whole: no line break inside it, where Pango's
// rules would allow one after each slash. Breaks elsewhere follow those rules.
PangoAttrList* wholePaths(const std::string& text)
{
    PangoAttrList* list = pango_attr_list_new();
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        if (text.substr(start, end - start).find('/') != std::string::npos) {
            PangoAttribute* a = pango_attr_allow_breaks_new(FALSE);
            a->start_index = static_cast<guint>(start);
            a->end_index = static_cast<guint>(end);
            pango_attr_list_insert(list, a);
        }
        start = end + 1;
    }
    return list;
}

// Sets the blocks with Pango (kerning, justified paragraphs, hyphens where a word breaks) line by
// line, so that a page ends between two lines, and tags them (headings, paragraphs, lists) for
// screen readers.
class Writer {
public:
    explicit Writer(cairo_t* cr) : cr_(cr), map_(guideFonts(family_))
    {
        context_ = pango_font_map_create_context(map_);
        pango_cairo_update_context(cr_, context_);
        pango_cairo_context_set_resolution(context_, 72); // sizes in points, as the page's units
        cairo_font_options_t* o = cairo_font_options_create();
        cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(context_, o);
        cairo_font_options_destroy(o);
        pango_context_set_language(context_, pango_language_from_string("de-DE"));
    }
    ~Writer()
    {
        endList();
        g_object_unref(context_);
        g_object_unref(map_);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void block(const Block& b)
    {
        if (b.kind != Block::Item) endList();
        switch (b.kind) {
        case Block::Title:
            cairo_tag_begin(cr_, "H1", nullptr);
            cairo_set_source_rgb(cr_, 0.05, 0.35, 0.15);
            set(text::str(b.text), margin, true, 30, 34, false);
            cairo_tag_end(cr_, "H1");
            cairo_set_source_rgb(cr_, 0.0, 0.4, 0.2);
            cairo_rectangle(cr_, margin, y_ - 4, pageW - 2 * margin, 2);
            cairo_fill(cr_);
            y_ += 14;
            break;
        case Block::Heading:
            // A heading stays with the start of what follows it.
            if (y_ > pageH - margin - 80) newPage();
            y_ += 8;
            cairo_tag_begin(cr_, "H2", nullptr);
            cairo_set_source_rgb(cr_, 0.05, 0.35, 0.15);
            set(text::str(b.text), margin, true, 14, 20, false);
            cairo_tag_end(cr_, "H2");
            break;
        case Block::Text:
            cairo_tag_begin(cr_, "P", nullptr);
            paragraph(text::str(b.text), margin, false);
            cairo_tag_end(cr_, "P");
            break;
        case Block::Item:
            if (!inList_) cairo_tag_begin(cr_, "L", nullptr);
            inList_ = true;
            cairo_tag_begin(cr_, "LI", nullptr);
            cairo_tag_begin(cr_, "LBody", nullptr);
            paragraph(text::str(b.text), margin + 16, true);
            cairo_tag_end(cr_, "LBody");
            cairo_tag_end(cr_, "LI");
            break;
        }
    }

    int pages() const { return page_; }

private:
    void endList()
    {
        if (inList_) cairo_tag_end(cr_, "L");
        inList_ = false;
    }

    void newPage()
    {
        cairo_show_page(cr_);
        y_ = margin;
        ++page_;
    }

    void paragraph(const std::string& text, double x, bool bullet)
    {
        cairo_set_source_rgb(cr_, 0.1, 0.1, 0.1);
        set(text, x, false, 11, 15, true, bullet);
        y_ += 5;
    }

    // Sets `text` from x to the right margin, each line `lineHeight` high, justified when asked
    // (the last line of a paragraph stays flush left); a bullet before the first line when asked.
    void set(const std::string& text, double x, bool bold, double size, double lineHeight, bool justify,
             bool bullet = false)
    {
        PangoLayout* layout = pango_layout_new(context_);
        PangoFontDescription* font = pango_font_description_new();
        pango_font_description_set_family(font, family_.c_str());
        pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_size(font, static_cast<gint>(size * PANGO_SCALE));
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
        pango_layout_set_width(layout, static_cast<int>((pageW - margin - x) * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
        pango_layout_set_justify(layout, justify);
        const std::string hyphenated = hyphenator_.apply(text);
        pango_layout_set_text(layout, hyphenated.c_str(), -1);
        PangoAttrList* attributes = wholePaths(hyphenated);
        pango_layout_set_attributes(layout, attributes); // which keeps a reference
        pango_attr_list_unref(attributes);
        PangoLayoutIter* it = pango_layout_get_iter(layout);
        bool first = true;
        do {
            if (y_ + lineHeight > pageH - margin) newPage();
            const double baseline = y_ + lineHeight * 0.78;
            if (first && bullet) {
                cairo_save(cr_);
                cairo_set_source_rgb(cr_, 0.05, 0.35, 0.15);
                cairo_new_path(cr_);
                cairo_arc(cr_, margin + 6, y_ + 8.2, 2.2, 0, 6.2832);
                cairo_fill(cr_);
                cairo_restore(cr_);
            }
            first = false;
            cairo_move_to(cr_, x, baseline);
            pango_cairo_show_layout_line(cr_, pango_layout_iter_get_line_readonly(it));
            y_ += lineHeight;
        } while (pango_layout_iter_next_line(it));
        pango_layout_iter_free(it);
        g_object_unref(layout);
    }

    cairo_t* cr_;
    Hyphenator hyphenator_;
    std::string family_;
    PangoFontMap* map_;
    PangoContext* context_ = nullptr;
    double y_ = margin;
    int page_ = 1;
    bool inList_ = false;
};

} // namespace

void makeDocument(const std::string& pdfPath)
{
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
    int pages = 0;
    {
        Writer w(cr);
        cairo_tag_begin(cr, "Document", nullptr);
        for (const Block& b : guide) w.block(b);
        pages = w.pages();
    }
    cairo_tag_end(cr, "Document");
    cairo_show_page(cr);
    cairo_destroy(cr);
    cairo_surface_finish(s);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "kalotta_assetgen: cannot write %s\n", pdfPath.c_str());
        std::exit(1);
    }
    cairo_surface_destroy(s);
    if (pages != guidePages)
        std::fprintf(stderr, "kalotta_assetgen: the info document has %d pages, not %d: say so in document.cpp\n",
                     pages, guidePages);
}

} // namespace gen
