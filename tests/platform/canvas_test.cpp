// Canvas rasterisation: end points of lines, shapes inside their rectangle, fills, copies,
// keyed draws; and the text metrics of the embedded font.
#include <gtest/gtest.h>

#include <string>

#include "platform/bitmap.h"
#include "platform/canvas.h"

using namespace platform;

namespace {

constexpr Color bg = 0x00102030;
constexpr Color pen = 0x000000FF;
constexpr Color brush = 0x0000FF00;

int count(const Bitmap& b, Color c)
{
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) n += b.pixel(x, y) == c;
    return n;
}

} // namespace

TEST(Canvas, LineExcludesItsEndPoint)
{
    struct Case {
        Point from, to;
        int pixels;
    };
    const Case cases[] = {
        {{2, 5}, {12, 5}, 10},  {{12, 5}, {2, 5}, 10}, {{5, 1}, {5, 15}, 14},
        {{1, 1}, {11, 11}, 10}, {{1, 1}, {4, 15}, 14}, {{3, 3}, {3, 3}, 0},
    };
    for (const Case& c : cases) {
        Bitmap b(20, 20, bg);
        b.canvas().penColor = pen;
        b.canvas().moveTo(c.from.x, c.from.y);
        b.canvas().lineTo(c.to.x, c.to.y);
        EXPECT_EQ(b.pixel(c.to.x, c.to.y), bg) << c.to.x << "," << c.to.y;
        EXPECT_EQ(count(b, pen), c.pixels);
        if (c.pixels) {
            EXPECT_EQ(b.pixel(c.from.x, c.from.y), pen);
        }
        EXPECT_EQ(b.canvas().penPos(), c.to);
    }
    // Consecutive segments meet without a gap or a double pixel.
    Bitmap b(20, 20, bg);
    Canvas& cv = b.canvas();
    cv.penColor = pen;
    cv.moveTo(2, 2);
    cv.lineTo(10, 2);
    cv.lineTo(10, 10);
    EXPECT_EQ(b.pixel(10, 2), pen);
    EXPECT_EQ(b.pixel(10, 10), bg);
    EXPECT_EQ(count(b, pen), 16);
}

// A line drawn through a clip shows exactly the pixels of the whole line that lie inside it,
// whichever way it runs and wherever the canvas's origin lies.
TEST(Canvas, ClippedLinesAreTheWholeLinesCutToTheClip)
{
    const Rect clip{6, 4, 14, 12};
    const Point origin{3, -2};
    const std::pair<Point, Point> lines[] = {
        {{0, 8}, {19, 8}}, {{19, 8}, {0, 8}},   {{0, 6}, {5, 6}},  {{2, 6}, {11, 6}},
        {{8, 0}, {8, 19}}, {{8, 19}, {8, 0}},   {{4, 15}, {4, 3}}, {{0, 0}, {19, 19}},
        {{0, 3}, {19, 3}}, {{-5, 20}, {-5, 0}}, {{9, 7}, {4, 7}},  {{5, 13}, {5, 7}},
    };
    for (const auto& [from, to] : lines) {
        // The whole line, pixel by pixel from its start towards its end (the end not drawn).
        Bitmap whole(20, 20, bg), cut(20, 20, bg);
        const int sx = (to.x > from.x) - (to.x < from.x), sy = (to.y > from.y) - (to.y < from.y);
        for (Point p = from; !(p == to); p = {p.x + sx, p.y + sy})
            if (Rect{0, 0, 20, 20}.contains({p.x + origin.x, p.y + origin.y}))
                whole.setPixel(p.x + origin.x, p.y + origin.y, pen);
        Canvas part(cut, origin, clip);
        part.penColor = pen;
        part.moveTo(from.x, from.y);
        part.lineTo(to.x, to.y);
        EXPECT_EQ(part.penPos(), to);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                ASSERT_EQ(cut.pixel(x, y), clip.contains({x, y}) ? whole.pixel(x, y) : bg)
                    << from.x << "," << from.y << " to " << to.x << "," << to.y << " at " << x << "," << y;
    }
}

TEST(Canvas, ShapesStayInsideTheirRectangle)
{
    enum Kind { Rectangle, Round, Ellipse };
    for (Kind k : {Rectangle, Round, Ellipse}) {
        for (Size s : {Size{1, 1}, Size{2, 2}, Size{3, 7}, Size{10, 10}, Size{25, 9}, Size{31, 32}}) {
            Bitmap b(50, 50, bg);
            Canvas& c = b.canvas();
            c.penColor = pen;
            c.brushColor = brush;
            const int x1 = 5, y1 = 7, x2 = x1 + s.width, y2 = y1 + s.height;
            if (k == Rectangle)
                c.rectangle(x1, y1, x2, y2);
            else if (k == Round)
                c.roundRect(x1, y1, x2, y2, 6, 6);
            else
                c.ellipse(x1, y1, x2, y2);
            int inside = 0;
            for (int y = 0; y < 50; ++y)
                for (int x = 0; x < 50; ++x) {
                    const bool in = x >= x1 && x < x2 && y >= y1 && y < y2;
                    if (!in)
                        ASSERT_EQ(b.pixel(x, y), bg)
                            << k << " " << s.width << "x" << s.height << " at " << x << "," << y;
                    else
                        inside += b.pixel(x, y) != bg;
                }
            EXPECT_GT(inside, 0);
            // It touches all four sides of its rectangle.
            auto rowHas = [&](int y) {
                for (int x = x1; x < x2; ++x)
                    if (b.pixel(x, y) == pen) return true;
                return false;
            };
            auto colHas = [&](int x) {
                for (int y = y1; y < y2; ++y)
                    if (b.pixel(x, y) == pen) return true;
                return false;
            };
            EXPECT_TRUE(rowHas(y1) && rowHas(y2 - 1) && colHas(x1) && colHas(x2 - 1)) << k << " " << s.width;
        }
    }
}

TEST(Canvas, OutlineInPenInsideInBrushOrNothing)
{
    Bitmap b(40, 40, bg);
    Canvas& c = b.canvas();
    c.penColor = pen;
    c.brushColor = brush;
    c.rectangle(2, 2, 12, 12);
    EXPECT_EQ(b.pixel(2, 2), pen);
    EXPECT_EQ(b.pixel(11, 11), pen);
    EXPECT_EQ(b.pixel(6, 6), brush);
    EXPECT_EQ(count(b, pen), 36);

    c.ellipse(20, 20, 40, 40);
    EXPECT_EQ(b.pixel(30, 30), brush);
    EXPECT_EQ(b.pixel(30, 20), pen); // top middle
    EXPECT_EQ(b.pixel(20, 20), bg);  // corner stays outside

    c.brushStyle = BrushStyle::Clear;
    c.roundRect(14, 2, 30, 12, 4, 4);
    EXPECT_EQ(b.pixel(20, 6), bg);
    EXPECT_EQ(b.pixel(20, 2), pen);
    EXPECT_EQ(b.pixel(14, 2), bg); // rounded corner
    c.fillRect({0, 0, 5, 5});      // nothing with a clear brush
    EXPECT_EQ(b.pixel(0, 0), bg);
}

TEST(Canvas, ClipAndOriginOfAControlCanvas)
{
    Bitmap target(30, 30, bg);
    Canvas c(target, {10, 10}, Rect{10, 10, 20, 20});
    c.brushColor = brush;
    c.fillRect({-5, -5, 50, 50});
    EXPECT_EQ(count(target, brush), 100);
    EXPECT_EQ(target.pixel(9, 10), bg);
    EXPECT_EQ(target.pixel(10, 10), brush);
    c.setPixel(-1, 0, pen);
    EXPECT_EQ(target.pixel(9, 10), bg);
    EXPECT_EQ(c.pixel(0, 0), brush);
}

TEST(Canvas, KeyTransparencyAndCopies)
{
    Bitmap sprite(4, 3, clWhite);
    sprite.setPixel(1, 1, pen);
    sprite.setPixel(0, 0, brush);
    Bitmap b(10, 10, bg);

    b.canvas().draw(2, 2, sprite); // opaque: the white comes along
    EXPECT_EQ(b.pixel(3, 2), clWhite);
    EXPECT_EQ(b.pixel(3, 3), pen);

    b.fill(bg);
    sprite.setTransparent(true); // key: bottom-left pixel (white)
    b.canvas().draw(2, 2, sprite);
    EXPECT_EQ(b.pixel(3, 2), bg);
    EXPECT_EQ(b.pixel(3, 3), pen);
    EXPECT_EQ(b.pixel(2, 2), brush);

    sprite.setPixel(0, 2, brush); // the key follows the bottom-left pixel...
    b.fill(bg);
    b.canvas().draw(0, 0, sprite);
    EXPECT_EQ(b.pixel(0, 0), bg);
    EXPECT_EQ(b.pixel(1, 0), clWhite);
    sprite.setTransparentColor(clWhite); // ...unless it was fixed
    b.fill(bg);
    b.canvas().draw(0, 0, sprite);
    EXPECT_EQ(b.pixel(0, 0), brush);
    EXPECT_EQ(b.pixel(1, 0), bg);

    // Stretched copy: each source pixel becomes a 2 x 2 block.
    Bitmap src(2, 2, bg);
    src.setPixel(1, 0, pen);
    Bitmap d(4, 4, clBlack);
    d.canvas().copyRect({0, 0, 4, 4}, src, {0, 0, 2, 2});
    EXPECT_EQ(d.pixel(2, 0), pen);
    EXPECT_EQ(d.pixel(3, 1), pen);
    EXPECT_EQ(d.pixel(1, 1), bg);
    EXPECT_EQ(d.pixel(2, 2), bg);
}

TEST(Bitmap, SizeRowsAndPixels)
{
    Bitmap b;
    b.canvas().brushColor = clWhite;
    b.setSize(3, 2);
    EXPECT_EQ(b.pixel(2, 1), clWhite);
    b.setPixel(0, 0, 0x00332211);
    const std::uint8_t* row = std::as_const(b).scanLine(0);
    EXPECT_EQ(row[0], 0x33); // blue, green, red
    EXPECT_EQ(row[1], 0x22);
    EXPECT_EQ(row[2], 0x11);
    EXPECT_EQ(b.pixel(-1, 0), clBlack);
    b.setPixel(5, 5, pen); // ignored
    b.canvas().brushColor = pen;
    b.setSize(4, 2);
    EXPECT_EQ(b.pixel(0, 0), 0x00332211u);
    EXPECT_EQ(b.pixel(3, 0), pen);
    // Narrower and taller at once: what stays is kept, the new rows take the brush colour.
    b.canvas().brushColor = brush;
    b.setSize(2, 4);
    EXPECT_EQ(b.pixel(0, 0), 0x00332211u);
    EXPECT_EQ(b.pixel(1, 1), clWhite);
    EXPECT_EQ(b.pixel(0, 2), brush);
    EXPECT_EQ(b.pixel(1, 3), brush);
    const auto g = b.generation();
    b.scanLine(1)[0] = 0;
    EXPECT_NE(b.generation(), g);
}

TEST(Text, WidthsAndHeightsOfTheEmbeddedFont)
{
    // Liberation Sans Bold at 27 px, as measured with SDL2_ttf for the same font.
    struct Case {
        const char* text;
        int width;
    };
    const Font bold27{"Arial", 27, true, clBlack};
    for (const Case& c : {Case{"Punkte:", 100}, Case{"Level:", 79}, Case{"Schwierig:", 139}, Case{"Variante:", 115}}) {
        const Size s = textExtent(bold27, c.text);
        EXPECT_EQ(s.width, c.width) << c.text;
        EXPECT_EQ(s.height, 31) << c.text;
    }
    EXPECT_EQ(textExtent(bold27, "").width, 0);
    EXPECT_EQ(textExtent(bold27, "").height, 31);
    // Any name is Liberation Sans; a carriage return breaks the line.
    EXPECT_EQ(textExtent({"Courier", 27, true, clBlack}, "Level:"), textExtent(bold27, "Level:"));
    const Size two = textExtent(bold27, "Punkte:\rLevel:");
    EXPECT_EQ(two.width, 100);
    EXPECT_EQ(two.height, 62);
    // Regular is narrower than bold; UTF-8 umlauts are single glyphs.
    EXPECT_LT(textExtent({"Arial", 27, false, clBlack}, "Punkte:").width, 100);
    EXPECT_EQ(textExtent({"Arial", 16, true, clBlack}, "Interne Lautstärke").width, 138);
}

TEST(Text, DrawnInTheFontColourInsideItsBox)
{
    Bitmap b(120, 40, clWhite);
    Canvas& c = b.canvas();
    c.font = {"Arial", 27, true, 0x000000FF};
    c.brushStyle = BrushStyle::Clear;
    c.textOut(5, 3, "Level:");
    int full = 0, outside = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            const Color p = b.pixel(x, y);
            const bool in = x >= 5 && x < 5 + 79 && y >= 3 && y < 3 + 31;
            if (!in && p != clWhite) ++outside;
            if (p == 0x000000FFu) ++full;
        }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(full, 100); // solid stems in the font colour
    // A solid brush fills the text box first.
    c.brushStyle = BrushStyle::Solid;
    c.brushColor = brush;
    c.textOut(0, 0, "L");
    EXPECT_EQ(b.pixel(textExtent(c.font, "L").width - 1, 0), brush);
}

TEST(Canvas, KeyedDrawOfLongRowsMatchesPixelByPixel)
{
    // Long stretches of key colour are skipped in blocks; mixed rows must come out exact.
    Bitmap sprite(37, 5, clWhite);
    unsigned seed = 7;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 37; ++x) {
            seed = seed * 1103515245u + 12345u;
            if ((seed >> 16) % 3 == 0 || (y == 2 && x > 20)) continue;
            sprite.setPixel(x, y, (seed >> 8) & 0x00FFFFFE); // never white
        }
    sprite.setPixel(0, 4, clWhite);
    sprite.setTransparent(true);
    Bitmap b(50, 10, bg);
    b.canvas().draw(3, 2, sprite);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 37; ++x) {
            const Color s = sprite.pixel(x, y);
            ASSERT_EQ(b.pixel(3 + x, 2 + y), s == clWhite ? bg : s) << x << "," << y;
        }
}

TEST(Bitmap, GreyTintFollowsTheFormulaOnEveryPixel)
{
    Bitmap b(45, 3, clBlack); // wider than one block of sixteen, with a tail
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 45; ++x)
            b.setPixel(x, y, (static_cast<Color>(x) * 2654435761u + static_cast<Color>(y) * 40503u) & 0x00FFFFFF);
    const Bitmap before = b;
    const Color tint = 0x00A8A0FF;
    greyTint(b, tint);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 45; ++x) {
            const Color p = before.pixel(x, y);
            const unsigned u = (77u * redOf(p) + 151u * greenOf(p) + 28u * blueOf(p)) >> 8;
            const Color want = rgb(std::uint8_t((redOf(tint) * u) >> 8), std::uint8_t((greenOf(tint) * u) >> 8),
                                   std::uint8_t((blueOf(tint) * u) >> 8));
            ASSERT_EQ(b.pixel(x, y), want) << x << "," << y;
        }
}
