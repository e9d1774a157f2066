// The embed tool: every listed file arrives byte for byte, with its type and name, in order.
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

std::vector<std::uint8_t> readFixture(const std::string& name)
{
    // Binary mode stops line-end translation from altering bytes. A file that fails to open gives
    // an empty vector.
    std::ifstream f(std::string(FIXTURE_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST(Embed, CarriesEveryListedFileExactly)
{
    const auto table = fixture::table();
    // Must stop the test on failure: the loop runs to the table's size but indexes the three rows
    // of expected.
    ASSERT_EQ(table.size(), 3u);
    const struct {
        platform::ResourceType type;
        const char* name;
        const char* file;
    } expected[] = {
        {platform::ResourceType::Document, "Hello", "hello.txt"},
        {platform::ResourceType::Bitmap, "Empty", "empty.bin"},
        {platform::ResourceType::Wave, "odd", "odd.bin"}, // quotes, backslash, '?', high bytes
    };
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(table[i].type, expected[i].type);
        EXPECT_EQ(table[i].name, expected[i].name);
        const auto bytes = readFixture(expected[i].file);
        // Checked before std::equal, which gets no end for the table's data and would read past a
        // shorter entry.
        ASSERT_EQ(table[i].data.size(), bytes.size());
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), table[i].data.begin()));
    }
    EXPECT_EQ(table[2].data.size(), 9u);
}

TEST(Embed, TableIsFoundThroughTheResourceLookup)
{
    platform::addResources(fixture::table());
    // The entry is named "Hello", so finding it as "HELLO" shows that lookup ignores case.
    const platform::Resource* r = platform::findResource(platform::ResourceType::Document, "HELLO");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r->data.data()), r->data.size()), "Hallo, Welt!\n");
    // The type belongs to the key: the name exists, but not as a Bitmap.
    EXPECT_EQ(platform::findResource(platform::ResourceType::Bitmap, "hello"), nullptr);
}

} // namespace
