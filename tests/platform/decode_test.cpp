// Decoding of the embedded formats on small fixtures built here: BMP (24-bit and 8-bit
// paletted), CUR (32-bit with alpha, 24-bit and 8-bit with their masks and hot spots), GIF
// frames (transparent index, disposal to the previous picture); and the resource table.
#include <gtest/gtest.h>

#include <gif_lib.h>

#include <cstdint>
#include <vector>

#include "platform/application.h"
#include "platform/bitmap.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/headless/headless_host.h"
#include "platform/host.h"
#include "platform/resources.h"

using namespace platform;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Low byte first, as BMP, CUR and their headers store numbers: 0x1234 becomes 34 12. Bits above
// the sixteenth are dropped by the casts.
void put16(Bytes& b, unsigned v)
{
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
void put32(Bytes& b, std::uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
// Bytes in a row of w pixels, rounded up to a multiple of four as the bitmap formats demand. Three
// pixels of 24 bits give (72 + 31) / 32 * 4 = 12, for 9 bytes of colour; five of 8 bits give 8.
std::size_t stride(int w, int bits) { return (std::size_t(w) * std::size_t(bits) + 31) / 32 * 4; }

// Appends the 40-byte info header shared by the BMP and cursor fixtures. The height is stored as
// given, so a cursor passes its doubled one; a positive height means that the bottom row comes
// first.
void infoHeader(Bytes& b, int w, int h, int bits, std::uint32_t colours)
{
    put32(b, 40);
    put32(b, std::uint32_t(w));
    put32(b, std::uint32_t(h));
    put16(b, 1);
    put16(b, unsigned(bits));
    for (int i = 0; i < 4; ++i) put32(b, 0);
    put32(b, colours);
    put32(b, 0);
}

// pixel(x, y) gives (r, g, b); rows are written bottom-up and padded.
template <class F>
Bytes bmp(int w, int h, int bits, F pixel, const std::vector<Color>& palette = {})
{
    // Palette and rows are gathered first, because the file header in front of them needs their
    // total size.
    Bytes body;
    for (Color c : palette) {
        body.push_back(blueOf(c));
        body.push_back(greenOf(c));
        body.push_back(redOf(c));
        body.push_back(0);
    }
    // Taken before any row is added, so it counts the 14-byte file header, the 40-byte info header
    // and the palette: 54 without one, 66 with three colours.
    const std::size_t offset = 54 + body.size();
    for (int y = h - 1; y >= 0; --y) {
        Bytes row;
        for (int x = 0; x < w; ++x) {
            if (bits == 8) {
                // With 8 bits the callback's result is a palette index, not a colour.
                row.push_back(std::uint8_t(pixel(x, y)));
            } else {
                const Color c = pixel(x, y);
                row.push_back(blueOf(c));
                row.push_back(greenOf(c));
                row.push_back(redOf(c));
            }
        }
        row.resize(stride(w, bits), 0);
        body.insert(body.end(), row.begin(), row.end());
    }
    Bytes f = {'B', 'M'};
    put32(f, std::uint32_t(54 + body.size()));
    put32(f, 0);
    put32(f, std::uint32_t(offset));
    infoHeader(f, w, h, bits, std::uint32_t(palette.size()));
    f.insert(f.end(), body.begin(), body.end());
    return f;
}

// A 4 x 4 cursor: (x, y) is opaque colour c(x, y) unless see-through.
Bytes cur(int bits, Point hot)
{
    const int w = 4, h = 4;
    // The one see-through pixel sits in the top right corner, so a picture flipped either way
    // would show it elsewhere.
    auto see = [](int x, int y) { return x == 3 && y == 0; };
    auto colour = [](int x, int y) { return rgb(std::uint8_t(x * 60), std::uint8_t(y * 60), 7); };
    Bytes dib;
    const std::vector<Color> palette = [&] {
        std::vector<Color> p;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) p.push_back(colour(x, y));
        return p;
    }();
    // A cursor's header counts the colour rows and the mask rows together, hence 8 for a picture 4
    // high. The decoder has to halve it again.
    infoHeader(dib, w, 2 * h, bits, bits == 8 ? 16 : 0);
    if (bits == 8)
        for (Color c : palette) {
            dib.push_back(blueOf(c));
            dib.push_back(greenOf(c));
            dib.push_back(redOf(c));
            dib.push_back(0);
        }
    for (int y = h - 1; y >= 0; --y) {
        Bytes row;
        for (int x = 0; x < w; ++x) {
            const Color c = colour(x, y);
            if (bits == 8) {
                // The palette was filled row by row, so pixel (2, 1) is entry 1 * 4 + 2 = 6.
                row.push_back(std::uint8_t(y * w + x));
                continue;
            }
            row.push_back(blueOf(c));
            row.push_back(greenOf(c));
            row.push_back(redOf(c));
            // An alpha of 200 rather than 255 tells a decoder that reads this byte from one that
            // goes by the mask alone.
            if (bits == 32) row.push_back(see(x, y) ? 0 : 200);
        }
        row.resize(stride(w, bits), 0);
        dib.insert(dib.end(), row.begin(), row.end());
    }
    // The mask follows the colours, also bottom-up, one bit per pixel with the leftmost in the
    // high bit; a set bit means see-through. For x = 3 that is 0x80 >> 3 = 0x10. Four pixels need
    // one byte, padded to four.
    for (int y = h - 1; y >= 0; --y) {
        Bytes row(4, 0);
        for (int x = 0; x < w; ++x)
            if (see(x, y)) row[0] |= std::uint8_t(0x80 >> x);
        dib.insert(dib.end(), row.begin(), row.end());
    }
    Bytes f;
    // Directory header: a reserved zero, type 2 for cursors, then one image.
    put16(f, 0);
    put16(f, 2);
    put16(f, 1);
    f.push_back(w);
    f.push_back(h);
    f.push_back(0);
    f.push_back(0);
    // In a cursor's entry the hot spot takes the two fields that hold planes and bit depth in an
    // icon's.
    put16(f, unsigned(hot.x));
    put16(f, unsigned(hot.y));
    put32(f, std::uint32_t(dib.size()));
    // The picture starts right after the 6-byte header and the 16-byte entry.
    put32(f, 22);
    f.insert(f.end(), dib.begin(), dib.end());
    return f;
}

// Output callback for giflib: UserData is the pointer given to EGifOpen. Returning n reports that
// all bytes were taken; a smaller number would count as a write error.
int writeBytes(GifFileType* gif, const GifByteType* data, int n)
{
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + n);
    return n;
}

// Two 3 x 1 frames: frame 0 paints all red and is disposed to the previous (empty) picture;
// frame 1 paints only its middle pixel blue, index 2 being transparent.
Bytes gif()
{
    Bytes out;
    int error = 0;
    GifFileType* g = EGifOpen(&out, writeBytes, &error);
    // Graphics control extensions belong to GIF89a, and the version has to be set before the
    // screen descriptor writes the file's signature.
    EGifSetGifVersion(g, true);
    GifColorType colours[4] = {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}, {0, 0, 0}};
    ColorMapObject* map = GifMakeMapObject(4, colours);
    EGifPutScreenDesc(g, 3, 1, 2, 0, map);
    const int disposal[2] = {DISPOSE_PREVIOUS, DISPOSE_DO_NOT};
    const GifPixelType rows[2][3] = {{0, 0, 0}, {2, 1, 2}};
    for (int i = 0; i < 2; ++i) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = disposal[i];
        // Counted in hundredths of a second, so each frame lasts 30 ms.
        gcb.DelayTime = 3;
        gcb.TransparentColor = 2;
        GifByteType ext[4];
        const std::size_t n = EGifGCBToExtension(&gcb, ext);
        // The control block applies to the image that follows it, so it must be written before the
        // image descriptor.
        EGifPutExtension(g, GRAPHICS_EXT_FUNC_CODE, int(n), ext);
        EGifPutImageDesc(g, 0, 0, 3, 1, false, nullptr);
        EGifPutLine(g, const_cast<GifPixelType*>(rows[i]), 3);
    }
    // Closing writes the trailer through writeBytes, so it has to happen before out is returned.
    EGifCloseFile(g, &error);
    GifFreeMapObject(map);
    return out;
}

} // namespace

TEST(Decode, Bmp24And8BitKeepTheTransparencySettings)
{
    const Bytes b24 = bmp(3, 2, 24, [](int x, int y) { return rgb(std::uint8_t(x * 10), std::uint8_t(y * 10), 99); });
    Bitmap b;
    b.setTransparent(true);
    b.setTransparentColor(Color(0x000000FF));
    ASSERT_TRUE(b.loadBmp(b24));
    EXPECT_EQ(b.size(), (Size{3, 2}));
    EXPECT_EQ(b.pixel(2, 1), rgb(20, 10, 99)); // bottom-up rows are turned over
    EXPECT_EQ(b.pixel(0, 0), rgb(0, 0, 99));
    EXPECT_TRUE(b.transparent());
    EXPECT_EQ(b.transparentColor(), Color(0x000000FF));

    const std::vector<Color> pal = {0x00787878, 0x00112233, 0x00FFFFFF};
    const Bytes b8 = bmp(
        5, 3, 8, [](int x, int y) { return Color((x + y) % 3); }, pal);
    ASSERT_TRUE(b.loadBmp(b8));
    EXPECT_EQ(b.size(), (Size{5, 3}));
    EXPECT_EQ(b.pixel(1, 0), 0x00112233u);
    EXPECT_EQ(b.pixel(4, 2), 0x00787878u); // index (4 + 2) % 3 = 0
    b.clearTransparentColor();
    // Without a fixed colour the bottom-left pixel is the key again; here it is index (0 + 2) % 3
    // = 2, white.
    EXPECT_EQ(b.transparentColor(), b.pixel(0, 2));

    Bytes broken = b24;
    // The whole file has 54 + 2 * 12 = 78 bytes; 60 keep both headers but cut into the first
    // stored row.
    broken.resize(60);
    EXPECT_FALSE(b.loadBmp(broken));
    EXPECT_EQ(b.size(), (Size{5, 3})); // unchanged
}

TEST(Decode, CursorsOfEveryDepthWithMaskAndHotSpot)
{
    for (int bits : {32, 24, 8}) {
        const std::optional<CursorImage> c = decodeCursor(cur(bits, {3, 1}));
        ASSERT_TRUE(c) << bits;
        EXPECT_EQ(c->width, 4);
        EXPECT_EQ(c->height, 4);
        EXPECT_EQ(c->hotSpot, (Point{3, 1})) << bits;
        // Four bytes per pixel in the order red, green, blue, alpha, with the top row first: (2,
        // 1) starts at byte 24.
        const auto px = [&](int x, int y) { return &c->rgba[std::size_t((y * 4 + x) * 4)]; };
        EXPECT_EQ(px(3, 0)[3], 0) << bits;   // see-through corner
        EXPECT_EQ(px(2, 1)[0], 120) << bits; // red = x * 60
        EXPECT_EQ(px(2, 1)[1], 60) << bits;
        // The two depths without alpha get full opacity wherever the mask bit is clear.
        EXPECT_EQ(px(2, 1)[3], bits == 32 ? 200 : 255) << bits;
    }
    EXPECT_FALSE(decodeCursor(Bytes(10, 0)));
}

TEST(Decode, GifFramesWithTransparencyAndRestoreToPrevious)
{
    // Destroyed in reverse order: the image before its form, and the application before the host
    // it was built on.
    HeadlessHost host;
    Application app{host};
    Form form;
    AnimatedImage a(form);
    ASSERT_TRUE(a.loadGif(gif()));
    EXPECT_EQ(a.width(), 3);
    EXPECT_EQ(a.height(), 1);
    ASSERT_EQ(a.frameCount(), 2);
    const Bitmap& f0 = a.frame(0);
    const Bitmap& f1 = a.frame(1);
    EXPECT_EQ(f0.pixel(0, 0), rgb(255, 0, 0));
    // Frame 0 was restored to the empty picture: only the blue pixel is covered.
    EXPECT_EQ(f1.pixel(1, 0), rgb(0, 0, 255));
    EXPECT_TRUE(f1.transparent());
    // Had frame 0 stayed in place, the two outer pixels would still be red.
    EXPECT_EQ(f1.pixel(0, 0), f1.transparentColor());
    EXPECT_EQ(f1.pixel(2, 0), f1.transparentColor());

    // Played once by the frames' delays (30 ms); the last frame stays.
    form.setColor(clBlack);
    a.setAnimate(true);
    EXPECT_EQ(a.currentFrame(), 0);
    EXPECT_EQ(form.windowImage().pixel(0, 0), rgb(255, 0, 0));
    host.runFor(app, 30);
    EXPECT_EQ(a.currentFrame(), 1);
    // The left pixel of frame 1 is see-through, so the form's own colour appears and no red is
    // left behind.
    EXPECT_EQ(form.windowImage().pixel(0, 0), clBlack);
    host.runFor(app, 200);
    EXPECT_EQ(a.currentFrame(), 1);
    a.setAnimate(false);
    a.setAnimate(true); // restarts
    EXPECT_EQ(a.currentFrame(), 0);
}

TEST(Resources, FoundByTypeAndNameWithoutRegardToCase)
{
    // Static because the table hands out the addresses of these very entries, as the count below
    // relies on; they must outlive the test.
    static const std::uint8_t one[] = {1}, two[] = {2}, three[] = {3};
    static const Resource first[] = {{ResourceType::Bitmap, "START", one}, {ResourceType::Wave, "START", two}};
    static const Resource later[] = {{ResourceType::Bitmap, "start", three}};
    addResources(first);
    addResources(later);
    addResources(first); // twice: no duplicates
    const Resource* r = findResource(ResourceType::Bitmap, "Start");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(resourceBytes(*r)[0], 1); // the first added wins
    EXPECT_EQ(resourceBytes(*findResource(ResourceType::Wave, "start"))[0], 2);
    EXPECT_EQ(findResource(ResourceType::Cursor, "start"), nullptr);
    int starts = 0;
    // Compared by address, so entries registered elsewhere do not matter; a second registration of
    // first would make this 4.
    for (const Resource* e : allResources()) starts += e == &first[0] || e == &first[1];
    EXPECT_EQ(starts, 2);
}

// Giving up the memory of bytes that are not read-only file data would lose them.
TEST(Resources, BytesOfTheProgramsOwnMemoryAreKept)
{
    // Five times 4096 bytes hold several whole 4096-byte pages wherever the vector happens to
    // start. The pattern is almost nowhere zero, so a page given up and read back as zeros would
    // differ from the copy.
    std::vector<std::uint8_t> bytes(5 * 4096);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = std::uint8_t(i * 7 + 1);
    const std::vector<std::uint8_t> copy = bytes;
    releaseResourceMemory(bytes);
    EXPECT_EQ(bytes, copy);
}
