// The five pointer shapes: hand, arrow, move cross, egg timer and the "not now" sign.
#include "catalogue.h"

#include <cmath>

namespace gen {
namespace {

constexpr double pi = 3.14159265358979323846;

// The pixel under the hot spot is part of the shape, so a click lands where it points.
void solidTip(AlphaPicture& p, int x, int y)
{
    p.px[std::size_t(y) * std::size_t(p.w) + std::size_t(x)] = {0, 0, 0, 255};
}

void outlineAndFill(cairo_t* cr, double fr, double fg, double fb, double line = 1.4)
{
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, line * 2);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, fr, fg, fb);
    cairo_fill(cr);
}

// A hand whose index finger points up and to the left, its tip on pixel (0, 0).
AlphaPicture finger()
{
    Canvas c(32, 32);
    cairo_t* cr = c.cr();
    cairo_translate(cr, 1.6, 1.6);
    cairo_rotate(cr, -0.52);
    // Drawn pointing straight up from the origin.
    cairo_new_path(cr);
    cairo_move_to(cr, -2.6, 2.6);
    cairo_arc(cr, 0, 2.6, 2.6, pi, 2 * pi); // fingertip
    cairo_line_to(cr, 2.6, 11);
    cairo_arc(cr, 4.9, 12.2, 2.3, pi, 2 * pi);  // middle finger knuckle
    cairo_arc(cr, 9.2, 13.4, 2.3, pi, 2 * pi);  // ring finger
    cairo_arc(cr, 13.3, 15.0, 2.2, pi, 2 * pi); // little finger
    cairo_line_to(cr, 15.5, 20);
    cairo_curve_to(cr, 15.5, 25, 12, 28, 7, 28);
    cairo_line_to(cr, 2, 28);
    cairo_curve_to(cr, -1, 28, -3, 25, -4.5, 22);
    cairo_line_to(cr, -9, 15.5); // thumb
    cairo_curve_to(cr, -10.5, 13, -7.5, 11.5, -6, 13.5);
    cairo_line_to(cr, -2.6, 17);
    cairo_close_path(cr);
    outlineAndFill(cr, 1, 1, 1, 0.9);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.8);
    cairo_set_line_width(cr, 0.9);
    for (double x : {2.6, 7.2, 11.3}) {
        cairo_move_to(cr, x, 13.5);
        cairo_line_to(cr, x, 17.5);
    }
    cairo_stroke(cr);
    return c.alpha();
}

AlphaPicture arrow()
{
    Canvas c(32, 32);
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 1, 1);
    cairo_line_to(cr, 1, 20);
    cairo_line_to(cr, 5.5, 15.8);
    cairo_line_to(cr, 9, 23.5);
    cairo_line_to(cr, 12, 22.2);
    cairo_line_to(cr, 8.6, 14.7);
    cairo_line_to(cr, 14.5, 14.7);
    cairo_close_path(cr);
    outlineAndFill(cr, 1, 1, 1, 0.8);
    return c.alpha();
}

// Four arrows from the hot spot, for moving a window.
AlphaPicture moveCross()
{
    Canvas c(32, 32);
    cairo_t* cr = c.cr();
    const double cx = 16.5, cy = 15.5;
    // One outline around all four arms, so no inner edges show where they meet.
    const double a = 1.6;
    const double arm[6][2] = {{-a, -9}, {-4.8, -9}, {0, -14}, {4.8, -9}, {a, -9}, {a, -a}};
    for (int k = 0; k < 4; ++k) {
        for (const auto& p : arm) {
            double x = p[0], y = p[1];
            for (int r = 0; r < k; ++r) {
                const double t = x;
                x = -y;
                y = t;
            }
            if (k == 0 && &p == &arm[0])
                cairo_move_to(cr, cx + x, cy + y);
            else
                cairo_line_to(cr, cx + x, cy + y);
        }
    }
    cairo_close_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    return c.alpha();
}

// An egg timer: two glass bulbs in a wooden frame, sand running down.
AlphaPicture eggTimer()
{
    Canvas c(32, 32);
    cairo_t* cr = c.cr();
    const double cx = 12.5;
    auto bar = [cr, cx](double y) {
        roundedRect(cr, cx - 8.5, y, 17, 3.2, 1.2);
        outlineAndFill(cr, 0.72, 0.45, 0.18, 0.7);
    };
    cairo_move_to(cr, cx - 6.5, 6);
    cairo_curve_to(cr, cx - 6.5, 11, cx - 1.2, 13, cx - 1.2, 15.5);
    cairo_curve_to(cr, cx - 1.2, 18, cx - 6.5, 20, cx - 6.5, 25);
    cairo_line_to(cr, cx + 6.5, 25);
    cairo_curve_to(cr, cx + 6.5, 20, cx + 1.2, 18, cx + 1.2, 15.5);
    cairo_curve_to(cr, cx + 1.2, 13, cx + 6.5, 11, cx + 6.5, 6);
    cairo_close_path(cr);
    outlineAndFill(cr, 0.86, 0.93, 1.0, 0.8);
    // Sand: a little left above, a heap below and a thin stream.
    cairo_move_to(cr, cx - 4, 10);
    cairo_curve_to(cr, cx - 3, 12, cx - 1, 13, cx, 14);
    cairo_curve_to(cr, cx + 1, 13, cx + 3, 12, cx + 4, 10);
    cairo_close_path(cr);
    cairo_move_to(cr, cx - 5.5, 24);
    cairo_curve_to(cr, cx - 4, 20, cx + 4, 20, cx + 5.5, 24);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.95, 0.72, 0.2);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - 0.5, 14, 1, 7);
    cairo_fill(cr);
    bar(3.5);
    bar(24.5);
    return c.alpha();
}

// A red ring with a bar: nothing can be done here just now.
AlphaPicture notNow()
{
    Canvas c(32, 32);
    cairo_t* cr = c.cr();
    const double cx = 15.5, cy = 15.5, r = 11.5;
    cairo_arc(cr, cx, cy, r, 0, 2 * pi);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * pi);
    cairo_move_to(cr, cx - r * 0.7071, cy + r * 0.7071);
    cairo_line_to(cr, cx + r * 0.7071, cy - r * 0.7071);
    cairo_set_source_rgb(cr, 0.35, 0, 0);
    cairo_set_line_width(cr, 5.6);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 0.9, 0.08, 0.08);
    cairo_set_line_width(cr, 3.6);
    cairo_stroke(cr);
    return c.alpha();
}

void pointer(Collection& out, const std::string& name, const AlphaPicture& p, CursorDepth depth, int hx, int hy)
{
    out.add("cursor", name, "cur", cursor(p, depth, hx, hy));
    out.sheet({name, Picture(p.w, p.h), std::nullopt, {}, hx, hy, p});
}

} // namespace

void makePointers(Collection& out)
{
    AlphaPicture hand = finger(), tip = arrow();
    solidTip(hand, 0, 0);
    solidTip(tip, 0, 0);
    pointer(out, "FINGER", hand, CursorDepth::Alpha32, 0, 0);
    pointer(out, "NORM", tip, CursorDepth::Paletted8, 0, 0);
    pointer(out, "PFL", moveCross(), CursorDepth::Rgb24, 16, 15);
    pointer(out, "EI", eggTimer(), CursorDepth::Paletted8, 12, 5);
    pointer(out, "CUR4", notNow(), CursorDepth::Alpha32, 15, 15);
}

} // namespace gen
