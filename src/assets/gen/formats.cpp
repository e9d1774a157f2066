// Writers for the resource formats; all little-endian, as the formats require.
#include "formats.h"

#include "assets/version_record.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace gen {
namespace {

// Low byte first whatever the host's byte order: 0x1234 goes out as 34 12. Bits above the
// sixteenth are dropped without notice, so callers must pass values that fit.
void put16(Bytes& b, unsigned v)
{
    b.push_back(static_cast<std::uint8_t>(v & 0xff));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}

void put32(Bytes& b, std::uint32_t v)
{
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}

// Takes exactly four characters and never writes the terminator, so a shorter tag needs its
// trailing space, as "fmt " has.
void putTag(Bytes& b, const char* tag)
{
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Overwrites four bytes that already exist and does not grow the buffer; `at` + 3 must lie inside
// it. It serves sizes that are known only once everything is written.
void set32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xff);
}

// Bits are rounded up to whole 32-bit words, then turned into bytes. A row of 5 pixels at 24 bits
// has 120 bits, which makes 4 words or 16 bytes.
std::size_t rowBytes(int w, int bits) { return (std::size_t(w) * std::size_t(bits) + 31) / 32 * 4; }

// BITMAPINFOHEADER; `height` is the stored height (twice the image for cursors and icons).
void infoHeader(Bytes& b, int w, int height, int bits, std::uint32_t imageSize, std::uint32_t colours)
{
    put32(b, 40);
    put32(b, static_cast<std::uint32_t>(w));
    // A positive height tells readers that the rows are stored bottom-up, which is why the pixel
    // writers here count y downwards.
    put32(b, static_cast<std::uint32_t>(height));
    put16(b, 1);
    put16(b, static_cast<unsigned>(bits));
    put32(b, 0); // no compression
    put32(b, imageSize);
    put32(b, 2835); // 72 dpi
    put32(b, 2835);
    put32(b, colours);
    put32(b, 0);
}

// Fourteen bytes; with the 40 of the info header this gives the 54 that the bitmap writers use as
// their base offset.
void fileHeader(Bytes& b, std::uint32_t size, std::uint32_t offset)
{
    b.push_back('B');
    b.push_back('M');
    put32(b, size);
    put32(b, 0);
    put32(b, offset);
}

// Pixel rows bottom-up, 24 bits (blue, green, red), padded to four bytes.
void rows24(Bytes& b, const Picture& p)
{
    // Zero to three filler bytes: for a width of 5 the row takes 16 bytes, the pixels 15, so the
    // pad is 1.
    const std::size_t pad = rowBytes(p.w, 24) - std::size_t(p.w) * 3;
    for (int y = p.h - 1; y >= 0; --y) {
        for (int x = 0; x < p.w; ++x) {
            const Rgb c = p.at(x, y);
            b.push_back(c.b);
            b.push_back(c.g);
            b.push_back(c.r);
        }
        b.insert(b.end(), pad, 0);
    }
}

// The 1-bit transparency mask of cursors and icons: 1 where the pixel is see-through.
void andMask(Bytes& b, const AlphaPicture& p)
{
    const std::size_t stride = rowBytes(p.w, 1);
    for (int y = p.h - 1; y >= 0; --y) {
        Bytes row(stride, 0);
        for (int x = 0; x < p.w; ++x) {
            // The leftmost pixel sits in the highest bit: x = 10 sets 0x20 in byte 1. The
            // threshold of 128 must match the one in cutOut, or mask and colours would disagree
            // about which pixels show.
            if (p.at(x, y).a < 128) row[std::size_t(x) / 8] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
        }
        b.insert(b.end(), row.begin(), row.end());
    }
}

// For the depths without an alpha channel. See-through pixels all get the same default colour, so
// whatever colour they carried takes up no palette entries.
Picture cutOut(const AlphaPicture& p)
{
    Picture o(p.w, p.h);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const Rgba s = p.at(x, y);
            o.at(x, y) = s.a < 128 ? Rgb{} : Rgb{s.r, s.g, s.b};
        }
    return o;
}

// The DIB of a cursor or icon image: header with doubled height, colours, mask.
Bytes dib(const AlphaPicture& p, CursorDepth depth)
{
    Bytes b;
    const std::uint32_t maskSize = static_cast<std::uint32_t>(rowBytes(p.w, 1) * std::size_t(p.h));
    if (depth == CursorDepth::Alpha32) {
        // The image size counts colours and mask together: 32 x 32 gives 4096 + 128 = 4224. Rows
        // need no padding here, as each pixel fills four bytes.
        infoHeader(b, p.w, 2 * p.h, 32, static_cast<std::uint32_t>(p.w * p.h * 4) + maskSize, 0);
        for (int y = p.h - 1; y >= 0; --y)
            for (int x = 0; x < p.w; ++x) {
                const Rgba s = p.at(x, y);
                b.push_back(s.b);
                b.push_back(s.g);
                b.push_back(s.r);
                b.push_back(s.a);
            }
        andMask(b, p);
        return b;
    }
    const Picture solid = cutOut(p);
    if (depth == CursorDepth::Rgb24) {
        infoHeader(b, p.w, 2 * p.h, 24, static_cast<std::uint32_t>(rowBytes(p.w, 24) * std::size_t(p.h)) + maskSize, 0);
        rows24(b, solid);
        andMask(b, p);
        return b;
    }
    // 8 bits: a palette of the colours used, reduced step by step if there are too many.
    std::map<std::uint32_t, int> index;
    Picture q = solid;
    // Each pass clears `drop` low bits per channel and adds half a step, so a value lands
    // mid-interval: 200 at drop 3 becomes 200 + 4 = 204. At drop 6 a channel has four levels left,
    // at most 64 colours in all, so the loop always leaves through the break, with `q` and `index`
    // in agreement.
    for (int drop = 0; drop < 8; ++drop) {
        index.clear();
        for (Rgb& c : q.px) {
            const auto cut = [drop](std::uint8_t v) {
                return static_cast<std::uint8_t>(drop == 0 ? v
                                                           : std::min(255, ((v >> drop) << drop) + (1 << (drop - 1))));
            };
            c = {cut(c.r), cut(c.g), cut(c.b)};
        }
        for (const Rgb& c : q.px) index.emplace((std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b, 0);
        if (index.size() <= 256) break;
        // The next pass starts again from the unreduced colours, so rounding does not build up
        // from pass to pass.
        q = solid;
    }
    int n = 0;
    // Numbers follow the map's key order. The palette loop below walks the same map, so entry i is
    // written at position i and the pixel lookups match it.
    for (auto& [colour, i] : index) i = n++;
    infoHeader(b, p.w, 2 * p.h, 8, static_cast<std::uint32_t>(rowBytes(p.w, 8) * std::size_t(p.h)) + maskSize, 256);
    for (const auto& [colour, i] : index) {
        b.push_back(static_cast<std::uint8_t>(colour & 0xff));
        b.push_back(static_cast<std::uint8_t>((colour >> 8) & 0xff));
        b.push_back(static_cast<std::uint8_t>((colour >> 16) & 0xff));
        b.push_back(0);
    }
    // The header promises 256 entries, so unused ones are filled with zeros; otherwise readers
    // would look for the pixels in the wrong place.
    b.insert(b.end(), std::size_t(256 - n) * 4, 0);
    const std::size_t pad = rowBytes(p.w, 8) - std::size_t(p.w);
    for (int y = p.h - 1; y >= 0; --y) {
        for (int x = 0; x < p.w; ++x) {
            const Rgb c = q.at(x, y);
            b.push_back(
                static_cast<std::uint8_t>(index.at((std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b)));
        }
        b.insert(b.end(), pad, 0);
    }
    andMask(b, p);
    return b;
}

// Cairo may hand over the PNG in several pieces, so each is appended to the Bytes that png()
// passes as the closure.
cairo_status_t appendPng(void* closure, const unsigned char* data, unsigned int length)
{
    auto* out = static_cast<Bytes*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

Bytes bmp24(const Picture& p)
{
    const auto image = static_cast<std::uint32_t>(rowBytes(p.w, 24) * std::size_t(p.h));
    Bytes b;
    fileHeader(b, 54 + image, 54);
    infoHeader(b, p.w, p.h, 24, image, 0);
    rows24(b, p);
    return b;
}

// Pixels are stored as one-byte positions in `palette`, so it may hold at most 256 colours. Unlike
// the cursor's palette it is written at its true length, and the pixel offset moves with it: 16
// colours give 54 + 64 = 118.
Bytes bmp8(const Picture& p, const std::vector<Rgb>& palette)
{
    const auto image = static_cast<std::uint32_t>(rowBytes(p.w, 8) * std::size_t(p.h));
    const auto offset = static_cast<std::uint32_t>(54 + palette.size() * 4);
    Bytes b;
    fileHeader(b, offset + image, offset);
    infoHeader(b, p.w, p.h, 8, image, static_cast<std::uint32_t>(palette.size()));
    for (const Rgb& c : palette) {
        b.push_back(c.b);
        b.push_back(c.g);
        b.push_back(c.r);
        b.push_back(0);
    }
    const std::size_t pad = rowBytes(p.w, 8) - std::size_t(p.w);
    for (int y = p.h - 1; y >= 0; --y) {
        for (int x = 0; x < p.w; ++x) {
            // Only an exact match counts, and of duplicate entries the first is used. A colour
            // outside the palette ends the program instead of being replaced by a near one.
            const auto it = std::find(palette.begin(), palette.end(), p.at(x, y));
            if (it == palette.end()) {
                std::fprintf(stderr, "kalotta_assetgen: colour not in palette\n");
                std::exit(1);
            }
            b.push_back(static_cast<std::uint8_t>(it - palette.begin()));
        }
        b.insert(b.end(), pad, 0);
    }
    return b;
}

Bytes cursor(const AlphaPicture& p, CursorDepth depth, int hotX, int hotY)
{
    const Bytes image = dib(p, depth);
    Bytes b;
    put16(b, 0);
    put16(b, 2); // cursor
    put16(b, 1);
    b.push_back(static_cast<std::uint8_t>(p.w));
    b.push_back(static_cast<std::uint8_t>(p.h));
    b.push_back(0); // colour count: 0 for 256 and more
    b.push_back(0);
    // In a cursor's directory entry the hot spot takes the two fields that hold planes and bit
    // depth in an icon's.
    put16(b, static_cast<unsigned>(hotX));
    put16(b, static_cast<unsigned>(hotY));
    put32(b, static_cast<std::uint32_t>(image.size()));
    // The image starts right after the 6-byte header and the single 16-byte directory entry.
    put32(b, 22);
    b.insert(b.end(), image.begin(), image.end());
    return b;
}

Bytes png(const AlphaPicture& p)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.w, p.h);
    // Cairo requires a flush before its pixels are touched directly and mark_dirty afterwards, so
    // that it takes notice of the changes.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < p.h; ++y) {
        // Rows are reached through cairo's own stride, and pixels are written as whole 32-bit
        // words because ARGB32 is defined in the host's byte order.
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < p.w; ++x) {
            const Rgba c = p.at(x, y);
            // ARGB32 expects premultiplied colours, while AlphaPicture holds plain ones. Adding
            // 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100.
            auto pre = [&c](std::uint8_t v) { return std::uint32_t((v * c.a + 127) / 255); };
            row[x] = (std::uint32_t(c.a) << 24) | (pre(c.r) << 16) | (pre(c.g) << 8) | pre(c.b);
        }
    }
    cairo_surface_mark_dirty(s);
    Bytes out;
    cairo_surface_write_to_png_stream(s, appendPng, &out);
    cairo_surface_destroy(s);
    return out;
}

Bytes icon(const std::vector<IconImage>& images)
{
    // All images are encoded first, because the directory in front of them must state each one's
    // size and offset.
    std::vector<Bytes> data;
    for (const IconImage& i : images) data.push_back(i.png ? png(i.picture) : dib(i.picture, CursorDepth::Alpha32));
    Bytes b;
    put16(b, 0);
    put16(b, 1); // icon
    put16(b, static_cast<unsigned>(images.size()));
    // The first image follows the whole directory, at 6 + 16 * 4 = 70 for four images; each entry
    // then moves the offset on by its own size. The data must therefore be appended in the same
    // order.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t k = 0; k < images.size(); ++k) {
        const AlphaPicture& p = images[k].picture;
        // The field is a single byte, in which the format reads 0 as 256.
        b.push_back(static_cast<std::uint8_t>(p.w >= 256 ? 0 : p.w));
        b.push_back(static_cast<std::uint8_t>(p.h >= 256 ? 0 : p.h));
        b.push_back(0);
        b.push_back(0);
        put16(b, 1);  // planes
        put16(b, 32); // bits per pixel
        put32(b, static_cast<std::uint32_t>(data[k].size()));
        put32(b, offset);
        offset += static_cast<std::uint32_t>(data[k].size());
    }
    for (const Bytes& d : data) b.insert(b.end(), d.begin(), d.end());
    return b;
}

Bytes wave(const Wave& w)
{
    const std::uint32_t n = static_cast<std::uint32_t>(w.samples.size());
    const unsigned bytesPer = static_cast<unsigned>(w.bits / 8);
    Bytes b;
    putTag(b, "RIFF");
    put32(b, 0); // filled in below
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    put32(b, 16);
    put16(b, 1); // PCM
    put16(b, 1); // mono
    put32(b, static_cast<std::uint32_t>(w.rate));
    put32(b, static_cast<std::uint32_t>(w.rate) * bytesPer);
    put16(b, bytesPer);
    put16(b, static_cast<unsigned>(w.bits));
    if (w.factChunk) {
        putTag(b, "fact");
        put32(b, 4);
        put32(b, n);
    }
    putTag(b, "data");
    // The size leaves out the padding byte that may follow the samples.
    put32(b, n * bytesPer);
    for (double s : w.samples) {
        s = std::clamp(s, -1.0, 1.0);
        if (w.bits == 8) {
            // 8-bit samples are unsigned with silence at 128, so -1, 0 and 1 become 1, 128 and
            // 255.
            b.push_back(static_cast<std::uint8_t>(std::clamp<long>(std::lround(128 + s * 127), 0, 255)));
        } else {
            const long v = std::clamp<long>(std::lround(s * 32767), -32768, 32767);
            // The mask keeps the two's complement pattern of negative samples: -1 is written as ff
            // ff.
            put16(b, static_cast<unsigned>(v) & 0xffffu);
        }
    }
    if ((n * bytesPer) % 2) b.push_back(0); // chunks are padded to even length
    // The RIFF size covers everything after its own field, hence the 8 bytes less. It has to be
    // set last, once the padding byte is in.
    set32(b, 4, static_cast<std::uint32_t>(b.size() - 8));
    return b;
}

Bytes versionRecord()
{
    namespace vr = assets::version_record;
    Bytes b(vr::magic.begin(), vr::magic.end());
    put16(b, vr::major);
    put16(b, vr::minor);
    put16(b, vr::patch);
    put16(b, vr::build);
    // The checksum gets only a pointer, so the magic and the four version numbers must already be
    // in the buffer when it is computed.
    put32(b, vr::checksum(b.data()));
    for (const auto& [key, value] : vr::fields) {
        b.insert(b.end(), key.begin(), key.end());
        b.push_back('=');
        b.insert(b.end(), value.begin(), value.end());
        b.push_back(0);
    }
    // Each field ends in a zero byte; this further one, an empty entry, marks the end of the list.
    b.push_back(0);
    return b;
}

void writeFile(const std::string& path, const Bytes& data)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // The close is checked too, since buffered data may reach the disk only then. Empty data
    // passes and leaves an empty file; a failure ends the program, so callers need not check.
    if (!f || std::fwrite(data.data(), 1, data.size(), f) != data.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "kalotta_assetgen: cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

} // namespace gen
