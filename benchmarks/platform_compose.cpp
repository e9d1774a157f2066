// Window layer figures: a full recomposition of a form the size of the main window, with its
// launchers, transparent rows and captions; and tinting a window-sized picture in one pass.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/headless/headless_host.h"

using namespace platform;

namespace {

// Builds the whole scene once in its constructor, so a benchmark that makes one before its loop
// times only the drawing. The order of the members matters: the application needs the host, each
// control is built on the form, and since members are destroyed in reverse, the controls go before
// the form.
struct MainWindowLike {
    HeadlessHost host{{1920, 1080}};
    Application app{host};
    Form form;
    std::vector<std::unique_ptr<Control>> controls;

    MainWindowLike()
    {
        form.setClientWidth(993);
        form.setClientHeight(981);
        form.setColor(0x00336600);
        // 26 launchers, key colour at the bottom-left, a shape drawn in them.
        for (int i = 0; i < 26; ++i) {
            auto img = std::make_unique<Image>(form);
            Bitmap pic(61, 91, 0x00336600);
            pic.canvas().brushColor = 0x0000C0FF;
            pic.canvas().penColor = 0x00202020;
            pic.canvas().roundRect(8, 4, 53, 87, 10, 10);
            img->setAutoSize(true);
            img->setTransparent(true);
            img->setPicture(pic);
            img->setLeft(13 + (i % 13) * 61);
            // Thirteen to a row, 61 apart, so the pictures sit side by side: i = 6 lands at 379, i
            // = 12 at 745. From i = 13 on the column starts again at 13, in the lower row.
            img->setTop(i < 13 ? 71 : 870);
            controls.push_back(std::move(img));
        }
        // 12 transparent rows of balls on white.
        for (int r = 0; r < 12; ++r) {
            auto row = std::make_unique<Image>(form);
            Bitmap pic(793, 59, clWhite);
            pic.canvas().brushColor = 0x000000FF;
            pic.canvas().penColor = 0x00000080;
            // Even rows step by 1 and get 13 balls, odd rows step by 2 and get 7, so both dense
            // and sparse pictures are composed.
            for (int c = 0; c < 13; c += 1 + (r % 2)) pic.canvas().ellipse(c * 61 + 2, 2, c * 61 + 59, 57);
            row->setAutoSize(true);
            row->setTransparent(true);
            row->setPicture(pic);
            row->setLeft(13);
            // The rows fill the gap between the launchers exactly: the upper ones end at 71 + 91 =
            // 162, and the last row ends at 162 + 59 * 12 = 870, where the lower ones begin.
            row->setTop(162 + 59 * r);
            controls.push_back(std::move(row));
        }
        // 20 captions, bold and regular, some opaque.
        for (int i = 0; i < 20; ++i) {
            auto l = std::make_unique<Label>(form);
            l->setFont({"Arial", i % 3 == 0 ? 13 : 27, i % 3 != 0, 0x000EDA74});
            l->setCaption(i % 2 ? "Schwierig:" : "00:00:00");
            // Every fourth caption is opaque, five of the 20.
            l->setTransparent(i % 4 != 0);
            l->setColor(0x0000A400);
            l->setLeft(820);
            l->setTop(40 * i + 20);
            controls.push_back(std::move(l));
        }
        form.onPaint = [](Form& f) {
            Canvas& c = f.canvas();
            c.penColor = 0x0000BB00;
            // Six nested corners make an edge six pixels thick on the left and the top; i = 0 runs
            // from (0, 980) up to (0, 0) and across to (992, 0).
            for (int i = 0; i < 6; ++i) {
                c.moveTo(i, 981 - 1 - i);
                c.lineTo(i, i);
                c.lineTo(993 - 1 - i, i);
            }
        };
        form.show();
    }
};

void BM_FullRecompositionAndPresent(benchmark::State& state)
{
    MainWindowLike w;
    for (auto _ : state) {
        // Damages the whole form again in each round; without it the flush would have no full
        // recomposition to do.
        w.form.invalidate();
        w.form.flush();
        benchmark::DoNotOptimize(w.host.presented(w.form.windowId()).scanLine(0));
    }
}
BENCHMARK(BM_FullRecompositionAndPresent)->Unit(benchmark::kMicrosecond);

void BM_WindowImage(benchmark::State& state)
{
    MainWindowLike w;
    for (auto _ : state) {
        // The snapshot is a new bitmap in each round, so making and freeing it is part of the
        // time.
        Bitmap img = w.form.windowImage();
        benchmark::DoNotOptimize(img.scanLine(0));
    }
}
BENCHMARK(BM_WindowImage)->Unit(benchmark::kMicrosecond);

// The game's tint: grey value u of each pixel, each channel scaled by the tint's channel.
void tint(Bitmap& b, Color tintColour)
{
    const unsigned tr = redOf(tintColour), tg = greenOf(tintColour), tb = blueOf(tintColour);
    const int w = b.width();
    for (int y = 0; y < b.height(); ++y) {
        std::uint8_t* p = b.scanLine(y);
        for (int x = 0; x < w; ++x, p += 3) {
            // The weights add up to 256, so the shift by 8 keeps grey within a byte: white gives
            // 255 * 256 >> 8 = 255. Bytes lie blue, green, red.
            const unsigned u = (77u * p[2] + 151u * p[1] + 28u * p[0]) >> 8;
            p[0] = std::uint8_t((tb * u) >> 8);
            p[1] = std::uint8_t((tg * u) >> 8);
            p[2] = std::uint8_t((tr * u) >> 8);
        }
    }
}

void BM_TintPlainLoop993x981(benchmark::State& state)
{
    Bitmap b(993, 981, 0x00336600);
    // Sets every seventh pixel, 142 to a row, to a colour worked out from x alone; the mask keeps
    // its low 24 bits.
    for (int y = 0; y < 981; ++y)
        for (int x = 0; x < 993; x += 7) b.setPixel(x, y, static_cast<Color>(x) * 2654435761u & 0x00FFFFFF);
    for (auto _ : state) {
        // Tints the same bitmap in place over and over. The loop does not branch on pixel values,
        // so its work stays the same as the picture changes.
        tint(b, 0x00FFFFFF);
        benchmark::DoNotOptimize(b.scanLine(0));
    }
}
BENCHMARK(BM_TintPlainLoop993x981)->Unit(benchmark::kMicrosecond);

// The layer's own tint, vectorised.
void BM_GreyTint993x981(benchmark::State& state)
{
    // The same size, pixels and tint as for the plain loop, so that the two times can be compared.
    Bitmap b(993, 981, 0x00336600);
    for (int y = 0; y < 981; ++y)
        for (int x = 0; x < 993; x += 7) b.setPixel(x, y, static_cast<Color>(x) * 2654435761u & 0x00FFFFFF);
    for (auto _ : state) {
        greyTint(b, 0x00FFFFFF);
        benchmark::DoNotOptimize(b.scanLine(0));
    }
}
BENCHMARK(BM_GreyTint993x981)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
