// The bitmaps: balls, launchers, buttons, the board, title strips, glow, sparks, the wood
// of the message windows with their emblems, the start-up plate and the slider thumbs.
#include "catalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "text/texts.h"

namespace gen {
namespace {

// Draws the game's bitmaps and hands them to the collection, with makePictures() calling one
// drawing function per picture. Most of these paint on a Canvas of fixed size and return an
// AlphaPicture, which flatten() turns into a plain Picture for a key colour and a backdrop;
// store() then writes the bitmap and adds it to the contact sheet. The board, the wood, the plate
// and the slider thumbs come out as a Picture directly. Cairo's current path, source and line
// settings carry over from step to step, so the order of painting within a function matters.
// Random details come from generators with fixed seeds.
constexpr double pi = 3.14159265358979323846;
constexpr Rgb black{0, 0, 0};

// Ends the whole tool with exit code 1 when a drawn picture breaks a rule that other code counts
// on. main() writes the manifest last, so a run stopped here never gets as far as writing one.
void require(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "kalotta_assetgen: %s\n", what);
        std::exit(1);
    }
}

// The file receives p exactly as it stands; key and backdrop go only into the contact sheet entry.
// A picture with soft edges therefore has to be flattened against its colours before it comes
// here.
void store(Collection& out, const std::string& name, const Picture& p, std::optional<Rgb> key, Rgb backdrop)
{
    out.add("bitmap", name, "bmp", bmp24(p));
    out.sheet({name, p, key, backdrop, -1, -1, {}});
}

// ---- balls -------------------------------------------------------------------------------

// The symbol of each colour, so that balls are told apart without seeing colour.
enum class Symbol { Cross, Diamond, Ring, Square, Bar, Star, Dot, Triangle, None };
// Indexed by ball value, in the same order as the colour table in ballColour() and ballNames in
// makePictures(). Moving an entry in one of the three means moving it in the others. Value 8, the
// black ball, carries no symbol.
constexpr Symbol symbols[9] = {Symbol::Cross, Symbol::Diamond, Symbol::Ring,     Symbol::Square, Symbol::Bar,
                               Symbol::Star,  Symbol::Dot,     Symbol::Triangle, Symbol::None};

// Takes a flat list of x, y pairs in units of s around (cx, cy), with y growing downwards. The
// list needs at least one pair and an even number of values, since the loop reads two at a time.
// It only adds a closed path; the caller paints it. With s = 8.37, the size used on a ball of
// radius 27, the point (0, -1.2) lands about 10 pixels above the centre.
void polygon(cairo_t* cr, std::initializer_list<double> xy, double cx, double cy, double s)
{
    const double* p = xy.begin();
    cairo_move_to(cr, cx + p[0] * s, cy + p[1] * s);
    for (p += 2; p < xy.end(); p += 2) cairo_line_to(cr, cx + p[0] * s, cy + p[1] * s);
    cairo_close_path(cr);
}

// Adds the outline of a symbol to the current path without painting it, so that drawBall() can
// stroke and fill the same shape. The extents differ per shape, from 0.6 s for the dot to 1.2 s
// for the diamond and the star, to make them look alike in weight.
void symbolPath(cairo_t* cr, Symbol sym, double cx, double cy, double s)
{
    switch (sym) {
    case Symbol::Cross:
        polygon(cr, {-0.26, -1.12, 0.26,  -1.12, 0.26,  -0.26, 1.12,  -0.26, 1.12,  0.26,  0.26,  0.26,
                     0.26,  1.12,  -0.26, 1.12,  -0.26, 0.26,  -1.12, 0.26,  -1.12, -0.26, -0.26, -0.26},
                cx, cy, s);
        break;
    case Symbol::Diamond: polygon(cr, {0, -1.2, 0.82, 0, 0, 1.2, -0.82, 0}, cx, cy, s); break;
    case Symbol::Ring:
        // cairo_arc() draws a straight line from the current point to the start of the arc if
        // there is one. Starting a new sub-path before both circles keeps them unconnected.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, s, 0, 2 * pi);
        cairo_new_sub_path(cr);
        // The inner circle runs the other way round, so the hole stays open under the winding rule
        // as well as under the even-odd rule that drawBall() sets.
        cairo_arc_negative(cr, cx, cy, 0.52 * s, 2 * pi, 0);
        break;
    case Symbol::Square: cairo_rectangle(cr, cx - 0.78 * s, cy - 0.78 * s, 1.56 * s, 1.56 * s); break;
    case Symbol::Bar: cairo_rectangle(cr, cx - 1.1 * s, cy - 0.34 * s, 2.2 * s, 0.68 * s); break;
    case Symbol::Star:
        for (int i = 0; i < 10; ++i) {
            // Ten points, 36 degrees apart and starting at the top, alternate between the tips at
            // 1.2 s and the notches at 0.5 s. A five-pointed star reaches 1.2 s up but only 0.97 s
            // down, so the points are lowered by 0.1 s to centre it: it then spans about -1.1 s to
            // 1.07 s.
            const double r = (i % 2 ? 0.5 : 1.2) * s;
            const double a = -pi / 2 + i * pi / 5;
            if (i == 0)
                cairo_move_to(cr, cx + r * std::cos(a), cy + 0.1 * s + r * std::sin(a));
            else
                cairo_line_to(cr, cx + r * std::cos(a), cy + 0.1 * s + r * std::sin(a));
        }
        cairo_close_path(cr);
        break;
    case Symbol::Dot:
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, 0.6 * s, 0, 2 * pi);
        break;
    case Symbol::Triangle: polygon(cr, {0, -1.1, 1.05, 0.8, -1.05, 0.8}, cx, cy, s); break;
    case Symbol::None: break;
    }
}

// ---- helpers for glossy round buttons -----------------------------------------------------

void glossyDisc(cairo_t* cr, double cx, double cy, double r, Rgb base)
{
    // The small inner circle sits up and to the left and lies wholly inside the disc, which puts
    // the brightest spot there and lets the shading reach the rim on all sides. The outer circle
    // of the gradient is the disc itself.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - 0.3 * r, cy - 0.35 * r, 0.1 * r, cx, cy, r);
    const Rgb l = mix(base, white, 0.45), d = mix(base, black, 0.45);
    cairo_pattern_add_color_stop_rgb(g, 0, l.r / 255.0, l.g / 255.0, l.b / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 0.6, base.r / 255.0, base.g / 255.0, base.b / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 1, d.r / 255.0, d.g / 255.0, d.b / 255.0);
    // This arc starts without a new sub-path, so the caller must come with an empty path;
    // otherwise a line would join the old path to the disc and be filled with it.
    cairo_arc(cr, cx, cy, r, 0, 2 * pi);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Dark rim and a gloss cap over the upper half.
    cairo_arc(cr, cx, cy, r - 0.6, 0, 2 * pi);
    setRgb(cr, mix(base, black, 0.65), 0.9);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // The scaling turns a unit circle into a flat ellipse from cy - 0.84 r to cy. Cairo keeps path
    // points where they were placed, so the scale can be undone before painting, and the gradient
    // below is then given in ordinary picture units.
    cairo_save(cr);
    cairo_translate(cr, cx, cy - 0.42 * r);
    cairo_scale(cr, 0.72 * r, 0.42 * r);
    cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
    cairo_restore(cr);
    cairo_pattern_t* s = cairo_pattern_create_linear(0, cy - 0.85 * r, 0, cy);
    cairo_pattern_add_color_stop_rgba(s, 0, 1, 1, 1, 0.6);
    cairo_pattern_add_color_stop_rgba(s, 1, 1, 1, 1, 0.04);
    cairo_set_source(cr, s);
    cairo_fill(cr);
    cairo_pattern_destroy(s);
}

// Draws the same two strokes twice: first wider in a translucent dark red, then in white on top.
// The path is built anew in each pass because cairo_stroke() clears it. The round line cap stays
// set on the context afterwards.
void whiteCross(cairo_t* cr, double cx, double cy, double half, double width)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, cx - half, cy - half);
        cairo_line_to(cr, cx + half, cy + half);
        cairo_move_to(cr, cx + half, cy - half);
        cairo_line_to(cr, cx - half, cy + half);
        if (pass == 0) {
            cairo_set_source_rgba(cr, 0.35, 0, 0, 0.5);
            // The extra 1.6 leaves an edge of 0.8 pixels showing on either side of the white
            // stroke.
            cairo_set_line_width(cr, width + 1.6);
        } else {
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_set_line_width(cr, width);
        }
        cairo_stroke(cr);
    }
}

constexpr Rgb buttonRed{214, 34, 28};
constexpr Rgb buttonBlue{44, 118, 206};

// A 38 x 36 title-bar button: glossy disc with a glyph.
enum class Glyph { Close, Minimise, Question, Speaker, SpeakerOff };

// Returns the button with its transparency, so that one drawing can be flattened against several
// backdrops; the close button of the three message windows is made that way.
AlphaPicture roundButton(Glyph glyph, Rgb colour)
{
    Canvas c(38, 36);
    cairo_t* cr = c.cr();
    // The disc leaves room for its shadow: that circle has radius 16.1 around (19.8, 19.2) and
    // ends at about 35.9 across and 35.3 down, just inside 38 x 36. A larger r would cut it off.
    const double cx = 19, cy = 18, r = 15.5;
    // A soft shadow below the disc.
    cairo_arc(cr, cx + 0.8, cy + 1.2, r + 0.6, 0, 2 * pi);
    cairo_set_source_rgba(cr, 0, 0.1, 0.03, 0.45);
    cairo_fill(cr);
    glossyDisc(cr, cx, cy, r, colour);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (glyph) {
    case Glyph::Close: whiteCross(cr, cx, cy, 6.2, 3.4); break;
    case Glyph::Minimise:
        cairo_move_to(cr, cx - 7, cy + 5.5);
        cairo_line_to(cr, cx + 7, cy + 5.5);
        cairo_set_source_rgba(cr, 0, 0.1, 0.3, 0.5);
        cairo_set_line_width(cr, 5.2);
        // The path is kept so that the narrower white line falls exactly on the darker one,
        // leaving 0.8 pixels of it as an edge all round.
        cairo_stroke_preserve(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, 3.6);
        cairo_stroke(cr);
        break;
    case Glyph::Question:
        useFont(cr, true, 23);
        textPath(cr, text::str(text::Id::infoButton), cx, cy + 0.5);
        cairo_set_source_rgba(cr, 0, 0.1, 0.3, 0.55);
        cairo_set_line_width(cr, 1.6);
        // Half of the outline lies inside the letter and is covered by the white fill that
        // follows, so only about 0.8 pixels outside the letter remain visible.
        cairo_stroke_preserve(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        break;
    case Glyph::Speaker:
    case Glyph::SpeakerOff: {
        // The speaker sits left of the middle to make room for the sound waves. The crossed-out
        // form uses the same place, so the speaker doesn't jump when one picture replaces the
        // other.
        const double sx = cx - 4.5;
        cairo_move_to(cr, sx - 6, cy - 3.2);
        cairo_line_to(cr, sx - 2, cy - 3.2);
        cairo_line_to(cr, sx + 3.5, cy - 8);
        cairo_line_to(cr, sx + 3.5, cy + 8);
        cairo_line_to(cr, sx - 2, cy + 3.2);
        cairo_line_to(cr, sx - 6, cy + 3.2);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 0, 0.1, 0.3, 0.5);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke_preserve(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        if (glyph == Glyph::Speaker) {
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_set_line_width(cr, 1.9);
            for (int k = 0; k < 2; ++k) {
                cairo_new_sub_path(cr);
                // The two waves have radii 5 and 9.2 around the mouth of the speaker and open
                // about 49 degrees up and down from the horizontal.
                cairo_arc(cr, sx + 3.5, cy, 5.0 + 4.2 * k, -0.85, 0.85);
            }
            cairo_stroke(cr);
        } else {
            // Crossed out: a red bar with a white edge across the speaker.
            cairo_move_to(cr, cx - 9.5, cy + 9.5);
            cairo_line_to(cr, cx + 9.5, cy - 9.5);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_set_line_width(cr, 5.4);
            // The white bar is 5.4 wide and the red one over it 3.2, which leaves a white edge of
            // 1.1 pixels on each side.
            cairo_stroke_preserve(cr);
            setRgb(cr, {225, 20, 20});
            cairo_set_line_width(cr, 3.2);
            cairo_stroke(cr);
        }
        break;
    }
    }
    return c.alpha();
}

// ---- launchers ----------------------------------------------------------------------------

enum class Spring { Rest, Lit, Pressed };

// Draws one end plate of the spring, 9 pixels high with its top at y. The body is the same in all
// states; only the colour of the outline tells them apart. The fill keeps the path so that the
// outline follows the same shape.
void springCap(cairo_t* cr, double y, Spring state)
{
    roundedRect(cr, 7.5, y, 46, 9, 3.5);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + 9);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.42, 0.43, 0.46);
    cairo_pattern_add_color_stop_rgb(g, 0.45, 0.16, 0.16, 0.18);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.05, 0.05, 0.06);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 1);
    if (state == Spring::Lit)
        cairo_set_source_rgb(cr, 0.7, 1.0, 0.3);
    else if (state == Spring::Pressed)
        cairo_set_source_rgb(cr, 1.0, 0.72, 0.25);
    else
        cairo_set_source_rgb(cr, 0.02, 0.02, 0.02);
    cairo_stroke(cr);
}

// Adds one half of a coil to the path: the parts nearer to the viewer when front is true, the
// parts behind otherwise. Splitting it lets launcher() paint the back, then the rod, then the
// front, so that the rod appears to run through the coil.
void coilPath(cairo_t* cr, double yTop, double yBottom, double turns, bool front)
{
    const double cx = 30.5, rx = 17, ry = 3.2;
    // One ellipse height is taken off at each end, so the coil stays between yTop and yBottom. In
    // the resting launcher these are 10 and 81, which gives 64.6 pixels for six turns, about 10.8
    // per turn; the pressed one has 32.6, about 5.4 per turn.
    const double span = yBottom - yTop - 2 * ry;
    // 48 short lines make up one turn, so six turns take 288. The number of turns must be large
    // enough to give at least one step, because t divides by it.
    const int steps = static_cast<int>(turns * 48);
    bool drawing = false;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        const double th = t * turns * 2 * pi;
        const double x = cx + rx * std::cos(th);
        const double y = yTop + ry + span * t + ry * std::sin(th);
        // On screen y grows downwards, so a positive sine is the lower half of each loop, which is
        // the one seen in front.
        const bool isFront = std::sin(th) >= 0;
        if (isFront == front) {
            if (!drawing)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
            drawing = true;
        } else {
            // Forgetting the pen here makes the next visible half start with a move. Without it, a
            // straight line would cut across the coil from the end of one half to the start of the
            // next.
            drawing = false;
        }
    }
}

AlphaPicture launcher(Spring state)
{
    // The pressed spring is drawn 32 pixels shorter with the same number of turns, so its coils
    // close up. The bitmap itself is shorter too, not just the drawing in it.
    const int h = state == Spring::Pressed ? 59 : 91;
    Canvas c(61, h);
    cairo_t* cr = c.cr();
    const double capTop = 2, capBottom = h - 11;
    const double turns = 6;
    // Both ends of the coil run one pixel into the caps, which are painted last and hide where the
    // wire begins and ends.
    const double yTop = capTop + 8, yBottom = capBottom + 1;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (state == Spring::Lit) {
        // Light around the spring under the pointer.
        coilPath(cr, yTop, yBottom, turns, true);
        // Both halves go into one path and one stroke. Cairo lays a single stroke down once even
        // where it crosses itself, so the translucent light stays even; two strokes would show
        // darker patches at the crossings.
        coilPath(cr, yTop, yBottom, turns, false);
        cairo_set_source_rgba(cr, 0.75, 1.0, 0.3, 0.42);
        cairo_set_line_width(cr, 12);
        cairo_stroke(cr);
    }
    // The back half comes first and in a thinner line than the front one, so that the rod and the
    // front coils cover it.
    coilPath(cr, yTop, yBottom, turns, false);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.22);
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
    // Centre rod, seen between the coils.
    cairo_rectangle(cr, 28.5, capTop + 8, 4, capBottom - capTop - 7);
    cairo_pattern_t* rod = cairo_pattern_create_linear(28.5, 0, 32.5, 0);
    cairo_pattern_add_color_stop_rgb(rod, 0, 0.1, 0.1, 0.11);
    cairo_pattern_add_color_stop_rgb(rod, 0.4, 0.45, 0.46, 0.5);
    cairo_pattern_add_color_stop_rgb(rod, 1, 0.08, 0.08, 0.09);
    cairo_set_source(cr, rod);
    cairo_fill(cr);
    cairo_pattern_destroy(rod);
    coilPath(cr, yTop, yBottom, turns, true);
    cairo_set_source_rgb(cr, 0.05, 0.05, 0.06);
    cairo_set_line_width(cr, 4.4);
    cairo_stroke(cr);
    // The highlight repeats the front coils 1.1 pixels higher and thinner than the dark wire
    // below. Restoring before the stroke leaves the path shifted, as its points are already fixed.
    cairo_save(cr);
    cairo_translate(cr, 0, -1.1);
    coilPath(cr, yTop, yBottom, turns, true);
    cairo_restore(cr);
    if (state == Spring::Lit)
        cairo_set_source_rgba(cr, 0.8, 1.0, 0.35, 0.95);
    else if (state == Spring::Pressed)
        cairo_set_source_rgba(cr, 1.0, 0.78, 0.3, 0.9);
    else
        cairo_set_source_rgba(cr, 0.6, 0.62, 0.68, 0.8);
    cairo_set_line_width(cr, state == Spring::Rest ? 1.2 : 1.7);
    cairo_stroke(cr);
    // The caps have to come after the coil and the rod, whose ends lie beneath them. The lower cap
    // starts at h - 11 and is 9 high, so it leaves 2 pixels below, the same as above the upper
    // one.
    springCap(cr, capTop, state);
    springCap(cr, capBottom, state);
    return c.alpha();
}

// ---- lettered buttons ---------------------------------------------------------------------

AlphaPicture letteredButton(const std::string& text, Rgb top, Rgb bottom, bool clock)
{
    // Built up from back to front: shadow, body, outline, gloss, optional clock and lettering. The
    // shadow shape starts lower than the body and ends further right and down, so it shows only
    // along those edges and must come first.
    Canvas c(139, 35);
    cairo_t* cr = c.cr();
    roundedRect(cr, 2, 2.5, 136, 32, 11);
    cairo_set_source_rgba(cr, 0, 0.08, 0.02, 0.45);
    cairo_fill(cr);
    roundedRect(cr, 1.5, 1.5, 135, 31, 11);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 1.5, 0, 32.5);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r / 255.0, top.g / 255.0, top.b / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r / 255.0, bottom.g / 255.0, bottom.b / 255.0);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setRgb(cr, mix(bottom, black, 0.55));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    roundedRect(cr, 5, 3.5, 128, 13, 6.5);
    cairo_pattern_t* s = cairo_pattern_create_linear(0, 3.5, 0, 16.5);
    cairo_pattern_add_color_stop_rgba(s, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(s, 1, 1, 1, 1, 0.08);
    cairo_set_source(cr, s);
    cairo_fill(cr);
    cairo_pattern_destroy(s);
    // 69.5 is the middle of the 139 pixels. The clock covers x from 22 to 38, so with it the
    // lettering moves right to 76.
    double tx = 69.5;
    if (clock) {
        const double kx = 30, ky = 17.5;
        cairo_arc(cr, kx, ky, 8, 0, 2 * pi);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill_preserve(cr);
        setRgb(cr, mix(bottom, black, 0.5));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_move_to(cr, kx, ky - 5.5);
        cairo_line_to(cr, kx, ky);
        cairo_line_to(cr, kx + 4, ky + 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        tx = 76;
    }
    useFont(cr, true, 21);
    // The lettering is laid down twice, first as a shadow shifted by (1, 1.5). Filling clears the
    // path, so the text path is built again for the white letters.
    cairo_save(cr);
    cairo_translate(cr, 1, 1.5);
    textPath(cr, text, tx, 17.5);
    cairo_restore(cr);
    setRgb(cr, mix(bottom, black, 0.6), 0.7);
    cairo_fill(cr);
    textPath(cr, text, tx, 17.5);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    return c.alpha();
}

// ---- the board ----------------------------------------------------------------------------

Picture board()
{
    // The board is 13 cells of 61 pixels by 12 rows of 59, the size of the ball pictures: 13 * 61
    // = 793 and 12 * 59 = 708. Rows 0 and 11 are the feed rows and rows 1 to 10 the field. The
    // corner pixel at the bottom left has to keep the plain board colour, which makePictures()
    // checks.
    Canvas c(793, 708);
    cairo_t* cr = c.cr();
    setRgb(cr, boardColour);
    cairo_paint(cr);
    // A faint light in the middle of the field.
    cairo_pattern_t* g = cairo_pattern_create_radial(396.5, 354, 20, 396.5, 354, 470);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.30, 0.22, 0.24, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.30, 0.22, 0.24, 0.0);
    // The field runs from y = 59 to 649; the light stays 4 pixels inside it and off the feed rows.
    cairo_rectangle(cr, 4, 63, 785, 582);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The two feed rows lie in slightly sunken channels.
    for (int row : {0, 11}) {
        // A channel takes 53 of the 59 pixels in its row with 3 free above and below, at y = 3 for
        // row 0 and y = 652 for row 11. That inset also keeps it away from the corner pixels.
        roundedRect(cr, 3, row * 59 + 3, 787, 53, 26);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 1, 0.85, 0.8, 0.06);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // Faint cell marks in the field: a shallow hollow per cell and small crosses at the corners.
    for (int r = 1; r <= 10; ++r) {
        for (int col = 0; col < 13; ++col) {
            const double x = col * 61, y = r * 59;
            // The hollow leaves 4.5 pixels on all four sides of the cell, since 61 - 52 and 59 -
            // 50 are both 9.
            roundedRect(cr, x + 4.5, y + 4.5, 52, 50, 14);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.13);
            cairo_fill_preserve(cr);
            cairo_set_source_rgba(cr, 1, 0.9, 0.85, 0.045);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    }
    cairo_set_source_rgba(cr, 1, 0.85, 0.8, 0.10);
    cairo_set_line_width(cr, 1);
    for (int r = 1; r <= 11; ++r) {
        for (int col = 1; col < 13; ++col) {
            // The half pixel puts a line of width 1 exactly on one row or column of pixels; on a
            // whole number it would be smeared over two at half strength.
            const double x = col * 61 + 0.5, y = r * 59 + 0.5;
            cairo_move_to(cr, x - 3, y);
            cairo_line_to(cr, x + 3, y);
            cairo_move_to(cr, x, y - 3);
            cairo_line_to(cr, x, y + 3);
        }
    }
    // All crosses are stroked as one path, so the point where the two arms meet is no brighter
    // than the arms themselves. The left and right edges of the board get none, as the columns run
    // from 1 to 12.
    cairo_stroke(cr);
    return c.opaque();
}

// ---- title strips and glow ----------------------------------------------------------------

AlphaPicture mainTitle()
{
    // The balls at both ends take up x from 8 to 62 and from 203 to 257, so the title lettering
    // has to fit in the space between them.
    Canvas c(265, 38);
    cairo_t* cr = c.cr();
    useFont(cr, true, 31);
    cairo_save(cr);
    cairo_translate(cr, 2, 2);
    textPath(cr, text::str(text::Id::appTitle), 132.5, 19);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0, 0.05, 0.02, 0.55);
    cairo_fill(cr);
    textPath(cr, text::str(text::Id::appTitle), 132.5, 19);
    cairo_set_source_rgb(cr, 0, 0.16, 0.06);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The fill painted next covers the inner half of this line, so about 1.5 pixels of it remain
    // as an edge around the letters.
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 6, 0, 32);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.96, 0.55);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 1.0, 0.78, 0.15);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.95, 0.52, 0.05);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Three small balls on each side.
    const int left[3] = {0, 5, 1}, right[3] = {2, 7, 6};
    for (int i = 0; i < 3; ++i) {
        // At radius 8 the symbols would be too small to read under their fixed outline width, so
        // these balls are drawn without them.
        drawBall(cr, left[i], 16 + i * 19, 19, 8, false);
        drawBall(cr, right[i], 211 + i * 19, 19, 8, false);
    }
    return c.alpha();
}

// A smaller form of the title for the message windows, with the outline painted before the fill as
// in mainTitle(). It has neither shadow nor balls, and its colours are set against wood instead of
// green.
AlphaPicture messageTitle()
{
    Canvas c(225, 32);
    cairo_t* cr = c.cr();
    useFont(cr, true, 28);
    textPath(cr, text::str(text::Id::appTitle), 112.5, 16);
    cairo_set_source_rgb(cr, 0.28, 0.11, 0.0);
    cairo_set_line_width(cr, 3.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 4, 0, 28);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.86, 0.40);
    cairo_pattern_add_color_stop_rgb(g, 0.55, 1.0, 0.55, 0.05);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.85, 0.33, 0.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    return c.alpha();
}

// Works out each pixel from its distance to a rounded rectangle: full strength inside, fading to
// nothing 11 pixels outside. The outermost pixels on each side are 11.5 away, so the halo ends
// before the picture does and shows no cut edge.
AlphaPicture glow()
{
    // A halo around the label of the chosen difficulty, which covers its middle.
    AlphaPicture p{53, 49, std::vector<Rgba>(53 * 49)};
    const double x0 = 12, y0 = 12, x1 = 41, y1 = 37, round = 6, reach = 11;
    for (int y = 0; y < 49; ++y) {
        for (int x = 0; x < 53; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // dx and dy measure how far the pixel centre lies outside the rectangle shrunk by the
            // corner radius, and are 0 within it. Subtracting the radius from their combined
            // length gives the distance to the rounded outline, held at 0 inside.
            const double dx = std::max({x0 + round - px, 0.0, px - (x1 - round)});
            const double dy = std::max({y0 + round - py, 0.0, py - (y1 - round)});
            const double d = std::max(0.0, std::hypot(dx, dy) - round);
            const double t = std::clamp(1 - d / reach, 0.0, 1.0);
            // This curve starts and ends flat, so the halo has no visible border. For the pixel at
            // (6, 24) dx is 11.5 and d is 5.5, so t = 0.5 and a = 0.5, which gives an opacity of
            // 118. The colour values below stay within a byte because t runs from 0 to 1.
            const double a = t * t * (3 - 2 * t);
            p.px[std::size_t(y) * 53 + std::size_t(x)] = {static_cast<std::uint8_t>(std::lround(200 + 55 * t)), 255,
                                                          static_cast<std::uint8_t>(std::lround(60 + 120 * t * t)),
                                                          static_cast<std::uint8_t>(std::lround(235 * a))};
        }
    }
    return p;
}

AlphaPicture sparks()
{
    Canvas c(124, 67);
    cairo_t* cr = c.cr();
    const double cx = 61.5, cy = 30;
    // The seed is fixed, and the rays take their numbers from this one generator in turn. An extra
    // or moved call changes the whole picture from that point on.
    Lcg rnd(0x5EED01);
    cairo_pattern_t* core = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 17);
    cairo_pattern_add_color_stop_rgba(core, 0, 1, 1, 0.85, 0.95);
    cairo_pattern_add_color_stop_rgba(core, 0.4, 1, 0.85, 0.3, 0.6);
    cairo_pattern_add_color_stop_rgba(core, 1, 1, 0.5, 0, 0);
    cairo_set_source(cr, core);
    cairo_paint(cr);
    cairo_pattern_destroy(core);
    for (int i = 0; i < 30; ++i) {
        // The rays are 12 degrees apart and shift by at most 4.6 degrees either way, so they never
        // change places or fall on top of one another.
        const double a = i * 2 * pi / 30 + rnd.range(-0.08, 0.08);
        const double ca = std::cos(a), sa = std::sin(a);
        // Rays reach towards the picture's edges, longer sideways.
        const double limit =
            std::min(std::abs(ca) > 1e-6 ? 58 / std::abs(ca) : 1e9, sa > 0 ? 34 / sa : (sa < 0 ? -27 / sa : 1e9));
        // limit is the distance along the ray to a box reaching 58 pixels sideways, 34 down and 27
        // up from the centre; the nearer side counts. A ray pointing right gets 58, one pointing
        // straight down 34. The 1e9 stands in for a side the ray runs parallel to, which avoids
        // dividing by zero.
        const double len = limit * rnd.range(0.45, 0.95);
        cairo_pattern_t* g = cairo_pattern_create_linear(cx, cy, cx + ca * len, cy + sa * len);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.8, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 0.8, 0.2, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.35, 0, 0);
        const double w = rnd.range(0.9, 1.7);
        // (-sa, ca) is at right angles to the ray, so the triangle is 2 w wide at the centre and
        // narrows to a point at its far end.
        cairo_move_to(cr, cx - sa * w, cy + ca * w);
        cairo_line_to(cr, cx + ca * len, cy + sa * len);
        cairo_line_to(cr, cx + sa * w, cy - ca * w);
        cairo_close_path(cr);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // A glowing fleck somewhere along the ray.
        const double at = len * rnd.range(0.55, 1.05);
        // The fleck may lie slightly beyond the tip, but 1.05 * 0.95 is still below 1, so its
        // centre stays within limit and the whole fleck inside the picture.
        cairo_arc(cr, cx + ca * at, cy + sa * at, rnd.range(0.9, 1.7), 0, 2 * pi);
        cairo_set_source_rgba(cr, 1, 0.9, 0.35, 0.95);
        cairo_fill(cr);
    }
    return c.alpha();
}

// ---- message windows ----------------------------------------------------------------------

Picture wood()
{
    const int w = 388, h = 234, plank = 39;
    Picture p(w, h);
    Noise grain(0xA11CE), blotch(0xB0A7);
    Lcg rnd(0x70AD);
    // Where each plank is butted. The three message windows stretch this picture to their own
    // sizes and put their titles, emblems and texts over its middle, so the joints and their
    // nails keep to the few places that stay clear in all of them: the text band (planks 2
    // to 4) is joined at its very ends, the rest right of the titles.
    constexpr int joints[] = {305, 350, 320, 14, 375, 190};
    // One joint per plank. Its nails reach from joint - 9 to joint + 11 and are set without a
    // range check, so in a picture 388 wide a joint has to lie between 9 and 376; the outermost
    // here are 14 and 375.
    static_assert(std::size(joints) == h / plank);
    for (int k = 0; k < h / plank; ++k) {
        const double shade = rnd.range(-0.06, 0.06);
        const int joint = joints[k];
        // The place of a knot is drawn from the generator even for a plank that gets none. The
        // later planks therefore don't change when the chance of a knot is altered.
        const double knotX = rnd.range(30, 360), knotY = k * plank + rnd.range(12, 26);
        const bool knot = rnd.uniform() < 0.6;
        for (int y = k * plank; y < (k + 1) * plank; ++y) {
            const int in = y - k * plank;
            for (int x = 0; x < w; ++x) {
                Rgb c;
                // The last two rows of each plank are gap, so the bottom row of the picture
                // consists of woodKey, apart from nothing else painted there. makePictures()
                // checks the bottom left pixel for it.
                if (in >= plank - 2 || x == joint || x == joint + 1) {
                    c = woodKey; // the gaps between the planks
                } else {
                    // Stretching the vertical distance makes the knot oval: its dark core reaches
                    // 7 pixels along the plank but only about 3.2 across it.
                    double kx = x - knotX, ky = (y - knotY) * 2.2;
                    double dist = std::hypot(kx, ky);
                    // Grain runs along the plank and bends around the knot.
                    double bend = knot ? 9 * std::exp(-dist * dist / 900.0) : 0;
                    // The bend changes sign at the middle of the knot, so the lines are pushed
                    // apart above and below it. The two terms with k give each plank its own
                    // grain; without them the pattern would run on across the gaps.
                    double v =
                        std::sin((in + bend * (ky >= 0 ? 1 : -1) + 6 * grain.at(x / 45.0, y / 9.0 + k * 7)) * 1.25 + k);
                    double light = 0.9 + 0.06 * v + 0.08 * (blotch.at(x / 70.0, y / 14.0) - 0.5) + shade;
                    if (knot && dist < 7) light -= 0.22 * (1 - dist / 7);
                    if (in == 0) light += 0.10; // the lit upper edge of each plank
                    if (in == plank - 3 || x == joint + 2) light -= 0.14;
                    if (x == joint - 1) light += 0.06;
                    // Rounds and clamps, since the brightness can exceed what a byte holds: 240 at
                    // a light of 1.1 would be 264 and is kept at 255.
                    auto ch = [light](double base) {
                        return static_cast<std::uint8_t>(std::clamp<long>(std::lround(base * light), 0, 255));
                    };
                    c = {ch(240), ch(196), ch(92)};
                }
                p.at(x, y) = c;
            }
        }
        // Nails either side of the joint.
        for (int side : {-7, 9}) {
            // The nail heads are painted after all pixels of their plank, as the wood would
            // otherwise cover them. Row 18 is the middle of the 37 rows that aren't gap.
            const int nx = joint + side, ny = k * plank + 18;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    // Drops just the four corners of the 5 x 5 square, where the sum is 8, and
                    // leaves a round head of 21 pixels. The 5 of them towards the upper left are
                    // the lit ones.
                    if (dx * dx + dy * dy > 5) continue;
                    const bool lit = dx + dy < -1;
                    p.at(nx + dx, ny + dy) = lit ? Rgb{214, 206, 190} : Rgb{92, 80, 62};
                }
        }
    }
    return p;
}

AlphaPicture smiley()
{
    Canvas c(79, 79);
    cairo_t* cr = c.cr();
    const double cx = 39.5, cy = 39.5, r = 35;
    cairo_arc(cr, cx + 1.5, cy + 2, r, 0, 2 * pi);
    cairo_set_source_rgba(cr, 0.3, 0.18, 0, 0.35);
    cairo_fill(cr);
    glossyDisc(cr, cx, cy, r, {252, 200, 24});
    cairo_arc(cr, cx, cy, r - 0.8, 0, 2 * pi);
    cairo_set_source_rgb(cr, 0.45, 0.25, 0);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // Each pass draws an eye, its gleam and the cheek below. The gleam is shifted left by 1.3 in
    // both eyes, so the light comes from one side, while the cheek uses ex * 1.75 and so moves
    // outwards on its own side.
    for (double ex : {-11.5, 11.5}) {
        cairo_save(cr);
        cairo_translate(cr, cx + ex, cy - 8);
        cairo_scale(cr, 4.4, 6.8);
        cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 0.16, 0.08, 0.0);
        cairo_fill(cr);
        cairo_arc(cr, cx + ex - 1.3, cy - 11, 1.6, 0, 2 * pi);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        cairo_fill(cr);
        cairo_arc(cr, cx + ex * 1.75, cy + 8, 5, 0, 2 * pi);
        cairo_set_source_rgba(cr, 1, 0.35, 0.2, 0.28);
        cairo_fill(cr);
    }
    // With y growing downwards, the arc from 0.45 to pi - 0.45 passes through the lowest point of
    // the circle, which turns the mouth into a smile.
    cairo_arc(cr, cx, cy + 1, 21, 0.45, pi - 0.45);
    cairo_set_source_rgb(cr, 0.3, 0.14, 0.0);
    cairo_set_line_width(cr, 4.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    return c.alpha();
}

AlphaPicture warning()
{
    Canvas c(75, 68);
    cairo_t* cr = c.cr();
    // Only adds the path, so that the same triangle serves for the shifted shadow and for the sign
    // itself.
    auto triangle = [cr](double dx, double dy) {
        cairo_move_to(cr, 37.5 + dx, 6.5 + dy);
        cairo_line_to(cr, 70 + dx, 62 + dy);
        cairo_line_to(cr, 5 + dx, 62 + dy);
        cairo_close_path(cr);
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    triangle(1.5, 1.8);
    cairo_set_source_rgba(cr, 0.25, 0, 0, 0.4);
    cairo_set_line_width(cr, 9);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    triangle(0, 0);
    cairo_set_source_rgb(cr, 1, 0.98, 0.9);
    cairo_fill_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 2, 0, 66);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.3, 0.22);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.72, 0.02, 0.02);
    cairo_set_source(cr, g);
    // The corners get their roundness from this wide line with its round joins; the path itself
    // has sharp ones. The line reaches 4 pixels to either side, so the border covers the edge of
    // the cream fill.
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_pattern_destroy(g);
    cairo_move_to(cr, 37.5, 24);
    cairo_line_to(cr, 37.5, 44);
    cairo_set_source_rgb(cr, 0.1, 0.05, 0.05);
    cairo_set_line_width(cr, 6.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The dot of the exclamation mark takes the colour set for its stroke above, which is still
    // the current source.
    cairo_arc(cr, 37.5, 53, 3.8, 0, 2 * pi);
    cairo_fill(cr);
    return c.alpha();
}

AlphaPicture alarmClock()
{
    Canvas c(100, 100);
    cairo_t* cr = c.cr();
    const double cx = 50, cy = 55;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Legs, hammer and bells behind the body.
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.22);
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, cx - 22, cy + 28);
    cairo_line_to(cr, cx - 30, cy + 39);
    cairo_move_to(cr, cx + 22, cy + 28);
    cairo_line_to(cr, cx + 30, cy + 39);
    cairo_move_to(cr, cx, cy - 34);
    cairo_line_to(cr, cx, cy - 42);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy - 43, 4, 0, 2 * pi);
    cairo_fill(cr);
    for (int side : {-1, 1}) {
        const double bx = cx + side * 27, by = cy - 33;
        cairo_save(cr);
        cairo_translate(cr, bx, by);
        // Each bell is the upper half of a circle closed by a straight edge, tilted outwards by
        // about 34 degrees. The case is painted afterwards and overlaps the bells and the legs.
        cairo_rotate(cr, side * 0.6);
        cairo_arc(cr, 0, 0, 14, pi, 2 * pi);
        cairo_close_path(cr);
        cairo_restore(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(bx - 14, by - 14, bx + 10, by + 4);
        cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.93, 0.55);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.75, 0.52, 0.05);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        cairo_set_source_rgb(cr, 0.35, 0.22, 0);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
    // Body: a red case around the face.
    cairo_arc(cr, cx + 1.5, cy + 2, 36, 0, 2 * pi);
    cairo_set_source_rgba(cr, 0, 0, 0.1, 0.4);
    cairo_fill(cr);
    glossyDisc(cr, cx, cy, 36, {212, 30, 30});
    cairo_arc(cr, cx, cy, 28, 0, 2 * pi);
    cairo_pattern_t* f = cairo_pattern_create_radial(cx - 6, cy - 8, 2, cx, cy, 28);
    cairo_pattern_add_color_stop_rgb(f, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(f, 1, 0.86, 0.86, 0.82);
    cairo_set_source(cr, f);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(f);
    cairo_set_source_rgb(cr, 0.45, 0.05, 0.05);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
    for (int i = 0; i < 12; ++i) {
        const double a = i * pi / 6;
        // Every third mark, at twelve, three, six and nine, starts further in and is thicker. Each
        // mark is stroked by itself because the width applies to a whole stroke.
        const double r0 = i % 3 == 0 ? 20 : 23;
        cairo_move_to(cr, cx + r0 * std::cos(a), cy + r0 * std::sin(a));
        cairo_line_to(cr, cx + 25.5 * std::cos(a), cy + 25.5 * std::sin(a));
        cairo_set_line_width(cr, i % 3 == 0 ? 2.6 : 1.5);
        cairo_stroke(cr);
    }
    // Hands at ten past ten, the red second hand just before twelve.
    auto hand = [cr, cx, cy](double angle, double len, double width) {
        // A hand starts 4 pixels behind the centre, so that it sticks out a little on the far
        // side. The caller sets the colour beforehand.
        cairo_move_to(cr, cx - 4 * std::cos(angle), cy - 4 * std::sin(angle));
        cairo_line_to(cr, cx + len * std::cos(angle), cy + len * std::sin(angle));
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    };
    // -pi / 2 points to twelve and larger angles run clockwise. The hour hand stands 1.85 hours
    // before twelve, at about 10.15, to match the minute hand at 10 of 60 minutes.
    hand(-pi / 2 - 2 * pi / 12 * 1.85, 14, 4);
    hand(-pi / 2 + 2 * pi / 60 * 10, 21, 2.8);
    cairo_set_source_rgb(cr, 0.85, 0.1, 0.1);
    hand(-pi / 2 - 0.12, 23, 1.2);
    cairo_arc(cr, cx, cy, 2.6, 0, 2 * pi);
    cairo_fill(cr);
    return c.alpha();
}

// ---- start-up error window ----------------------------------------------------------------

// Pixels left outside one rounded corner of radius r, judged by their centres.
int outsideCount(double r)
{
    // Tests the square around one corner against a circle centred at (r, r). For r = 2 the centres
    // are 0.5 and 1.5, and only the outermost pixel lies outside, as 1.5 * 1.5 * 2 = 4.5 is more
    // than 4, so the count is 1. plate() uses the same test on its pixels; the two have to stay
    // alike.
    const int n = static_cast<int>(std::ceil(r));
    int count = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const double dx = r - (x + 0.5), dy = r - (y + 0.5);
            if (dx > 0 && dy > 0 && dx * dx + dy * dy > r * r) ++count;
        }
    return count;
}

Picture plate()
{
    const int w = 422, h = 231;
    const Rgb yellow = colorValue(0x0000FFFF), pink = colorValue(0x00C0C0FF);
    const Rgb frame{122, 12, 14};
    // The corner radius that leaves exactly 61 pixels outside each corner (244 in all).
    double radius = 0;
    // Stops at the first radius with the right count, as a radius other than 0 ends the loop. The
    // corner area is about 0.215 r * r, so 61 pixels point to a radius near 17, well within the
    // range searched.
    for (double r = 10; r < 30 && radius == 0; r += 0.01) {
        if (outsideCount(r) == 61) radius = r;
    }
    require(radius > 0, "no corner radius leaves 61 pixels outside");
    radius += 0.05; // well inside the range, away from a borderline pixel
    // The small step above could have tipped one more pixel over the edge, so the count is checked
    // again before the radius is used.
    require(outsideCount(radius) == 61, "corner radius is on a borderline");

    Canvas c(w, h);
    cairo_t* cr = c.cr();
    setRgb(cr, frame);
    cairo_paint(cr);
    // A bevelled frame: a lighter line inside the outer edge and a dark line at the inner one.
    roundedRect(cr, 3.5, 3.5, w - 7, h - 7, radius - 3.5);
    setRgb(cr, {176, 44, 40});
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // The inner outlines use the radius less their own inset, which keeps the curves parallel to
    // the outer corner. The pink area, one pixel further in, covers all of this dark shape but its
    // outermost line.
    roundedRect(cr, 9, 9, w - 18, h - 18, std::max(4.0, radius - 9));
    setRgb(cr, {70, 0, 4});
    cairo_fill(cr);
    roundedRect(cr, 10, 10, w - 20, h - 20, std::max(3.0, radius - 10));
    setRgb(cr, pink);
    cairo_fill(cr);
    // The corners are cut on the finished pixels and not drawn with cairo, whose smoothed edges
    // would mix yellow into the frame and upset the exact count.
    Picture p = c.opaque();
    const int n = static_cast<int>(std::ceil(radius));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const double dx = std::max({radius - px, 0.0, px - (w - radius)});
            const double dy = std::max({radius - py, 0.0, py - (h - radius)});
            const bool inCorner = (x < n || x >= w - n) && (y < n || y >= h - n);
            // By symmetry this matches outsideCount() at all four corners, so 4 * 61 = 244 pixels
            // turn yellow. The rest pass through offKey() with the same yellow.
            if (inCorner && dx > 0 && dy > 0 && dx * dx + dy * dy > radius * radius)
                p.at(x, y) = yellow;
            else
                p.at(x, y) = offKey(p.at(x, y), yellow);
        }
    return p;
}

// ---- slider thumbs ------------------------------------------------------------------------

// A grey knob 9 wide and 10 high with a grip groove; the other orientation is its mirror.
Picture thumb(bool horizontal)
{
    const int w = 9, h = 10;
    Picture p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int v;
            // The order of these cases decides the pixels that fit several of them. The light
            // inner edge is tested before the dark one, for example, so the pixel at (1, 8) is
            // light.
            const bool corner = (x == 0 || x == w - 1) && (y == 0 || y == h - 1);
            if (corner)
                v = 0x78;
            else if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
                v = 64;
            else if (x == 1 || y == 1)
                v = 244;
            else if (x == w - 2 || y == h - 2)
                v = 132;
            else if (x == 4 && y >= 3 && y <= 6)
                v = 104;
            else if (x == 5 && y >= 3 && y <= 6)
                v = 250;
            else
                v = 226 - 8 * y;
            // The body shades from 210 at y = 2 to 170 at y = 7. All values of v lie between 64
            // and 250 and so within the greys that greyPalette() offers.
            const Rgb g{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v)};
            p.at(x, y) = g;
        }
    if (horizontal) return p;
    // Swapping x and y gives a knob 10 wide and 9 high. The light edges stay at the top and left,
    // since the swap only exchanges the two.
    Picture t(h, w);
    for (int y = 0; y < w; ++y)
        for (int x = 0; x < h; ++x) t.at(x, y) = p.at(y, x);
    return t;
}

std::vector<Rgb> greyPalette()
{
    // 234 greys from 22 to white; the thumbs use a handful of them.
    std::vector<Rgb> pal;
    // Entry i holds the grey 22 + i, so 64 is found at index 42. The counter has to be an int: a
    // byte would wrap from 255 to 0 and the loop would never end.
    for (int v = 22; v <= 255; ++v)
        pal.push_back({static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v)});
    return pal;
}

} // namespace

// The value isn't checked and must be from 0 to 8.
Rgb ballColour(int value)
{
    static constexpr Rgb colours[9] = {
        {222, 28, 28},  // rot
        {36, 84, 232},  // blau
        {38, 178, 52},  // gruen
        {136, 82, 38},  // braun
        {28, 202, 214}, // cyan
        {246, 214, 30}, // gelb
        {206, 40, 200}, // magenta
        {255, 138, 18}, // org
        {44, 44, 50},   // schwarz
    };
    return colours[value];
}

// Paints a ball on the caller's context, which must have an empty path: shading, light from below,
// gloss and then the symbol. Except for the symbol's outline, all sizes follow r, so the same code
// serves the board balls at 27 and the title balls at 8.
void drawBall(cairo_t* cr, int value, double cx, double cy, double r, bool withSymbol)
{
    const Rgb base = ballColour(value);
    const bool isBlack = value == 8;
    const Rgb light = mix(base, white, isBlack ? 0.42 : 0.55);
    const Rgb edge = mix(base, black, isBlack ? 0.5 : 0.62);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - 0.34 * r, cy - 0.4 * r, 0.04 * r, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(g, 0, light.r / 255.0, light.g / 255.0, light.b / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 0.5, base.r / 255.0, base.g / 255.0, base.b / 255.0);
    const Rgb mid = mix(base, black, 0.3);
    cairo_pattern_add_color_stop_rgb(g, 0.85, mid.r / 255.0, mid.g / 255.0, mid.b / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 1, edge.r / 255.0, edge.g / 255.0, edge.b / 255.0);
    cairo_arc(cr, cx, cy, r, 0, 2 * pi);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Light thrown back from below, inside the lower rim.
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * pi);
    // The glow is centred near the lower rim and would spill out of the ball without this clip.
    // The restore after painting lifts the clip again; otherwise the gloss and later drawing would
    // be confined to this ball too.
    cairo_clip(cr);
    cairo_pattern_t* b = cairo_pattern_create_radial(cx, cy + 0.95 * r, 0, cx, cy + 0.95 * r, 0.6 * r);
    const Rgb back = mix(base, white, 0.35);
    cairo_pattern_add_color_stop_rgba(b, 0, back.r / 255.0, back.g / 255.0, back.b / 255.0, 0.45);
    cairo_pattern_add_color_stop_rgba(b, 1, back.r / 255.0, back.g / 255.0, back.b / 255.0, 0);
    cairo_set_source(cr, b);
    cairo_paint(cr);
    cairo_pattern_destroy(b);
    cairo_restore(cr);
    // The gloss: a soft white spot up and to the left.
    cairo_save(cr);
    cairo_translate(cr, cx - 0.38 * r, cy - 0.46 * r);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, 0.3 * r, 0.19 * r);
    cairo_pattern_t* s = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(s, 0, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(s, 0.5, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(s, 1, 1, 1, 1, 0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
    // The source is set while the rotation and scale are in force, so the round gradient is
    // flattened and tilted along with the circle. Set after the restore, it would shrink to a spot
    // one pixel in radius at the origin.
    cairo_set_source(cr, s);
    cairo_fill(cr);
    cairo_pattern_destroy(s);
    cairo_restore(cr);
    if (!withSymbol || symbols[value] == Symbol::None) return;
    const double sx = cx + 0.04 * r, sy = cy + 0.1 * r, size = 0.31 * r;
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    symbolPath(cr, symbols[value], sx, sy, size);
    setRgb(cr, mix(base, black, 0.78), 0.9);
    cairo_set_line_width(cr, 3.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The outline keeps its width of 3 at any ball size. The white fill then covers its inner half
    // and leaves about 1.5 pixels of dark edge, which makes the symbol stand out on light balls as
    // well.
    cairo_stroke_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.96);
    cairo_fill(cr);
    // Back to cairo's default rule, so that shapes drawn later on this context aren't filled by
    // the even-odd rule.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

Rgb woodMean()
{
    // Computed on the first call and then kept, since it takes a full drawing of the wood. The
    // fixed seeds in wood() make this the same picture that makePictures() writes. The gaps and
    // nails count towards the mean as well.
    static const Rgb mean = [] {
        const Picture p = wood();
        double r = 0, g = 0, b = 0;
        for (const Rgb& c : p.px) {
            r += c.r;
            g += c.g;
            b += c.b;
        }
        const double n = double(p.px.size());
        return Rgb{static_cast<std::uint8_t>(std::lround(r / n)), static_cast<std::uint8_t>(std::lround(g / n)),
                   static_cast<std::uint8_t>(std::lround(b / n))};
    }();
    return mean;
}

// Produces the pictures in a fixed order, which is also the order of their lines in the manifest.
// The names given here become the resource names and, in lower case, part of the file names.
void makePictures(Collection& out)
{
    static const char* ballNames[9] = {"ROT", "BLAU", "GRUEN", "BRAUN", "CYAN", "GELB", "MAGENTA", "ORG", "SCHWARZ"};
    for (int v = 0; v < 9; ++v) {
        Canvas c(61, 59);
        drawBall(c.cr(), v, 30.5, 29.5, 27, true);
        // The key is white but the backdrop is the board colour, as the balls lie on the board.
        // For the pictures on the green window below, key and backdrop are the same green.
        store(out, ballNames[v], flatten(c.alpha(), white, boardColour), white, boardColour);
    }
    store(out, "FED", flatten(launcher(Spring::Rest), windowGreen, windowGreen), windowGreen, windowGreen);
    store(out, "FEDG", flatten(launcher(Spring::Lit), windowGreen, windowGreen), windowGreen, windowGreen);
    store(out, "ZUS", flatten(launcher(Spring::Pressed), windowGreen, windowGreen), windowGreen, windowGreen);

    const Rgb greenTop{118, 226, 84}, greenBottom{18, 132, 30};
    const Rgb orangeTop{255, 200, 92}, orangeBottom{222, 98, 0};
    auto button = [&](const char* name, text::Id lettering, Rgb t, Rgb b, bool clock) {
        store(out, name, flatten(letteredButton(text::str(lettering), t, b, clock), windowGreen, windowGreen),
              windowGreen, windowGreen);
    };
    button("START", text::Id::startButton, greenTop, greenBottom, false);
    button("ORANGE", text::Id::endButton, orangeTop, orangeBottom, false);
    // The two time buttons share lettering and clock and differ only in colour, as do the two
    // speaker pictures in having one colour and two glyphs.
    button("ZEIT", text::Id::timeButton, greenTop, greenBottom, true);
    button("ZEITA", text::Id::timeButton, orangeTop, orangeBottom, true);

    auto titleButton = [&](const char* name, Glyph glyph, Rgb colour) {
        store(out, name, flatten(roundButton(glyph, colour), windowGreen, windowGreen), windowGreen, windowGreen);
    };
    titleButton("TON", Glyph::Speaker, buttonBlue);
    titleButton("TONA", Glyph::SpeakerOff, buttonBlue);
    titleButton("AUS", Glyph::Close, buttonRed);
    titleButton("MINI", Glyph::Minimise, buttonBlue);
    titleButton("FRAGE", Glyph::Question, buttonBlue);

    const std::vector<Rgb> greys = greyPalette();
    for (const auto& [name, horizontal] : {std::pair{"WAAG", true}, std::pair{"SENK", false}}) {
        const Picture p = thumb(horizontal);
        // The thumbs go round store() because they are written with 8 bits per pixel and a
        // palette, while store() writes 24.
        out.add("bitmap", name, "bmp", bmp8(p, greys));
        out.sheet({name, p, std::nullopt, {}, -1, -1, {}});
    }

    const Picture hig = board();
    // Stops the run if any drawing in board() has touched the bottom left pixel.
    require(hig.bottomLeft() == boardColour, "board corner colour");
    store(out, "HIG", hig, std::nullopt, boardColour);
    store(out, "TITEL", flatten(mainTitle(), windowGreen, windowGreen), windowGreen, windowGreen);
    store(out, "GLOW", flatten(glow(), windowGreen, windowGreen, false, 10), windowGreen, windowGreen);
    const Rgb sparkBackdrop{24, 44, 28};
    store(out, "FUNKEN", flatten(sparks(), white, sparkBackdrop, false, 40), white, sparkBackdrop);

    const Picture planks = wood();
    require(planks.bottomLeft() == woodKey, "wood corner colour");
    store(out, "F2_BILD", planks, std::nullopt, woodKey);
    // The message windows differ in colour, so the mean of the wood serves as it is for the F2
    // pictures and tinted for those of F3 and F4. Soft edges are then worked out against a colour
    // close to what lies behind them.
    const Rgb onWood = woodMean();
    const Rgb onRed = tinted(onWood, colorValue(0x00A8A0FF));
    const Rgb onBlue = tinted(onWood, colorValue(0x00D70000));
    const Rgb titleKey = colorValue(0x00000000);
    store(out, "F2_TITEL", flatten(messageTitle(), titleKey, onWood, false, 40), titleKey, onWood);
    // The same close button is flattened three times with one key and three backdrops, so only its
    // edge pixels can differ.
    for (const auto& [name, backdrop] :
         {std::pair{"F2_AUS", onWood}, std::pair{"F3_AUS", onRed}, std::pair{"F4_AUS", onBlue}})
        store(out, name, flatten(roundButton(Glyph::Close, buttonRed), windowGreen, backdrop), windowGreen, backdrop);
    const Rgb smileKey = colorValue(0x0029B8D0), warnKey = colorValue(0x005555BD), clockKey = colorValue(0x00811E11);
    store(out, "F2_EMBLEM", flatten(smiley(), smileKey, onWood), smileKey, onWood);
    store(out, "F3_EMBLEM", flatten(warning(), warnKey, onRed), warnKey, onRed);
    store(out, "F4_EMBLEM", flatten(alarmClock(), clockKey, onBlue), clockKey, onBlue);

    store(out, "SCHILD", plate(), std::nullopt, colorValue(0x0000FFFF));
    Canvas f(40, 40);
    glossyDisc(f.cr(), 20, 20, 18.5, buttonRed);
    whiteCross(f.cr(), 20, 20, 7, 3.8);
    // This pink is the value plate() uses for its face, so the edges of the emblem suit that
    // surface.
    const Rgb lime = colorValue(0x0000FF00), pink = colorValue(0x00C0C0FF);
    store(out, "FEHLER", flatten(f.alpha(), lime, pink), lime, pink);
}

} // namespace gen
