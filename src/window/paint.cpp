// Frame and tint.
#include "window/paint.h"

#include "platform/cpu_clones.h"
#include "window/main_window.h"

namespace window {

void border(platform::Canvas& c, int width, int height, platform::Color Licht, platform::Color Schatten, bool Innenrand,
            std::uint8_t Breite)
{
    const int W = width - 1;
    const int H = height - 1;
    // One band from offset i inward; bv: raised (light at top and left).
    auto go = [&](bool bv, int i) {
        c.penColor = bv ? Licht : Schatten;
        for (int k = 0; k < Breite; ++k) {
            const int X = i + k;
            c.moveTo(W - X, X);
            c.lineTo(X, X);
            c.lineTo(X, H - X);
        }
        c.penColor = bv ? Schatten : Licht;
        for (int k = 0; k < Breite; ++k) {
            const int X = i + k;
            c.moveTo(W - X, X);
            c.lineTo(W - X, H - X);
            c.lineTo(X - 1, H - X);
        }
    };
    go(true, 0);
    if (Innenrand) go(false, Breite);
}

void border(platform::Form& frm, platform::Color Licht, platform::Color Schatten, bool Innenrand, std::uint8_t Breite)
{
    border(frm.canvas(), frm.width(), frm.height(), Licht, Schatten, Innenrand, Breite);
}

namespace {

// One row of 24-bit pixels. Built a second time for AVX2, where the loop runs many pixels at
// once; the processor picks the build at start.
KALOTTA_CPU_CLONES("avx2", "default")
void tintRow(std::uint8_t* p, int bytes, unsigned r, unsigned g, unsigned b)
{
    for (int x = 0; x < bytes - 1; x += 3) {
        const unsigned u = (77u * p[x + 2] + 151u * p[x + 1] + 28u * p[x]) >> 8;
        p[x] = std::uint8_t((b * u) >> 8);
        p[x + 1] = std::uint8_t((g * u) >> 8);
        p[x + 2] = std::uint8_t((r * u) >> 8);
    }
}

} // namespace

void graustufen(platform::Bitmap& Source, platform::Color Farbe)
{
    const unsigned r = platform::redOf(Farbe);
    const unsigned g = platform::greenOf(Farbe);
    const unsigned b = platform::blueOf(Farbe);
    const int bytes = 3 * Source.width();
    for (int y = 0; y < Source.height(); ++y) tintRow(Source.scanLine(y), bytes, r, g, b);
}

void TForm1::border(platform::Form& frm, platform::Color Licht, platform::Color Schatten, bool Innenrand,
                    std::uint8_t Breite)
{
    window::border(frm, Licht, Schatten, Innenrand, Breite);
}

} // namespace window
