// The contact sheet: every picture at 1:1 with its name; key-coloured pictures twice, as
// stored and as seen on what stands behind them; pointer shapes on light and dark with their
// hot spot marked.
#include "catalogue.h"

#include <algorithm>

namespace gen {
namespace {

constexpr int sheetWidth = 1500, gap = 14, labelHeight = 16;

// With a key, pixels equal to it are swapped for the backdrop; without one the picture is copied
// as stored and the backdrop goes unused.
void blit(cairo_t* cr, const Picture& p, double x, double y, std::optional<Rgb> key, Rgb backdrop)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, p.w, p.h);
    // Writing to the pixels directly needs this flush before and the mark_dirty after, or cairo
    // may go on working with contents it read earlier.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int j = 0; j < p.h; ++j) {
        // Rows are stepped by the stride in bytes, which may exceed 4 * w. Each pixel is one
        // native-endian word, 0x00RRGGBB, with the top byte unused.
        auto* row = reinterpret_cast<std::uint32_t*>(data + j * stride);
        for (int i = 0; i < p.w; ++i) {
            Rgb c = p.at(i, j);
            if (key && c == *key) c = backdrop;
            row[i] = (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
        }
    }
    cairo_surface_mark_dirty(s);
    cairo_set_source_surface(cr, s, x, y);
    cairo_paint(cr);
    // The context still holds its own reference to the surface as its source, so this gives up
    // only the one taken at creation.
    cairo_surface_destroy(s);
}

// Flattens the shape onto one solid colour first, so that blit can paint it as an ordinary opaque
// picture without a key.
void blitAlpha(cairo_t* cr, const AlphaPicture& p, double x, double y, Rgb under)
{
    Picture q(p.w, p.h);
    for (int j = 0; j < p.h; ++j)
        for (int i = 0; i < p.w; ++i) {
            const Rgba c = p.at(i, j);
            q.at(i, j) = mix(under, {c.r, c.g, c.b}, c.a / 255.0);
        }
    blit(cr, q, x, y, std::nullopt, {});
}

} // namespace

void makeSheet(const Collection& in, const std::string& pngPath)
{
    struct Placed {
        const SheetEntry* e;
        int x, y, w, h;
    };
    // Places everything before drawing anything, because the surface needs its height at creation
    // and that is known only after the last row. The entries are held by pointer and must stay put
    // until drawn.
    std::vector<Placed> placed;
    int x = gap, y = gap + 24, rowHeight = 0;
    for (const SheetEntry& e : in.sheetEntries()) {
        int w = e.stored.w, h = e.stored.h + labelHeight;
        // A hot spot of zero or more marks a pointer: two 32-pixel copies with 6 between them, 70
        // in all, so the second starts at 38.
        if (e.hotX >= 0)
            w = 32 * 2 + 6;
        else if (e.key && e.stored.w * 2 + 6 <= sheetWidth - 2 * gap)
            w = e.stored.w * 2 + 6;
        else if (e.key)
            h += e.stored.h + 6; // too wide to stand side by side: the second copy goes below
        w = std::max(w, 60);
        // The right limit is 1500 - 14 = 1486: a pointer 70 wide at x = 1420 would end at 1490 and
        // so opens a new row.
        if (x + w > sheetWidth - gap) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        placed.push_back({&e, x, y, w, h});
        x += w + gap;
        rowHeight = std::max(rowHeight, h);
    }
    // Here y is still the top of the last row, so that row's tallest entry has to be added.
    const int height = y + rowHeight + gap;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, sheetWidth, height);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.82, 0.82, 0.80);
    cairo_paint(cr);
    useFont(cr, true, 14);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_move_to(cr, gap, gap + 12);
    cairo_show_text(cr, "Kalotta assets at 1:1 - key-coloured pictures: as stored | as seen on their background");
    for (const Placed& p : placed) {
        const SheetEntry& e = *p.e;
        useFont(cr, false, 11);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        cairo_move_to(cr, p.x, p.y + 11);
        std::string label = e.name + "  " + std::to_string(e.stored.w) + "x" + std::to_string(e.stored.h);
        if (e.hotX >= 0) label = e.name + "  hot " + std::to_string(e.hotX) + "," + std::to_string(e.hotY);
        cairo_show_text(cr, label.c_str());
        const int top = p.y + labelHeight;
        if (e.hotX >= 0) {
            blitAlpha(cr, e.pointer, p.x, top, {235, 235, 235});
            blitAlpha(cr, e.pointer, p.x + 38, top, windowGreen);
            // The hot spot: one magenta pixel on each picture's edge, level with it.
            cairo_set_source_rgb(cr, 1, 0, 1);
            // For a hot spot of 16,15 the ticks sit below column 16 and left of row 15, outside
            // the 32-pixel shape; the second copy's left tick falls in the gap.
            for (int ox : {0, 38}) {
                cairo_rectangle(cr, p.x + ox + e.hotX, top + 32, 1, 3);
                cairo_rectangle(cr, p.x + ox - 3, top + e.hotY, 3, 1);
            }
            cairo_fill(cr);
            continue;
        }
        blit(cr, e.stored, p.x, top, std::nullopt, {});
        // Recovers the choice made during placement from the width: a picture 800 wide would need
        // 1606 of the 1472 available, kept its single width and so gets its second copy below.
        // Both tests must change together.
        if (e.key && p.w >= e.stored.w * 2 + 6)
            blit(cr, e.stored, p.x + e.stored.w + 6, top, e.key, e.backdrop);
        else if (e.key)
            blit(cr, e.stored, p.x, top + e.stored.h + 6, e.key, e.backdrop);
    }
    cairo_destroy(cr);
    cairo_surface_write_to_png(s, pngPath.c_str());
    cairo_surface_destroy(s);
}

} // namespace gen
