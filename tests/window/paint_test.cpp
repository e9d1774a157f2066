// The frame painter and the tint, pixel by pixel.
#include <gtest/gtest.h>

#include "platform/bitmap.h"
#include "window/paint.h"

namespace {

using platform::Bitmap;
using platform::Color;

constexpr Color light = 0x0000BB00;
constexpr Color shadow = 0x00004400;
constexpr Color grund = 0x00336600;

Bitmap framed(int w, int h, bool inner, int width)
{
    Bitmap b(w, h, grund);
    window::border(b.canvas(), w, h, light, shadow, inner, std::uint8_t(width));
    return b;
}

TEST(Border, MainWindowFrame)
{
    const Bitmap b = framed(993, 981, true, 6);
    struct Case {
        int x, y;
        Color c;
        const char* what;
    };
    const Case cases[] = {
        {0, 0, light, "outer top-left corner"},
        {500, 0, light, "outer top edge"},
        {0, 500, light, "outer left edge"},
        {5, 500, light, "outer left band, innermost"},
        {992, 980, shadow, "outer bottom-right corner"},
        {992, 0, shadow, "top-right corner belongs to the right edge"},
        {0, 980, shadow, "bottom-left corner belongs to the bottom edge"},
        {987, 500, shadow, "outer right band, innermost"},
        {500, 975, shadow, "outer bottom band, innermost"},
        {6, 6, shadow, "inner band top-left"},
        {11, 500, shadow, "inner left band"},
        {500, 11, shadow, "inner top band"},
        {986, 974, light, "inner band bottom-right"},
        {981, 500, light, "inner right band"},
        {500, 969, light, "inner bottom band"},
        {12, 12, grund, "inside the frame"},
        {980, 968, grund, "inside the frame, bottom right"},
    };
    for (const Case& c : cases) EXPECT_EQ(b.pixel(c.x, c.y), c.c) << c.what << " (" << c.x << ", " << c.y << ")";
}

TEST(Border, WidthZeroPaintsNothing)
{
    const Bitmap b = framed(40, 30, true, 0);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(b.pixel(x, y), grund) << x << ", " << y;
}

TEST(Border, WithoutInnerBandOnlyTheOuterBand)
{
    const Bitmap b = framed(40, 30, false, 6);
    EXPECT_EQ(b.pixel(5, 15), light);
    EXPECT_EQ(b.pixel(34, 15), shadow);
    EXPECT_EQ(b.pixel(6, 15), grund);
    EXPECT_EQ(b.pixel(6, 6), grund);
    EXPECT_EQ(b.pixel(33, 23), grund);
}

struct TintCase {
    Color colour;
    Color in;
    Color out;
};

class Graustufen : public ::testing::TestWithParam<TintCase> {};

TEST_P(Graustufen, Pixel)
{
    const TintCase c = GetParam();
    // Odd width: the loop must reach the last pixel of each row, and no byte beyond it.
    Bitmap b(3, 2, c.in);
    window::graustufen(b, c.colour);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(b.pixel(x, y), c.out) << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Graustufen,
    ::testing::Values(TintCase{0x00FFFFFF, 0x00FFFFFF, 0x00FEFEFE}, // white stays a light grey of 254
                      TintCase{0x00FFFFFF, 0x00000000, 0x00000000}, // black stays black
                      TintCase{0x00000000, 0x00FFFFFF, 0x00000000}, // no tint: everything black
                      TintCase{0x00000000, 0x0080C0E0, 0x00000000},
                      TintCase{0x00FFFFFF, 0x000000FF, 0x004B4B4B},   // red: u = 77 * 255 >> 8 = 76, then 75
                      TintCase{0x00FFFFFF, 0x0000FF00, 0x00959595},   // green: u = 150, then 149
                      TintCase{0x00FFFFFF, 0x00FF0000, 0x001A1A1A},   // blue: u = 27, then 26
                      TintCase{0x00A8A0FF, 0x00FFFFFF, 0x00A79FFE},   // the info-error tint on white
                      TintCase{0x00D70000, 0x00FFFFFF, 0x00D60000})); // the time-up tint on white

TEST(GraustufenRows, EveryPixelOfEveryRowOnce)
{
    // A row whose byte count is not a multiple of four: each pixel is converted exactly once.
    Bitmap b(5, 3, 0x00FFFFFF);
    b.setPixel(4, 2, 0x000000FF);
    window::graustufen(b, 0x00FFFFFF);
    EXPECT_EQ(b.pixel(0, 0), 0x00FEFEFEu);
    EXPECT_EQ(b.pixel(4, 0), 0x00FEFEFEu);
    EXPECT_EQ(b.pixel(4, 2), 0x004B4B4Bu);
}

} // namespace
