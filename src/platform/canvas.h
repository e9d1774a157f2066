// Drawing into a bitmap, or into a form's back buffer for a control that paints itself.
// Shapes follow the usual desktop rules: a line excludes its end point; rectangles, rounded
// rectangles and ellipses stay inside their rectangle, right and bottom edge excluded.
#pragma once

#include <string>
#include <string_view>

#include "platform/color.h"
#include "platform/geometry.h"

namespace platform {

class Bitmap;

enum class BrushStyle { Solid, Clear };

struct Font {
    std::string name = "Arial"; // "Arial" is Liberation Sans, embedded
    int height = 12;            // character height in pixels (the em size)
    bool bold = false;
    Color color = clBlack;
    friend bool operator==(const Font&, const Font&) = default;
};

// Text measuring and drawing share one embedded font engine; this gives exact, repeatable
// widths on every machine. Captions are UTF-8; a carriage return breaks the line.
Size textExtent(const Font& font, std::string_view utf8);

class Canvas {
public:
    // Draws into `target`; `origin` is where (0, 0) of this canvas lies in the target, and
    // nothing outside `clip` (target coordinates) is touched.
    explicit Canvas(Bitmap& target);
    Canvas(Bitmap& target, Point origin, Rect clip);

    Color penColor = clBlack;
    Color brushColor = clWhite;
    BrushStyle brushStyle = BrushStyle::Solid;
    Font font;

    void moveTo(int x, int y);
    void lineTo(int x, int y); // from the pen position, end point excluded
    Point penPos() const { return pen_; }

    // Outline in the pen colour, inside in the brush (none when the brush is Clear).
    void rectangle(int x1, int y1, int x2, int y2);
    void roundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight);
    void ellipse(int x1, int y1, int x2, int y2);
    void fillRect(const Rect& r); // brush colour, no outline

    // Copies src's srcRect into dest (stretched when the sizes differ).
    void copyRect(const Rect& dest, const Bitmap& src, const Rect& srcRect);
    // Draws src with its top-left at (x, y); with src.transparent() its key colour is skipped.
    void draw(int x, int y, const Bitmap& src);
    void stretchDraw(const Rect& dest, const Bitmap& src);

    // Text with its top-left corner at (x, y) in the font colour; with a Solid brush the
    // text's box is filled with the brush colour first.
    void textOut(int x, int y, std::string_view utf8);
    int textWidth(std::string_view utf8) const;
    int textHeight(std::string_view utf8) const;

    Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color c);

    // Where this canvas draws: its bitmap, the target position of its (0, 0), and the part
    // of the target it may touch (target coordinates).
    Bitmap& target() const { return *target_; }
    Point origin() const { return origin_; }
    Rect clipRect() const;

private:
    void drawBitmap(const Rect& dest, const Bitmap& src, const Rect& srcRect, bool keyed);
    void shape(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight);

    Bitmap* target_;
    Point origin_;
    Rect clip_;
    bool wholeTarget_;
    Point pen_;
};

} // namespace platform
