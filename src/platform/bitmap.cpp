// 24-bit pictures and their loading from BMP files (24-bit, 32-bit, and 1/4/8-bit paletted).
#include "platform/bitmap.h"

#include <algorithm>
#include <cstring>

#include "platform/cpu_clones.h"
#include "platform/resources.h"

namespace platform {
namespace {

// Holds pictures as rows of three-byte pixels (blue, green, red) packed top row first with no
// padding, and decodes BMP data into that layout. Loading runs from loadFromResource through
// loadBmp, which relies on bmpSize to check the header before it unpacks a row. Each bitmap owns a
// canvas bound to its own address, so copies and moves transfer the drawing settings and never the
// canvas itself. Changes to pixels, size or transparency go through touch, which moves the
// generation counter on.
std::uint32_t rd16(const std::uint8_t* p) { return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8); }
std::uint32_t rd32(const std::uint8_t* p) { return rd16(p) | (rd16(p + 2) << 16); }

void copySettings(Canvas& to, const Canvas& from)
{
    to.penColor = from.penColor;
    to.brushColor = from.brushColor;
    to.brushStyle = from.brushStyle;
    to.font = from.font;
}

} // namespace

Bitmap::Bitmap() : canvas_(std::make_unique<Canvas>(*this)) {}

Bitmap::Bitmap(int width, int height, Color fill) : canvas_(std::make_unique<Canvas>(*this))
{
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.resize(std::size_t(width_) * std::size_t(height_) * 3);
    this->fill(fill);
}

// The canvas is built anew because a Canvas keeps a pointer to its target; a copied one would go
// on drawing into the source. The pen position is not carried over, and the generation counter
// starts at 0 again.
Bitmap::Bitmap(const Bitmap& o)
    : width_(o.width_), height_(o.height_), pixels_(o.pixels_), transparent_(o.transparent_), fixedKey_(o.fixedKey_),
      key_(o.key_), canvas_(std::make_unique<Canvas>(*this))
{
    copySettings(*canvas_, *o.canvas_);
}

Bitmap& Bitmap::operator=(const Bitmap& o)
{
    if (this == &o) return *this;
    width_ = o.width_;
    height_ = o.height_;
    pixels_ = o.pixels_;
    transparent_ = o.transparent_;
    fixedKey_ = o.fixedKey_;
    key_ = o.key_;
    copySettings(*canvas_, *o.canvas_);
    // Bumps this bitmap's own counter instead of taking the source's, which could happen to equal
    // the value an observer last saw.
    touch();
    return *this;
}

Bitmap::Bitmap(Bitmap&& o) noexcept
    : width_(o.width_), height_(o.height_), pixels_(std::move(o.pixels_)), transparent_(o.transparent_),
      fixedKey_(o.fixedKey_), key_(o.key_), generation_(o.generation_ + 1), canvas_(std::make_unique<Canvas>(*this))
{
    copySettings(*canvas_, *o.canvas_);
    // The vector has been moved out, so the size must go to 0 with it; otherwise row offsets would
    // point past the source's storage. The source keeps its own canvas and stays usable as an
    // empty picture.
    o.width_ = o.height_ = 0;
    o.pixels_.clear();
    o.touch();
}

Bitmap& Bitmap::operator=(Bitmap&& o) noexcept
{
    // Without this test, a self-move would reach the lines below that empty the source and lose
    // the picture.
    if (this == &o) return *this;
    width_ = o.width_;
    height_ = o.height_;
    pixels_ = std::move(o.pixels_);
    transparent_ = o.transparent_;
    fixedKey_ = o.fixedKey_;
    key_ = o.key_;
    copySettings(*canvas_, *o.canvas_);
    touch();
    o.width_ = o.height_ = 0;
    o.pixels_.clear();
    o.touch();
    return *this;
}

Bitmap::~Bitmap() = default;

void Bitmap::setSize(int width, int height)
{
    width = std::max(0, width);
    height = std::max(0, height);
    // An unchanged size leaves the generation counter as it was.
    if (width == width_ && height == height_) return;
    // A new buffer is needed because a change of width shifts the start of each row after the
    // first.
    std::vector<std::uint8_t> next(std::size_t(width) * std::size_t(height) * 3);
    const Color c = canvas_->brushColor;
    const std::uint8_t bgr[3] = {blueOf(c), greenOf(c), redOf(c)};
    const int keepW = std::min(width, width_), keepH = std::min(height, height_);
    // One row of the brush colour, copied wherever the old picture does not reach (pixel by
    // pixel, a window-sized picture took a millisecond).
    std::vector<std::uint8_t> blank(std::size_t(width) * 3);
    for (int x = 0; x < width; ++x) std::memcpy(blank.data() + std::size_t(x) * 3, bgr, 3);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = next.data() + std::size_t(y) * std::size_t(width) * 3;
        int from = 0;
        if (y < keepH) {
            std::memcpy(row, pixels_.data() + std::size_t(y) * std::size_t(width_) * 3, std::size_t(keepW) * 3);
            from = keepW;
        }
        // Growing 2x2 to 3x3, rows 0 and 1 keep 6 bytes and take 3 from the blank row, while row 2
        // takes all 9. When the width shrinks, the kept rows copy nothing here.
        std::memcpy(row + std::size_t(from) * 3, blank.data() + std::size_t(from) * 3, std::size_t(width - from) * 3);
    }
    pixels_ = std::move(next);
    width_ = width;
    height_ = height;
    touch();
}

std::uint8_t* Bitmap::scanLine(int y)
{
    // The counter moves when the pointer is handed out, not when bytes are written, so later
    // writes through a kept pointer go uncounted. The row number is not checked, and replacing the
    // pixel storage invalidates the pointer.
    touch();
    return pixels_.data() + std::size_t(y) * std::size_t(width_) * 3;
}

const std::uint8_t* Bitmap::scanLine(int y) const { return pixels_.data() + std::size_t(y) * std::size_t(width_) * 3; }

Color Bitmap::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return clBlack;
    const std::uint8_t* p = pixels_.data() + (std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 3;
    return rgb(p[2], p[1], p[0]);
}

void Bitmap::setPixel(int x, int y, Color c)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = pixels_.data() + (std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 3;
    p[0] = blueOf(c);
    p[1] = greenOf(c);
    p[2] = redOf(c);
    touch();
}

void Bitmap::fill(Color c)
{
    const std::uint8_t b = blueOf(c), g = greenOf(c), r = redOf(c);
    if (b == g && g == r) {
        std::memset(pixels_.data(), b, pixels_.size());
    } else if (!pixels_.empty()) {
        pixels_[0] = b;
        pixels_[1] = g;
        pixels_[2] = r;
        // The filled part doubles on each pass: for 5 pixels, done goes 3, 6, 12, 15. Since k
        // never exceeds done, source and destination do not overlap.
        for (std::size_t done = 3; done < pixels_.size();) {
            const std::size_t k = std::min(done, pixels_.size() - done);
            std::memcpy(pixels_.data() + done, pixels_.data(), k);
            done += k;
        }
    }
    touch();
}

void Bitmap::setTransparent(bool on)
{
    if (transparent_ == on) return;
    transparent_ = on;
    touch();
}

Color Bitmap::transparentColor() const
{
    // With no fixed key the colour is read afresh on each call, so drawing over the bottom-left
    // pixel changes it. An empty picture has no such pixel and reports key_.
    if (fixedKey_ || empty()) return key_;
    return pixel(0, height_ - 1);
}

void Bitmap::setTransparentColor(Color key)
{
    fixedKey_ = true;
    key_ = key;
    touch();
}

void Bitmap::clearTransparentColor()
{
    fixedKey_ = false;
    key_ = clWhite;
    touch();
}

Size Bitmap::bmpSize(std::span<const std::uint8_t> d) { return bmpSize(d, d.size()); }

Size Bitmap::bmpSize(std::span<const std::uint8_t> d, std::size_t fileSize)
{
    // The 54 bytes cover the 14-byte file header and the 40-byte info header, including the colour
    // count that loadBmp reads at byte 46.
    if (d.size() < 14 + 40 || fileSize < d.size() || d[0] != 'B' || d[1] != 'M') return {};
    const std::uint32_t offset = rd32(&d[10]);
    const std::uint32_t headerSize = rd32(&d[14]);
    if (headerSize < 40 || 14 + std::size_t(headerSize) > fileSize) return {};
    const std::int32_t w = std::int32_t(rd32(&d[18]));
    const std::int32_t hRaw = std::int32_t(rd32(&d[22]));
    const unsigned bits = rd16(&d[28]);
    const std::uint32_t compression = rd32(&d[30]);
    // INT32_MIN has to be ruled out before std::abs, which cannot represent its positive value.
    // Other negative heights are valid and mean that the rows are stored top first.
    if (w <= 0 || hRaw == 0 || hRaw == INT32_MIN || w > 32768 || std::abs(hRaw) > 32768) return {};
    if (compression != 0 && !(compression == 3 && bits == 32)) return {};
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return {};
    const int h = hRaw > 0 ? hRaw : -hRaw;
    // Rows are padded to a multiple of 4 bytes: 5 pixels at 24 bits make 120 bits, (120 + 31) / 32
    // * 4 = 16 bytes, one of them padding.
    const std::size_t stride = (std::size_t(w) * bits + 31) / 32 * 4;
    if (std::size_t(offset) + stride * std::size_t(h) > fileSize) return {};
    return {w, h};
}

bool Bitmap::loadBmp(std::span<const std::uint8_t> d)
{
    // bmpSize decides which files are whole; what it has checked is read here without checks.
    const Size size = bmpSize(d);
    if (size.width <= 0) return false;
    const int w = size.width, h = size.height;
    const std::uint32_t offset = rd32(&d[10]);
    const std::uint32_t headerSize = rd32(&d[14]);
    const bool bottomUp = std::int32_t(rd32(&d[22])) > 0;
    const unsigned bits = rd16(&d[28]);
    std::uint32_t colours = rd32(&d[46]);
    const std::size_t stride = (std::size_t(w) * bits + 31) / 32 * 4;

    std::vector<std::uint8_t> palette; // b, g, r per entry
    // A colour count of 0 means a full table. bmpSize does not look at the palette, so its extent
    // is checked here. Padding to 1 << bits entries keeps any index the pixel bits can form within
    // the vector.
    if (bits <= 8) {
        if (colours == 0 || colours > (1u << bits)) colours = 1u << bits;
        const std::size_t at = 14 + headerSize;
        if (at + std::size_t(colours) * 4 > d.size()) return false;
        for (std::uint32_t i = 0; i < colours; ++i) {
            palette.push_back(d[at + i * 4]);
            palette.push_back(d[at + i * 4 + 1]);
            palette.push_back(d[at + i * 4 + 2]);
        }
        palette.resize(std::size_t(1u << bits) * 3, 0); // indices past the table read black
    }

    std::vector<std::uint8_t> px(std::size_t(w) * std::size_t(h) * 3);
    for (int y = 0; y < h; ++y) {
        // Bottom-up files are flipped here: with h = 3, output row 0 comes from stored row 2.
        const std::uint8_t* src = d.data() + offset + stride * std::size_t(bottomUp ? h - 1 - y : y);
        std::uint8_t* dst = px.data() + std::size_t(y) * std::size_t(w) * 3;
        switch (bits) {
        case 24: std::memcpy(dst, src, std::size_t(w) * 3); break;
        case 32:
            // The fourth byte of each source pixel is dropped.
            for (int x = 0; x < w; ++x) std::memcpy(dst + x * 3, src + x * 4, 3);
            break;
        default:
            for (int x = 0; x < w; ++x) {
                unsigned index;
                // The leftmost pixel sits in the highest bits. At 4 bits, even x takes the upper
                // half of the byte; at 1 bit, x = 10 reads byte 1 shifted right by 5.
                if (bits == 8)
                    index = src[x];
                else if (bits == 4)
                    index = (src[x / 2] >> (x % 2 ? 0 : 4)) & 15;
                else
                    index = (src[x / 8] >> (7 - x % 8)) & 1;
                std::memcpy(dst + x * 3, &palette[index * 3], 3);
            }
        }
    }
    // Failures return before this point, so a rejected file leaves the old picture intact.
    // Transparency and canvas settings survive a successful load.
    pixels_ = std::move(px);
    width_ = w;
    height_ = h;
    touch();
    return true;
}

namespace {

// Sixteen pixels at a time through a small buffer, which the compiler turns into vector code;
// built for several instruction sets and picked at load time.
KALOTTA_CPU_CLONES("avx2", "ssse3", "default")
void tintRow(std::uint8_t* p, int n, unsigned tr, unsigned tg, unsigned tb)
{
    int x = 0;
    for (; x + 16 <= n; x += 16, p += 48) {
        // Sixteen bits are enough: the weights add up to 256, so a grey value is at most 255 * 256
        // >> 8 = 255.
        std::uint16_t u[16];
        for (int i = 0; i < 16; ++i)
            u[i] = std::uint16_t((77u * p[i * 3 + 2] + 151u * p[i * 3 + 1] + 28u * p[i * 3]) >> 8);
        for (int i = 0; i < 16; ++i) {
            p[i * 3] = std::uint8_t((tb * u[i]) >> 8);
            p[i * 3 + 1] = std::uint8_t((tg * u[i]) >> 8);
            p[i * 3 + 2] = std::uint8_t((tr * u[i]) >> 8);
        }
    }
    // Handles the last n % 16 pixels with the same arithmetic, so a pixel's result does not depend
    // on its column. For n = 20 the blocks cover 16 pixels and this loop 4.
    for (; x < n; ++x, p += 3) {
        const unsigned u = (77u * p[2] + 151u * p[1] + 28u * p[0]) >> 8;
        p[0] = std::uint8_t((tb * u) >> 8);
        p[1] = std::uint8_t((tg * u) >> 8);
        p[2] = std::uint8_t((tr * u) >> 8);
    }
}

} // namespace

void greyTint(Bitmap& b, Color tint)
{
    for (int y = 0; y < b.height(); ++y) tintRow(b.scanLine(y), b.width(), redOf(tint), greenOf(tint), blueOf(tint));
}

bool Bitmap::loadFromResource(std::string_view name)
{
    const Resource* r = findResource(ResourceType::Bitmap, name);
    // The resource is released only after a successful decode; on failure its bytes are left
    // alone.
    if (r == nullptr || !loadBmp(resourceBytes(*r))) return false;
    releaseResource(*r); // decoded: the embedded bytes need not stay in memory
    return true;
}

} // namespace platform
