// Text measuring and drawing with Liberation Sans, embedded (or the system's files with
// KALOTTA_SYSTEM_FONTS). Widths follow what SDL2_ttf
// reports for the same font: hinted advances, kerning kept in fractions and floored at the
// end, and the box united with the glyphs' ink; glyphs are anti-aliased and blended.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/bitmap.h"
#include "platform/text_engine.h"

namespace platform {
namespace {

// One character rendered at one size, kept for reuse. `coverage` is packed as `width * rows` bytes
// without row padding, 0 for no ink up to 255 for full. A character that could not be loaded or
// rendered keeps advance 0 and an empty ink box, so it takes no room and draws nothing.
struct Glyph {
    FT_UInt index = 0;
    int left = 0, top = 0, width = 0, rows = 0; // ink box relative to pen and baseline
    long advance = 0;                           // 26.6, hinted
    std::vector<std::uint8_t> coverage;
};

struct SizedFace {
    // Closed by Engine's destructor; this struct does not release it.
    FT_Face face = nullptr;
    bool kerning = false;
    int ascent = 0;     // pixels from the top of the line to the baseline
    int lineHeight = 0; // ascender - descender, rounded up
    // Entries are never erased, and an unordered_map keeps its elements in place when it grows, so
    // the pointers that layout puts into Placed stay valid while later characters are added.
    std::unordered_map<std::uint32_t, Glyph> glyphs;

    const Glyph& glyph(std::uint32_t cp)
    {
        auto it = glyphs.find(cp);
        if (it != glyphs.end()) return it->second;
        Glyph g;
        g.index = FT_Get_Char_Index(face, cp);
        if (FT_Load_Glyph(face, g.index, FT_LOAD_DEFAULT) == 0 &&
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_GlyphSlot s = face->glyph;
            g.advance = s->advance.x;
            g.left = s->bitmap_left;
            g.top = s->bitmap_top;
            g.width = int(s->bitmap.width);
            g.rows = int(s->bitmap.rows);
            g.coverage.resize(std::size_t(g.width) * std::size_t(g.rows));
            for (int y = 0; y < g.rows; ++y) {
                // `pitch` is the distance between source rows in bytes and can exceed the bytes in
                // use, hence the copy row by row.
                const unsigned char* src = s->bitmap.buffer + std::ptrdiff_t(y) * s->bitmap.pitch;
                if (s->bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
                    // One bit per pixel, highest bit first: x = 10 is read from byte 1 after a
                    // shift by 5.
                    for (int x = 0; x < g.width; ++x)
                        g.coverage[std::size_t(y * g.width + x)] = (src[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0;
                } else {
                    std::memcpy(&g.coverage[std::size_t(y * g.width)], src, std::size_t(g.width));
                }
            }
        }
        // A failed glyph is stored as well, so it is not tried again. The pixels had to be copied,
        // since the face's slot is overwritten by its next load.
        return glyphs.emplace(cp, std::move(g)).first->second;
    }
};

class Engine {
public:
    Engine()
    {
        if (FT_Init_FreeType(&lib_) != 0) throw std::runtime_error("text: FreeType did not start");
    }
    ~Engine()
    {
        // Faces go before the library, which would otherwise have freed them already.
        for (auto& [key, f] : faces_) FT_Done_Face(f->face);
        FT_Done_FreeType(lib_);
    }

    SizedFace& face(bool bold, int height)
    {
        height = std::clamp(height < 0 ? -height : height, 1, 1000);
        const auto key = std::make_pair(bold, height);
        auto it = faces_.find(key);
        if (it != faces_.end()) return *it->second;
        auto f = std::make_unique<SizedFace>();
#ifdef KALOTTA_SYSTEM_FONT_REGULAR
        // The system's font files, as the build found them (a distribution's choice).
        const char* path = bold ? KALOTTA_SYSTEM_FONT_BOLD : KALOTTA_SYSTEM_FONT_REGULAR;
        if (FT_New_Face(lib_, path, 0, &f->face) != 0)
            throw std::runtime_error(std::string("text: the font file ") + path + " cannot be opened");
        const std::span<const std::uint8_t> bytes;
#else
        const Resource* file = fontFile(bold);
        // Unpacked once and kept: the faces read their glyphs from these bytes for the whole run.
        const std::span<const std::uint8_t> bytes = file ? resourceBytes(*file) : std::span<const std::uint8_t>{};
        if (bytes.empty() || FT_New_Memory_Face(lib_, bytes.data(), FT_Long(bytes.size()), 0, &f->face) != 0)
            throw std::runtime_error("text: the embedded font cannot be opened");
#endif
        FT_Set_Pixel_Sizes(f->face, 0, FT_UInt(height));
        const FT_Fixed scale = f->face->size->metrics.y_scale;
        f->ascent = int((FT_MulFix(f->face->ascender, scale) + 63) >> 6);
        f->lineHeight = int((FT_MulFix(f->face->ascender - f->face->descender, scale) + 63) >> 6);
        f->kerning = FT_HAS_KERNING(f->face);
        // Opening a face reads through most of the file; later the face reads only what a
        // glyph needs, so the pages read while opening need not stay (where the bytes are the
        // executable's own; an unpacked copy is the program's memory and stays).
        if (!bytes.empty()) releaseResourceMemory(bytes);
        return *faces_.emplace(key, std::move(f)).first->second;
    }

private:
#ifndef KALOTTA_SYSTEM_FONT_REGULAR
    static const Resource* fontFile(bool bold)
    {
        const std::string_view want = bold ? "LiberationSans-Bold" : "LiberationSans-Regular";
        for (const Resource& r : fontResources())
            if (r.type == ResourceType::Font && r.name == want) return &r;
        return nullptr;
    }
#endif
    FT_Library lib_ = nullptr;
    std::map<std::pair<bool, int>, std::unique_ptr<SizedFace>> faces_;
};

Engine& engine()
{
    static Engine e;
    return e;
}

// Decodes UTF-8; a malformed byte stands for itself (Latin-1), so nothing is lost silently.
std::vector<std::uint32_t> decode(std::string_view s)
{
    std::vector<std::uint32_t> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // Number of continuation bytes the lead byte announces, -1 if it cannot lead. C3 A9 gives
        // 1 and decodes to (3 << 6) | 0x29 = 0xE9.
        int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (n < 0 || (n > 0 && i + std::size_t(n) >= s.size())) {
            out.push_back(c);
            ++i;
            continue;
        }
        std::uint32_t cp = n == 0 ? c : n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k <= n; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + std::size_t(k)]);
            if ((d & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Only the lead byte is consumed, so the bytes after it are decoded afresh: E2 82 41
        // yields E2, 82 and 41.
        if (!ok) {
            out.push_back(c);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += std::size_t(n) + 1;
    }
    return out;
}

// The lines of a caption: a carriage return (or a line feed, or both) breaks it.
std::vector<std::string_view> splitLines(std::string_view s)
{
    // The views point into `s`. An empty text gives one empty line, and a break at the end adds
    // one.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' || s[i] == '\n') {
            lines.push_back(s.substr(start, i - start));
            if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    lines.push_back(s.substr(start));
    return lines;
}

struct Placed {
    const Glyph* glyph;
    int x, y; // top-left of the ink relative to the line box
};

struct Line {
    std::vector<Placed> glyphs;
    int width = 0, height = 0;
};

// Places one line's glyphs from a pen at 0, then shifts them so that the box starts at 0, 0. The
// box begins at the full line height, so an empty line still has its height.
Line layout(SizedFace& f, std::string_view s)
{
    Line line;
    long pen = 0; // 26.6
    FT_UInt prev = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = f.lineHeight;
    std::vector<Placed> raw;
    for (std::uint32_t cp : decode(s)) {
        const Glyph& g = f.glyph(cp);
        // Index 0 means the start of the line or a character the font lacks; neither is kerned.
        if (prev != 0 && f.kerning) {
            FT_Vector k{0, 0};
            // Unfitted kerning keeps the 1/64 fractions: an advance of 640 and a kern of -47 put
            // the pen at 593, which is pixel 9.
            if (FT_Get_Kerning(f.face, prev, g.index, FT_KERNING_UNFITTED, &k) == 0) pen += k.x;
        }
        const int x = int(pen >> 6) + g.left;
        const int y = f.ascent - g.top;
        if (g.width > 0 && g.rows > 0) {
            minX = std::min(minX, x);
            maxX = std::max(maxX, x + g.width);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y + g.rows);
        }
        raw.push_back({&g, x, y});
        pen += g.advance;
        prev = g.index;
    }
    // Counts trailing blanks, which move the pen but have no ink.
    maxX = std::max(maxX, int(pen >> 6));
    // Ink starting at -1 moves the whole line right by one and widens it by one, so nothing sticks
    // out on the left.
    for (Placed& p : raw) {
        p.x -= minX;
        p.y -= minY;
    }
    line.glyphs = std::move(raw);
    line.width = maxX - minX;
    line.height = maxY - minY;
    return line;
}

} // namespace

// Widest line by the sum of the heights, from the same splitting and layout as text::draw, so the
// measured box matches what is drawn.
Size textExtent(const Font& font, std::string_view utf8)
{
    SizedFace& f = engine().face(font.bold, font.height);
    Size total{0, 0};
    for (std::string_view s : splitLines(utf8)) {
        const Line l = layout(f, s);
        total.width = std::max(total.width, l.width);
        total.height += l.height;
    }
    return total;
}

namespace text {

void draw(Bitmap& target, const Rect& clipIn, int x, int y, const Font& font, std::string_view utf8)
{
    // Limiting the clip to the bitmap keeps the pixel loops below inside its rows; a glyph wholly
    // outside gives an empty range.
    const Rect clip = clipIn.intersect({0, 0, target.width(), target.height()});
    if (clip.empty()) return;
    SizedFace& f = engine().face(font.bold, font.height);
    const int cr = redOf(font.color), cg = greenOf(font.color), cb = blueOf(font.color);
    const Bitmap& read = target;
    int top = y;
    for (std::string_view s : splitLines(utf8)) {
        const Line l = layout(f, s);
        for (const Placed& p : l.glyphs) {
            const Glyph& g = *p.glyph;
            const int gx = x + p.x, gy = top + p.y;
            const int x0 = std::max(gx, clip.left), x1 = std::min(gx + g.width, clip.right);
            const int y0 = std::max(gy, clip.top), y1 = std::min(gy + g.rows, clip.bottom);
            for (int py = y0; py < y1; ++py) {
                std::uint8_t* row = const_cast<std::uint8_t*>(read.scanLine(py));
                const std::uint8_t* cov = &g.coverage[std::size_t((py - gy) * g.width)];
                for (int px = x0; px < x1; ++px) {
                    const int a = cov[px - gx];
                    if (a == 0) continue;
                    // Three bytes per pixel, in the order blue, green, red.
                    std::uint8_t* d = row + px * 3;
                    if (a == 255) {
                        d[0] = std::uint8_t(cb);
                        d[1] = std::uint8_t(cg);
                        d[2] = std::uint8_t(cr);
                    } else {
                        // Adding 127 rounds to nearest: 200 under colour 0 at coverage 128 gives
                        // 25527 / 255 = 100, where plain division would give 99.
                        d[0] = std::uint8_t((d[0] * (255 - a) + cb * a + 127) / 255);
                        d[1] = std::uint8_t((d[1] * (255 - a) + cg * a + 127) / 255);
                        d[2] = std::uint8_t((d[2] * (255 - a) + cr * a + 127) / 255);
                    }
                }
            }
        }
        // The line's own height, not the font's: ink beyond the line box pushes the next line
        // down, as textExtent counts it.
        top += l.height;
    }
}

} // namespace text
} // namespace platform
