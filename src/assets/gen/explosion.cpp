// The explosion: 17 frames of a fireball that flashes, grows, cools into smoke and fades.
// Each frame is a heat field mapped onto its own 255-colour fire palette (index 255 is
// see-through), so the palette itself carries the cooling from white-hot to grey smoke.
#include "catalogue.h"

#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace gen {
namespace {

constexpr int W = 71, H = 85, frames = 17, clear = 255;

int appendGif(GifFileType* gif, const GifByteType* data, int length)
{
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

void check(int result, const char* what)
{
    if (result != GIF_OK) {
        std::fprintf(stderr, "kalotta_assetgen: writing the explosion failed at %s\n", what);
        std::exit(1);
    }
}

// Colour of heat h (0..1) in frame f: hot cores white-yellow, edges red, later smoke grey.
Rgb fire(double h, double age)
{
    const Rgb ramp[] = {{60, 16, 8}, {150, 30, 6}, {230, 80, 10}, {255, 160, 30}, {255, 230, 120}, {255, 255, 235}};
    const double x = std::clamp(h, 0.0, 1.0) * 5;
    const int i = std::min(4, static_cast<int>(x));
    const Rgb c = mix(ramp[i], ramp[i + 1], x - i);
    const double grey = 0.3 * c.r + 0.55 * c.g + 0.15 * c.b;
    const Rgb smoke{static_cast<std::uint8_t>(std::min(255.0, grey * 0.55 + 40)),
                    static_cast<std::uint8_t>(std::min(255.0, grey * 0.52 + 36)),
                    static_cast<std::uint8_t>(std::min(255.0, grey * 0.5 + 34))};
    return mix(c, smoke, std::clamp((age - 0.35) / 0.5, 0.0, 1.0));
}

} // namespace

void makeExplosion(Collection& out)
{
    Bytes bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, appendGif, &error);
    if (!gif) {
        std::fprintf(stderr, "kalotta_assetgen: giflib cannot start (%d)\n", error);
        std::exit(1);
    }
    EGifSetGifVersion(gif, true);
    check(EGifPutScreenDesc(gif, W, H, 8, 0, nullptr), "screen");
    const Noise noise(0xB0B);
    const double cx = 35.5, cy = 48; // the ball sits in the lower 59 rows
    std::vector<GifByteType> pixels(std::size_t(W) * H);
    Picture sheetFrame(W * frames, H, white);
    for (int f = 0; f < frames; ++f) {
        const double age = double(f) / (frames - 1);
        const double radius = 21 + 15 * (1 - std::exp(-f / 3.0));
        const double strength = f < 2 ? 1.0 : 0.25 + 0.9 * std::pow(1 - age, 1.3);
        const double rise = 9 * age; // smoke drifts up a little
        ColorMapObject* map = GifMakeMapObject(256, nullptr);
        for (int i = 0; i < 255; ++i) {
            const Rgb c = fire(i / 254.0, age);
            map->Colors[i] = {c.r, c.g, c.b};
        }
        map->Colors[clear] = {255, 255, 255};
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const double dx = x + 0.5 - cx, dy = (y + 0.5 - (cy - rise)) * 1.08;
                const double d = std::hypot(dx, dy) / radius;
                const double n = noise.at(x / 6.5 + f * 0.4, y / 6.5 - f * 0.3) * 0.6 +
                                 noise.at(x / 2.8 - f * 0.7, y / 2.8 + 11) * 0.4;
                // Hot in the middle early on, a ragged ring of flame later.
                const double shell = f < 4 ? 1 - d : std::max(1 - std::abs(d - 0.5) * 2.0, (0.8 - 0.5 * age) * (1 - d));
                const double density = shell + (n - 0.5) * (0.7 + 0.5 * age);
                // The cloud thins out towards the end: only its densest wisps stay visible.
                const double fade = std::clamp((age - 0.45) / 0.55, 0.0, 1.0);
                const double cut = 0.08 + 0.98 * fade * fade * (3 - 2 * fade);
                const double h = strength * density;
                const std::size_t at = std::size_t(y) * W + std::size_t(x);
                if (density < cut || d > 1.35) {
                    pixels[at] = clear;
                } else {
                    pixels[at] =
                        static_cast<GifByteType>(std::clamp<long>(std::lround(std::min(1.0, h) * 254), 0, 254));
                    const GifColorType c = map->Colors[pixels[at]];
                    sheetFrame.at(f * W + x, y) = {c.Red, c.Green, c.Blue};
                }
            }
        }
        // Delay 30 ms, transparent index 255, restore what was there before.
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSE_PREVIOUS;
        gcb.UserInputFlag = false;
        gcb.DelayTime = 3;
        gcb.TransparentColor = clear;
        GifByteType ext[4];
        EGifGCBToExtension(&gcb, ext);
        check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext), "control block");
        check(EGifPutImageDesc(gif, 0, 0, W, H, false, map), "frame");
        for (int y = 0; y < H; ++y) check(EGifPutLine(gif, pixels.data() + std::size_t(y) * W, W), "line");
        GifFreeMapObject(map);
    }
    if (EGifCloseFile(gif, &error) != GIF_OK) {
        std::fprintf(stderr, "kalotta_assetgen: closing the explosion failed (%d)\n", error);
        std::exit(1);
    }
    out.add("gif", "BOMB", "gif", bytes);
    out.sheet({"BOMB (17 frames)", sheetFrame, white, boardColour, -1, -1, {}});
}

} // namespace gen
