// Every resource of the game, checked in the format its users rely on: picture sizes, depths
// and key colours, pointer hot spots, sound formats and lengths, the explosion's frames, the
// icon's images, the version record, and that players can tell the balls apart.
#include "assets/assets.h"
#include "assets/version_record.h"
#include "platform/bitmap.h"
#include "platform/text_engine.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using platform::ResourceType;
using Bytes = std::span<const std::uint8_t>;

// Reads the game's resources back and checks them against the formats and measurements expected of
// them. get registers the catalogue and finds an entry, bytes unpacks it, and both throw with the
// name when that fails. The format tests then read the little-endian fields with u16 and u32,
// while pictures pass through readBmp into a Bitmap whose pixels the picture and ball tests
// measure. The last tests look at the catalogue itself: its names, its counts, and its bytes
// compared with the files listed in the manifests.
const platform::Resource& get(ResourceType type, std::string_view name)
{
    assets::registerAll();
    const platform::Resource* r = platform::findResource(type, name);
    if (!r) throw std::runtime_error("missing resource " + std::string(name));
    return *r;
}

// The resource's bytes, unpacked; kept while the test runs (nothing here releases them).
Bytes bytes(ResourceType type, std::string_view name)
{
    const Bytes b = platform::resourceBytes(get(type, name));
    if (b.empty()) throw std::runtime_error("resource does not unpack: " + std::string(name));
    return b;
}

// Low byte first: the bytes 34 12 give 0x1234. The caller must keep at + 1 inside the span.
unsigned u16(Bytes b, std::size_t at) { return b[at] | (unsigned(b[at + 1]) << 8); }

// Two 16-bit halves, the low one first, so the bytes 28 00 00 00 give 40.
std::uint32_t u32(Bytes b, std::size_t at) { return u16(b, at) | (u16(b, at + 2) << 16); }

// Colour values as the program writes them: $00BBGGRR.
using Colour = std::uint32_t;

// A decoded picture. px holds full colours whatever the file's depth, so the tests need not know
// about palettes; bits and coloursUsed keep what the header said.
struct Bitmap {
    int w = 0, h = 0, bits = 0;
    std::uint32_t coloursUsed = 0;
    std::vector<Colour> px; // top row first

    // x and y must lie inside the picture. In a ball of 61 by 59, (60, 58) is entry 58 * 61 + 60 =
    // 3598, the last of 3599.
    Colour at(int x, int y) const { return px[std::size_t(y) * std::size_t(w) + std::size_t(x)]; }
};

// Takes the channels in the order a BMP stores them and puts red lowest: the bytes 33 66 00 become
// 0x00336600.
Colour colour(std::uint8_t b, std::uint8_t g, std::uint8_t r) { return r | (Colour(g) << 8) | (Colour(b) << 16); }

// Decodes an uncompressed BMP of 24 or 8 bits and checks its header on the way. The checks are
// EXPECTs because gtest's ASSERT macros need a function that returns void.
Bitmap readBmp(Bytes b)
{
    Bitmap bm;
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(u32(b, 2), b.size());
    const std::uint32_t offset = u32(b, 10);
    EXPECT_EQ(u32(b, 14), 40u);
    bm.w = static_cast<int>(u32(b, 18));
    bm.h = static_cast<int>(u32(b, 22)); // positive: rows bottom-up
    bm.bits = static_cast<int>(u16(b, 28));
    EXPECT_EQ(u32(b, 30), 0u) << "uncompressed";
    bm.coloursUsed = u32(b, 46);
    // BMP rows are padded to a multiple of four bytes: 61 pixels of 24 bits are 183 bytes, and
    // (1464 + 31) / 32 * 4 gives 184.
    const std::size_t stride = (std::size_t(bm.w) * std::size_t(bm.bits) + 31) / 32 * 4;
    EXPECT_EQ(b.size(), offset + stride * std::size_t(bm.h));
    bm.px.resize(std::size_t(bm.w) * std::size_t(bm.h));
    for (int y = 0; y < bm.h; ++y) {
        // The file starts with the bottom row, so row 0 of the picture is the last one stored; px
        // comes out top row first.
        const std::size_t row = offset + stride * std::size_t(bm.h - 1 - y);
        for (int x = 0; x < bm.w; ++x) {
            Colour c;
            if (bm.bits == 24) {
                const std::size_t p = row + std::size_t(x) * 3;
                c = colour(b[p], b[p + 1], b[p + 2]);
            } else {
                // With 8 bits the byte is a palette index. The palette follows the file header of
                // 14 bytes and the info header of 40, with four bytes an entry.
                const std::size_t e = 54 + std::size_t(b[row + std::size_t(x)]) * 4;
                c = colour(b[e], b[e + 1], b[e + 2]);
            }
            bm.px[std::size_t(y) * std::size_t(bm.w) + std::size_t(x)] = c;
        }
    }
    return bm;
}

// What one picture must measure, with the colour of its bottom left pixel.
struct PictureCase {
    const char* name;
    int w, h, bits;
    Colour bottomLeft;
};

// The lookup test adds the length of this table to its count, so a bitmap added to the catalogue
// needs a line here too.
const PictureCase pictures[] = {
    {"rot", 61, 59, 24, 0x00FFFFFF},         {"blau", 61, 59, 24, 0x00FFFFFF},
    {"gruen", 61, 59, 24, 0x00FFFFFF},       {"braun", 61, 59, 24, 0x00FFFFFF},
    {"cyan", 61, 59, 24, 0x00FFFFFF},        {"gelb", 61, 59, 24, 0x00FFFFFF},
    {"magenta", 61, 59, 24, 0x00FFFFFF},     {"org", 61, 59, 24, 0x00FFFFFF},
    {"schwarz", 61, 59, 24, 0x00FFFFFF},     {"fed", 61, 91, 24, 0x00336600},
    {"fedg", 61, 91, 24, 0x00336600},        {"zus", 61, 59, 24, 0x00336600},
    {"start", 139, 35, 24, 0x00336600},      {"orange", 139, 35, 24, 0x00336600},
    {"zeit", 139, 35, 24, 0x00336600},       {"zeita", 139, 35, 24, 0x00336600},
    {"ton", 38, 36, 24, 0x00336600},         {"tona", 38, 36, 24, 0x00336600},
    {"waag", 9, 10, 8, 0x00787878},          {"senk", 10, 9, 8, 0x00787878},
    {"hig", 793, 708, 24, 0x00141420},       {"aus", 38, 36, 24, 0x00336600},
    {"mini", 38, 36, 24, 0x00336600},        {"frage", 38, 36, 24, 0x00336600},
    {"titel", 265, 38, 24, 0x00336600},      {"glow", 53, 49, 24, 0x00336600},
    {"funken", 124, 67, 24, 0x00FFFFFF},     {"f2_bild", 388, 234, 24, 0x00296B84},
    {"f2_aus", 38, 36, 24, 0x00336600},      {"f2_titel", 225, 32, 24, 0x00000000},
    {"f2_emblem", 79, 79, 24, 0x0029B8D0},   {"f3_aus", 38, 36, 24, 0x00336600},
    {"f3_emblem", 75, 68, 24, 0x005555BD},   {"f4_aus", 38, 36, 24, 0x00336600},
    {"f4_emblem", 100, 100, 24, 0x00811E11}, {"schild", 422, 231, 24, 0x0000FFFF},
    {"fehler", 40, 40, 24, 0x0000FF00},
};

TEST(Pictures, SizeDepthAndBottomLeftColour)
{
    for (const PictureCase& c : pictures) {
        SCOPED_TRACE(c.name);
        const Bitmap bm = readBmp(bytes(ResourceType::Bitmap, c.name));
        EXPECT_EQ(bm.w, c.w);
        EXPECT_EQ(bm.h, c.h);
        EXPECT_EQ(bm.bits, c.bits);
        // Rows in px run from the top, so the bottom left pixel is in row h - 1.
        EXPECT_EQ(bm.at(0, bm.h - 1), c.bottomLeft);
        if (c.bits == 8) {
            // The palette length the header declares, which can be less than the 256 entries that
            // 8 bits allow.
            EXPECT_EQ(bm.coloursUsed, 234u);
        }
    }
}

TEST(Pictures, CloseButtonCarriesTheWindowColour)
{
    EXPECT_EQ(readBmp(bytes(ResourceType::Bitmap, "aus")).at(1, 1), 0x00336600u);
}

TEST(Pictures, PlateLeavesExactly244YellowPixelsInItsCorners)
{
    const Bitmap bm = readBmp(bytes(ResourceType::Bitmap, "schild"));
    int yellow = 0, outsideCorners = 0;
    for (int y = 0; y < bm.h; ++y)
        for (int x = 0; x < bm.w; ++x) {
            // Yellow in this order of channels: red and green full, blue none. The comparison is
            // exact, so a nearly yellow pixel is not counted.
            if (bm.at(x, y) != 0x0000FFFF) continue;
            ++yellow;
            // A pixel is outside the corners when its column or its row lies in the middle range.
            // At 422 by 231 these are columns 30 to 391 and rows 30 to 200, which leaves four
            // squares of 30 by 30.
            if ((x >= 30 && x < bm.w - 30) || (y >= 30 && y < bm.h - 30)) ++outsideCorners;
        }
    EXPECT_EQ(yellow, 244);
    EXPECT_EQ(outsideCorners, 0);
    EXPECT_EQ(bm.at(bm.w / 2, bm.h / 2), 0x00C0C0FFu) << "light pink plate";
    EXPECT_EQ(bm.at(0, 0), 0x0000FFFFu);
    EXPECT_EQ(bm.at(bm.w - 1, 0), 0x0000FFFFu);
    EXPECT_EQ(bm.at(bm.w - 1, bm.h - 1), 0x0000FFFFu);
}

// ---- balls --------------------------------------------------------------------------------

const char* const ballNames[9] = {"rot", "blau", "gruen", "braun", "cyan", "gelb", "magenta", "org", "schwarz"};

// One channel as 0 to 255: shift 0 is red, 8 green and 16 blue.
int channel(Colour c, int shift) { return int((c >> shift) & 0xff); }

TEST(Balls, CornersAreWhiteAndEdgesBlendIntoTheBoardNotIntoWhite)
{
    for (const char* name : ballNames) {
        SCOPED_TRACE(name);
        const Bitmap bm = readBmp(bytes(ResourceType::Bitmap, name));
        // The four corners are written out for a ball of 61 by 59.
        for (auto [x, y] : {std::pair{0, 0}, {60, 0}, {0, 58}, {60, 58}}) EXPECT_EQ(bm.at(x, y), 0x00FFFFFFu);
        // A pale fringe around the ball would show as a light ring on the dark board.
        int paleEdges = 0;
        // The outermost pixels are left out so that all four neighbours of (x, y) exist.
        for (int y = 1; y < bm.h - 1; ++y)
            for (int x = 1; x < bm.w - 1; ++x) {
                const Colour c = bm.at(x, y);
                // Pure white is the ground around the ball, so it cannot itself be a pale edge.
                if (c == 0x00FFFFFF) continue;
                const bool edge = bm.at(x - 1, y) == 0x00FFFFFF || bm.at(x + 1, y) == 0x00FFFFFF ||
                                  bm.at(x, y - 1) == 0x00FFFFFF || bm.at(x, y + 1) == 0x00FFFFFF;
                // Pale means that the three channels average above 200: 210 + 200 + 195 = 605
                // counts, 200 + 200 + 200 does not.
                if (edge && channel(c, 0) + channel(c, 8) + channel(c, 16) > 3 * 200) ++paleEdges;
            }
        EXPECT_EQ(paleEdges, 0);
    }
}

// The symbol: near-white ink in the middle of the ball, where neither the body (always
// saturated or dark) nor the gloss (up and to the left) comes out that light.
std::vector<bool> symbolMask(const Bitmap& bm)
{
    std::vector<bool> m;
    // Every ball is sampled over the same 32 by 32 window in the same order, so entry k means the
    // same pixel in each mask and two masks can be compared entry by entry.
    for (int y = 16; y < 48; ++y)
        for (int x = 15; x < 47; ++x) {
            const Colour c = bm.at(x, y);
            // The smallest channel decides, so a strong colour fails: full yellow has blue near 0.
            // The half added to x and y measures from the pixel's centre, and the circle of radius
            // 13 keeps out light pixels further away.
            m.push_back(std::min({channel(c, 0), channel(c, 8), channel(c, 16)}) > 200 &&
                        std::hypot(x + 0.5 - 31.6, y + 0.5 - 32.2) < 13);
        }
    return m;
}

// Averages each channel over a ring around the middle of a 61 by 59 picture, in the order red,
// green, blue.
std::array<double, 3> bodyColour(const Bitmap& bm)
{
    std::array<double, 3> sum{};
    int n = 0;
    for (int y = 0; y < bm.h; ++y)
        for (int x = 0; x < bm.w; ++x) {
            const double d = std::hypot(x + 0.5 - 30.5, y + 0.5 - 29.5);
            // The symbol's circle reaches at most about 16 from this centre (13 plus an offset of
            // about 2.9), so a ring starting at 17 leaves the symbol out of the average.
            if (d < 17 || d > 24) continue;
            for (int k = 0; k < 3; ++k) sum[std::size_t(k)] += channel(bm.at(x, y), 8 * k);
            ++n;
        }
    for (double& s : sum) s /= n;
    return sum;
}

// Compares all 36 pairs of the nine balls, first by body colour and then by symbol, so that two
// balls differ even for a player who confuses their colours.
TEST(Balls, NineBallsDifferPairwiseInColourAndInSymbol)
{
    std::vector<std::vector<bool>> masks;
    std::vector<std::array<double, 3>> colours;
    for (const char* name : ballNames) {
        const Bitmap bm = readBmp(bytes(ResourceType::Bitmap, name));
        masks.push_back(symbolMask(bm));
        colours.push_back(bodyColour(bm));
    }
    // The first eight names need a symbol of at least 30 pixels; the ninth, schwarz, is checked
    // separately below.
    for (int i = 0; i < 8; ++i)
        EXPECT_GE(std::count(masks[std::size_t(i)].begin(), masks[std::size_t(i)].end(), true), 30) << ballNames[i];
    EXPECT_LE(std::count(masks[8].begin(), masks[8].end(), true), 3) << "the black ball has no symbol";
    for (std::size_t i = 0; i < 9; ++i)
        for (std::size_t j = i + 1; j < 9; ++j) {
            SCOPED_TRACE(std::string(ballNames[i]) + " / " + ballNames[j]);
            // The straight distance between two mean colours: differences of 30, 20 and 20 give
            // about 41.2 and just pass.
            const double d =
                std::hypot(colours[i][0] - colours[j][0], colours[i][1] - colours[j][1], colours[i][2] - colours[j][2]);
            EXPECT_GT(d, 40) << "colours too alike";
            // both counts the pixels inked in both symbols and either those inked in at least one:
            // 60 shared out of 100 gives 0.6 and passes. i stays below 8, so masks[i] belongs to a
            // ball that should have a symbol, and either is then not 0.
            int both = 0, either = 0;
            for (std::size_t k = 0; k < masks[i].size(); ++k) {
                both += masks[i][k] && masks[j][k];
                either += masks[i][k] || masks[j][k];
            }
            // Shapes that share less than two thirds of their ink read as different symbols.
            EXPECT_LT(double(both) / either, 0.67) << "symbols too alike";
        }
}

// ---- pointer shapes -----------------------------------------------------------------------

TEST(Pointers, SizeDepthAndHotSpot)
{
    // The expected depth and hot spot of each pointer; the size is 32 by 32 for all of them.
    const struct {
        const char* name;
        int bits, hotX, hotY;
    } cases[] = {{"finger", 32, 0, 0}, {"norm", 8, 0, 0}, {"pfl", 24, 16, 15}, {"ei", 8, 12, 5}, {"cur4", 32, 15, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes b = bytes(ResourceType::Cursor, c.name);
        EXPECT_EQ(u16(b, 0), 0u);
        EXPECT_EQ(u16(b, 2), 2u) << "cursor";
        // An ASSERT, because the fixed offsets below read the first directory entry and hold for a
        // file with a single image.
        ASSERT_EQ(u16(b, 4), 1u) << "one image";
        EXPECT_EQ(b[6], 32);
        EXPECT_EQ(b[7], 32);
        // In a cursor's directory entry these two fields hold the hot spot, where an icon has its
        // planes and bits per pixel.
        EXPECT_EQ(int(u16(b, 10)), c.hotX);
        EXPECT_EQ(int(u16(b, 12)), c.hotY);
        const std::uint32_t size = u32(b, 14), offset = u32(b, 18);
        // The image must end exactly at the end of the file, with nothing after it.
        ASSERT_EQ(offset + size, b.size());
        EXPECT_EQ(u32(b, offset), 40u);
        EXPECT_EQ(u32(b, offset + 4), 32u);
        // The header's height counts both parts, 32 rows of colour and 32 of mask.
        EXPECT_EQ(u32(b, offset + 8), 64u) << "colour image and mask";
        EXPECT_EQ(int(u16(b, offset + 14)), c.bits);
        // The hot spot lies on the shape, not in thin air (mask bit 0 there, or opaque alpha).
        const std::size_t colours = c.bits == 8 ? 256 * 4 : 0;
        // Bytes in one colour row, padded to four: 32 at 8 bits, 96 at 24 and 128 at 32.
        const std::size_t stride = (32 * std::size_t(c.bits) + 31) / 32 * 4;
        // The mask follows the header of 40 bytes, the palette (1024 bytes, at 8 bits only) and
        // the 32 colour rows.
        const std::size_t mask = offset + 40 + colours + stride * 32;
        // Mask rows are also stored bottom-up, each 32 bits or 4 bytes long, so a hot spot at y 15
        // is in stored row 16.
        const std::size_t row = mask + std::size_t(31 - c.hotY) * 4;
        // The leftmost pixel is the highest bit of its byte. For x 12 that is byte 1 and a shift
        // of 7 - 4 = 3.
        const bool clearBit = (b[row + std::size_t(c.hotX) / 8] >> (7 - c.hotX % 8)) & 1;
        EXPECT_FALSE(clearBit) << "hot spot on a see-through pixel";
    }
}

// ---- sounds -------------------------------------------------------------------------------

struct Chunk {
    // The four characters of the tag, including a trailing space as in "fmt ".
    std::string id;
    // at points to the chunk's content, behind its header of 8 bytes; size is the content without
    // a padding byte.
    std::size_t at, size;
};

// Walks the chunks of each sound, then checks the format fields, the length and the samples. Other
// chunks than the expected ones, or another order, fail the test.
TEST(Sounds, FormatLengthChunksAndCleanEnds)
{
    const struct {
        const char* name;
        unsigned rate, bits;
        double seconds;
        bool fact;
    } cases[] = {
        {"app", 8000, 8, 3.50, true},     {"blub", 48000, 16, 0.09, false}, {"einf", 22050, 16, 1.32, false},
        {"ende", 48000, 16, 0.40, false}, {"expl", 11025, 16, 0.64, false}, {"klick", 11025, 16, 0.07, false},
        {"lev", 48000, 16, 1.41, false},  {"no", 48000, 16, 0.16, false},   {"start", 48000, 16, 0.33, false},
        {"zeit", 48000, 16, 0.99, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes b = bytes(ResourceType::Wave, c.name);
        ASSERT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
        // The RIFF size leaves out the tag and the size field themselves, hence the 8.
        EXPECT_EQ(u32(b, 4) + 8, b.size());
        ASSERT_EQ(std::memcmp(b.data() + 8, "WAVE", 4), 0);
        std::vector<Chunk> chunks;
        // Chunks start behind the 12 bytes of "RIFF", size and "WAVE". The loop goes on only while
        // a whole chunk header fits.
        for (std::size_t at = 12; at + 8 <= b.size();) {
            const std::size_t size = u32(b, at + 4);
            chunks.push_back({std::string(reinterpret_cast<const char*>(b.data() + at), 4), at + 8, size});
            // Chunks start at even offsets, so an odd size is followed by one padding byte: size 5
            // moves on by 8 + 5 + 1 = 14.
            at += 8 + size + (size & 1);
        }
        std::vector<std::string> ids;
        for (const Chunk& k : chunks) ids.push_back(k.id);
        const std::vector<std::string> expected =
            c.fact ? std::vector<std::string>{"fmt ", "fact", "data"} : std::vector<std::string>{"fmt ", "data"};
        EXPECT_EQ(ids, expected);
        const Chunk& fmt = chunks.front();
        const Chunk& data = chunks.back();
        ASSERT_EQ(data.id, "data");
        EXPECT_EQ(u16(b, fmt.at), 1u) << "PCM";
        EXPECT_EQ(u16(b, fmt.at + 2), 1u) << "mono";
        EXPECT_EQ(u32(b, fmt.at + 4), c.rate);
        // Bytes per second for one channel: 48000 * 16 / 8 = 96000.
        EXPECT_EQ(u32(b, fmt.at + 8), c.rate * c.bits / 8);
        EXPECT_EQ(u16(b, fmt.at + 12), c.bits / 8);
        EXPECT_EQ(u16(b, fmt.at + 14), c.bits);
        // With a single channel a frame is one sample, so only the sample's width divides the
        // size.
        const std::size_t frames = data.size / (c.bits / 8);
        if (c.fact) {
            // The fact chunk, second in the expected order, repeats the number of samples and must
            // agree with the data.
            EXPECT_EQ(u32(b, chunks[1].at), frames);
        }
        // The table's lengths are rounded to hundredths of a second, so 10 ms either way is
        // allowed.
        EXPECT_NEAR(double(frames) / c.rate, c.seconds, 0.010);
        auto sample = [&](std::size_t i) {
            // Samples of 8 bits are unsigned with silence at 128, those of 16 bits are signed.
            // Scaling by 256 brings both to one range, so the limits below serve for both: 160
            // becomes 32 * 256 = 8192.
            return c.bits == 8 ? (int(b[data.at + i]) - 128) * 256 : int(std::int16_t(u16(b, data.at + 2 * i)));
        };
        int peak = 0;
        for (std::size_t i = 0; i < frames; ++i) peak = std::max(peak, std::abs(sample(i)));
        EXPECT_GT(peak, 8000) << "audible";
        EXPECT_LT(peak, 32000) << "not clipped";
        // Starts and ends in silence, so playing it never clicks.
        EXPECT_LE(std::abs(sample(0)), 256);
        // The limit of 256 is a single step of an 8-bit sample after scaling.
        EXPECT_LE(std::abs(sample(frames - 1)), 256);
    }
}

// ---- explosion ----------------------------------------------------------------------------

struct GifReader {
    // Lets giflib read from memory instead of a file; the span must stay valid until the GIF is
    // closed.
    Bytes data;
    // The position of the next byte to hand out.
    std::size_t at = 0;
    // The callback giflib calls for input. It returns the number of bytes copied, which is less
    // than n at the end of the data and 0 after it.
    static int read(GifFileType* g, GifByteType* out, int n)
    {
        auto* r = static_cast<GifReader*>(g->UserData);
        // at does not pass the end, because each step is limited to what is left, so the
        // subtraction cannot wrap around.
        const std::size_t k = std::min<std::size_t>(std::size_t(n), r->data.size() - r->at);
        std::memcpy(out, r->data.data() + r->at, k);
        r->at += k;
        return int(k);
    }
};

// Recognises the application extension that carries a repeat count, under either of its two names.
// The length is tested first, so the comparison does not read past a shorter block.
bool isLoopExtension(const ExtensionBlock& e)
{
    return e.Function == APPLICATION_EXT_FUNC_CODE && e.ByteCount >= 11 &&
           (std::memcmp(e.Bytes, "NETSCAPE2.0", 11) == 0 || std::memcmp(e.Bytes, "ANIMEXTS1.0", 11) == 0);
}

// Checks the animation frame by frame. Each frame covers the whole picture with its own palette,
// and no loop extension may appear anywhere.
TEST(Explosion, SeventeenFullFramesOf30msRestoringWhatWasBefore)
{
    const Bytes b = bytes(ResourceType::AnimatedPicture, "BOMB");
    ASSERT_EQ(std::memcmp(b.data(), "GIF89a", 6), 0);
    GifReader reader{b};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, GifReader::read, &error);
    ASSERT_NE(gif, nullptr);
    // Reads the whole file at once; ImageCount and SavedImages are complete only after this.
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    EXPECT_EQ(gif->SWidth, 71);
    EXPECT_EQ(gif->SHeight, 85);
    ASSERT_EQ(gif->ImageCount, 17);
    // These are the extensions behind the last image. The ones in front of an image belong to that
    // image and are checked in the loop below.
    for (int k = 0; k < gif->ExtensionBlockCount; ++k)
        EXPECT_FALSE(isLoopExtension(gif->ExtensionBlocks[k])) << "no loop count";
    std::vector<int> shown;
    for (int i = 0; i < gif->ImageCount; ++i) {
        SCOPED_TRACE(i);
        const SavedImage& f = gif->SavedImages[i];
        EXPECT_EQ(f.ImageDesc.Left, 0);
        EXPECT_EQ(f.ImageDesc.Top, 0);
        EXPECT_EQ(f.ImageDesc.Width, 71);
        EXPECT_EQ(f.ImageDesc.Height, 85);
        ASSERT_NE(f.ImageDesc.ColorMap, nullptr) << "own palette";
        EXPECT_EQ(f.ImageDesc.ColorMap->ColorCount, 256);
        for (int k = 0; k < f.ExtensionBlockCount; ++k)
            EXPECT_FALSE(isLoopExtension(f.ExtensionBlocks[k])) << "no loop count";
        GraphicsControlBlock gcb;
        ASSERT_EQ(DGifSavedExtensionToGCB(gif, i, &gcb), GIF_OK);
        // GIF delays count hundredths of a second, so 3 is 30 ms and the 17 frames last 510 ms.
        EXPECT_EQ(gcb.DelayTime, 3) << "30 ms";
        EXPECT_EQ(gcb.TransparentColor, 255);
        EXPECT_EQ(gcb.DisposalMode, DISPOSE_PREVIOUS);
        // Counts the visible pixels among the 71 * 85 = 6035 of the frame; index 255 is the
        // transparent one, as checked above.
        shown.push_back(
            int(std::count_if(f.RasterBits, f.RasterBits + 71 * 85, [](GifByteType p) { return p != 255; })));
    }
    // It grows, then fades to almost nothing.
    ASSERT_FALSE(shown.empty());
    const int most = std::ranges::max(shown);
    EXPECT_LT(shown.front(), most);
    // An integer division: with 4000 pixels at the peak, the last frame must show fewer than 500,
    // yet more than none.
    EXPECT_LT(shown.back(), most / 8);
    EXPECT_GT(shown.back(), 0);
    DGifCloseFile(gif, &error);
}

// ---- icon and version ---------------------------------------------------------------------

TEST(Icon, FourImagesTheLargestAsPngTheOthers32BitWithAlpha)
{
    const Bytes b = bytes(ResourceType::Icon, "kalotta");
    EXPECT_EQ(u16(b, 2), 1u) << "icon";
    ASSERT_EQ(u16(b, 4), 4u);
    const int sizes[4] = {256, 48, 32, 16};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(sizes[i]);
        // The directory has a header of 6 bytes and then 16 bytes an image, so the entry of the
        // third image starts at 38.
        const std::size_t e = 6 + 16 * std::size_t(i);
        // One byte cannot hold 256, so an icon directory writes that size as 0.
        EXPECT_EQ(b[e] == 0 ? 256 : b[e], sizes[i]);
        EXPECT_EQ(b[e + 1] == 0 ? 256 : b[e + 1], sizes[i]);
        const std::uint32_t size = u32(b, e + 8), offset = u32(b, e + 12);
        // Checked before anything is read at offset, so the image lies inside the resource.
        ASSERT_LE(offset + size, b.size());
        if (i == 0) {
            const std::uint8_t png[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
            EXPECT_EQ(std::memcmp(b.data() + offset, png, 8), 0);
            // Byte 25 follows the signature (8), the first chunk's length and type (8), width and
            // height (8) and the bit depth (1). Type 6 is colour with alpha.
            EXPECT_EQ(b[offset + 25], 6) << "RGBA colour type";
        } else {
            EXPECT_EQ(u32(b, offset), 40u);
            EXPECT_EQ(int(u32(b, offset + 4)), sizes[i]);
            // As with the pointers, the height counts the colour image and its mask together.
            EXPECT_EQ(int(u32(b, offset + 8)), 2 * sizes[i]);
            EXPECT_EQ(u16(b, offset + 14), 32u) << "with alpha";
            // Soft edges: the rounded corners hold pixels neither clear nor solid.
            std::size_t soft = 0;
            // Pixels of 32 bits have neither palette nor row padding, so they can be read as one
            // run behind the header; only a count is wanted, so the row order does not matter.
            for (std::size_t k = 0; k < std::size_t(sizes[i] * sizes[i]); ++k) {
                const std::uint8_t a = b[offset + 40 + 4 * k + 3];
                soft += a != 0 && a != 255;
            }
            EXPECT_GT(soft, 0u);
        }
        EXPECT_EQ(u16(b, e + 6), 32u) << "the directory's bits per pixel";
    }
}

// The project's version (CMakeLists.txt) in the record's numbers and its FileVersion field.
TEST(Version, RecordsTheProjectVersionWithChecksumAndFields)
{
    namespace vr = assets::version_record;
    const Bytes b = bytes(ResourceType::Version, "version");
    // One byte more than the header, because even an empty list of fields has its closing NUL.
    ASSERT_GE(b.size(), vr::headerSize + 1);
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(b.data()), 8), "KALVERS1");
    // The macro expands to the numbers between the braces; the loop below reads four of them.
    const unsigned parts[] = {PROJECT_VERSION_PARTS};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(u16(b, 8 + 2 * i), parts[i]) << "part " << i;
    std::uint32_t sum = 0;
    // The sum covers the 8 bytes of the mark and the four 16-bit numbers, and stops just before
    // the checksum at byte 16.
    for (int i = 0; i < 16; ++i) sum += b[std::size_t(i)];
    EXPECT_EQ(u32(b, 16), sum ^ 0x5A5A5A5Au);
    std::vector<std::string> fields;
    std::size_t at = vr::headerSize;
    // The fields are strings ended by NUL, one after another; an empty string, a NUL where a field
    // would start, ends the list.
    while (at < b.size() && b[at] != 0) {
        const auto* p = reinterpret_cast<const char*>(b.data() + at);
        fields.emplace_back(p);
        // Steps over the text and its NUL: a field of 11 characters moves on by 12.
        at += fields.back().size() + 1;
    }
    // The loop stops on the closing NUL itself, which must be the very last byte.
    EXPECT_EQ(at, b.size() - 1) << "the list ends in one more NUL";
    EXPECT_NE(std::find(fields.begin(), fields.end(), std::string("FileVersion=") + PROJECT_VERSION), fields.end());
    EXPECT_NE(std::find(fields.begin(), fields.end(), "CompanyName=QMV-Software"), fields.end());
}

// ---- lookup -------------------------------------------------------------------------------

TEST(Lookup, NamesMatchWithoutRegardToCaseAndTypesAreApart)
{
    assets::registerAll();
    assets::registerAll(); // once is enough; twice changes nothing
    const auto count = platform::allResources().size();
    // Registering twice must leave the list as long as the catalogue, with no entry doubled.
    EXPECT_EQ(count, assets::resources().size());
    const platform::Resource* lower = platform::findResource(ResourceType::Bitmap, "gruen");
    ASSERT_NE(lower, nullptr);
    // The pointers are compared, so another spelling must find the very same entry and not an
    // equal copy.
    EXPECT_EQ(platform::findResource(ResourceType::Bitmap, "GRUEN"), lower);
    EXPECT_EQ(platform::findResource(ResourceType::Bitmap, "Gruen"), lower);
    const platform::Resource* bitmapStart = platform::findResource(ResourceType::Bitmap, "start");
    const platform::Resource* waveStart = platform::findResource(ResourceType::Wave, "start");
    ASSERT_NE(bitmapStart, nullptr);
    ASSERT_NE(waveStart, nullptr);
    EXPECT_NE(bitmapStart, waveStart);
    // rot exists as a bitmap; asking for it as a cursor must find nothing.
    EXPECT_EQ(platform::findResource(ResourceType::Cursor, "rot"), nullptr);
    // Every name of the catalogue is there, each once per type.
    std::set<std::pair<int, std::string>> seen;
    for (const platform::Resource& r : assets::resources()) {
        std::string n(r.name);
        // The character is taken as unsigned because std::tolower is undefined for negative values
        // other than EOF.
        std::transform(n.begin(), n.end(), n.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
        // The type is part of the key, so "start" may be both a picture and a sound, while two
        // pictures whose names differ only in case fail.
        EXPECT_TRUE(seen.insert({int(r.type), n}).second) << n;
    }
    // The pictures, 5 pointer shapes, 10 sounds, the explosion, the icon, the window icons and
    // the version record.
    EXPECT_EQ(seen.size(), std::size(pictures) + 5 + 10 + 1 + 1 + 1 + 1);
}

} // namespace

// A decoded picture lets its bytes go (an unpacked copy is freed, stored pages are given up);
// asked for again, they come back unchanged, so the next decode gives the same picture.
TEST(Resources, BytesGivenUpComeBackUnchanged)
{
    const platform::Resource& hig = get(ResourceType::Bitmap, "hig");
    const Bytes before = platform::resourceBytes(hig);
    // A copy of its own, because loading the bitmap gives up the bytes that before points to.
    const std::vector<std::uint8_t> copy(before.begin(), before.end());
    platform::Bitmap first;
    ASSERT_TRUE(first.loadFromResource("hig")); // lets the bytes go
    const Bytes again = platform::resourceBytes(hig);
    EXPECT_TRUE(std::equal(copy.begin(), copy.end(), again.begin(), again.end()));
    platform::Bitmap second;
    ASSERT_TRUE(second.loadFromResource("hig"));
    // Every seventh row is enough of a sample. Three bytes a pixel are compared, so any padding at
    // the end of a row is left out.
    for (int y = 0; y < first.height(); y += 7)
        ASSERT_EQ(std::memcmp(first.scanLine(y), second.scanLine(y), std::size_t(first.width()) * 3), 0) << y;
}

// Every file the generator wrote (and every font) is carried so that it comes back byte for
// byte, whether packed or not; the pictures, which are most of the bytes, are packed.
TEST(Resources, EveryFileUnpacksToExactlyTheBytesWritten)
{
    assets::registerAll();
    // Each manifest is paired with the table made from it; both go through the same checks.
    const struct {
        const char* manifest;
        std::span<const platform::Resource> table;
    } tables[] = {{ASSETS_MANIFEST, assets::resources()}, {FONTS_MANIFEST, platform::fontResources()}};
    std::size_t packedPictures = 0, pictures = 0;
    for (const auto& t : tables) {
        const std::string manifest = t.manifest;
        // Relative paths in a manifest are taken from the manifest's own folder.
        const std::string folder = manifest.substr(0, manifest.find_last_of('/'));
        std::ifstream list(manifest);
        ASSERT_TRUE(list) << manifest;
        std::size_t index = 0;
        for (std::string line; std::getline(list, line);) {
            // Cuts off a comment from # on. Without one, find gives npos and substr keeps the
            // whole line.
            std::istringstream words(line.substr(0, line.find('#')));
            std::string type, name, path;
            // Lines without three words, such as blank ones or pure comments, are skipped and do
            // not advance index.
            if (!(words >> type >> name >> path)) continue;
            SCOPED_TRACE(name);
            // Stops a manifest with more entries than the table before the access below would
            // leave it.
            ASSERT_LT(index, t.table.size());
            // Entry and line are matched by position, so the table must keep the manifest's order;
            // the name check shows where they part.
            const platform::Resource& r = t.table[index++];
            EXPECT_EQ(r.name, name);
            std::ifstream f(path.front() == '/' ? path : folder + "/" + path, std::ios::binary);
            const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
            // A file that cannot be opened also reads as empty, so it is caught here.
            ASSERT_FALSE(file.empty());
            const Bytes b = platform::resourceBytes(r);
            EXPECT_EQ(r.size, file.size());
            ASSERT_TRUE(std::equal(b.begin(), b.end(), file.begin(), file.end()));
            // head must repeat the start of the file as it is before packing; a file shorter than
            // resourceHeadSize is held there in full.
            EXPECT_TRUE(std::equal(r.head.begin(), r.head.end(), file.begin()));
            EXPECT_EQ(r.head.size(), std::min(file.size(), platform::resourceHeadSize));
            if (r.packing != platform::Packing::None) {
                // Packing has to pay: a packed entry must be smaller than its file.
                EXPECT_LT(r.stored.size(), file.size());
            }
            if (r.type == ResourceType::Bitmap) {
                ++pictures;
                packedPictures += r.packing == platform::Packing::Zstd;
            }
        }
        // Catches the opposite case, table entries left over once the manifest has ended.
        EXPECT_EQ(index, t.table.size()) << "every entry is a line of " << manifest;
    }
    // Every bitmap must be packed with Zstd; other types may be stored either way.
    EXPECT_EQ(packedPictures, pictures);
}
