// The embed tool: every listed file arrives byte for byte, with its type and name, in order;
// one that shrinks is carried packed, and damaged packed bytes are refused.
#include "platform/resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fixture {
// Declared by hand instead of through a header, so namespace and signature must match the linked
// definition.
std::span<const platform::Resource> table();
}

namespace {

using platform::Packing;
using Bytes = std::vector<std::uint8_t>;

Bytes readFixture(const std::string& name)
{
    std::ifstream f(std::string(FIXTURE_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST(Embed, CarriesEveryListedFileExactly)
{
    const auto table = fixture::table();
    ASSERT_EQ(table.size(), 4u);
    const struct {
        platform::ResourceType type;
        const char* name;
        const char* file;
        Packing packing;
    } expected[] = {
        {platform::ResourceType::Document, "Hello", "hello.txt", Packing::None}, // packing would add bytes
        {platform::ResourceType::Bitmap, "Empty", "empty.bin", Packing::None},
        {platform::ResourceType::Wave, "odd", "odd.bin", Packing::None}, // quotes, backslash, '?', high bytes
        {platform::ResourceType::Document, "Repeated", "repeated.txt", Packing::Zstd},
    };
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(table[i].type, expected[i].type);
        EXPECT_EQ(table[i].name, expected[i].name);
        EXPECT_EQ(table[i].packing, expected[i].packing);
        const Bytes bytes = readFixture(expected[i].file);
        EXPECT_EQ(table[i].size, bytes.size());
        const auto carried = platform::resourceBytes(table[i]);
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), carried.begin(), carried.end()));
        const std::size_t head = std::min(bytes.size(), platform::resourceHeadSize);
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + std::ptrdiff_t(head), table[i].head.begin(),
                               table[i].head.end()));
    }
    EXPECT_EQ(table[2].size, 9u);
    EXPECT_LT(table[3].stored.size(), table[3].size / 4);
}

TEST(Embed, TableIsFoundThroughTheResourceLookup)
{
    platform::addResources(fixture::table());
    const platform::Resource* r = platform::findResource(platform::ResourceType::Document, "HELLO");
    ASSERT_NE(r, nullptr);
    const auto bytes = platform::resourceBytes(*r);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()), "Hallo, Welt!\n");
    EXPECT_EQ(platform::findResource(platform::ResourceType::Bitmap, "hello"), nullptr);
    // A packed one is unpacked when asked for, let go, and unpacked again alike.
    const platform::Resource* packed = platform::findResource(platform::ResourceType::Document, "repeated");
    ASSERT_NE(packed, nullptr);
    const auto first = platform::resourceBytes(*packed);
    const Bytes copy(first.begin(), first.end());
    platform::releaseResource(*packed);
    const auto again = platform::resourceBytes(*packed);
    EXPECT_TRUE(std::equal(copy.begin(), copy.end(), again.begin(), again.end()));
    EXPECT_EQ(copy, readFixture("repeated.txt"));
}

// Packed bytes that were cut, lengthened or changed anywhere, or that unpack to another size
// than the one recorded, are refused: nothing is handed out, and nothing is read or written
// outside the buffers (the sanitizer build holds that).
TEST(Embed, DamagedPackedBytesAreRefused)
{
    const platform::Resource& good = fixture::table()[3];
    ASSERT_EQ(good.packing, Packing::Zstd);
    const Bytes stored(good.stored.begin(), good.stored.end());
    const std::size_t n = stored.size();
    const auto cut = [&](std::size_t keep) { return Bytes(stored.begin(), stored.begin() + std::ptrdiff_t(keep)); };
    const auto flip = [&](std::size_t at) {
        Bytes b = stored;
        b[at] ^= 0x20;
        return b;
    };
    Bytes longer = stored;
    longer.push_back(0);
    const struct {
        const char* what;
        Bytes bytes;
        std::size_t size;
    } cases[] = {
        {"nothing", {}, good.size},
        {"the frame's header alone", cut(6), good.size},
        {"cut in the middle", cut(n / 2), good.size},
        {"one byte short", cut(n - 1), good.size},
        {"one byte more", longer, good.size},
        {"a byte changed in the middle", flip(n / 2), good.size},
        {"the checksum changed", flip(n - 1), good.size},
        {"the magic number changed", flip(0), good.size},
        {"a size recorded one less", stored, good.size - 1},
        {"a size recorded one more", stored, good.size + 1},
        {"not packed at all", Bytes(good.size, 'x'), good.size},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes out(c.size);
        EXPECT_FALSE(platform::unpackResource(Packing::Zstd, c.bytes, out));
        const platform::Resource damaged{good.type, good.name, c.bytes, Packing::Zstd, c.size, good.head};
        EXPECT_TRUE(platform::resourceBytes(damaged).empty());
        platform::releaseResource(damaged);
    }
    // The good bytes themselves pass, into a buffer of exactly their size.
    Bytes out(good.size);
    EXPECT_TRUE(platform::unpackResource(Packing::Zstd, stored, out));
    EXPECT_EQ(out, readFixture("repeated.txt"));
}

} // namespace
