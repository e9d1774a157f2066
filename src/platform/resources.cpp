// The process-wide resource table: filled once at start-up from generated tables.
#include "platform/resources.h"

#include "platform/os/memory.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
namespace {

std::vector<const Resource*>& table()
{
    static std::vector<const Resource*> entries;
    return entries;
}

bool sameName(std::string_view a, std::string_view b)
{
    // The size test keeps std::equal from reading past b; the casts matter because tolower is
    // undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

void addResources(std::span<const Resource> entries)
{
    auto& all = table();
    for (const Resource& r : entries) {
        // Duplicates are told by address, not name: adding one table twice changes nothing, while
        // a second entry of equal type and name stays hidden behind the first in findResource.
        // Only pointers are kept, so the entries must outlive the table.
        if (std::find(all.begin(), all.end(), &r) == all.end()) all.push_back(&r);
    }
}

const Resource* findResource(ResourceType type, std::string_view name)
{
    for (const Resource* r : table()) {
        if (r->type == type && sameName(r->name, name)) return r;
    }
    return nullptr;
}

// A later addResources may reallocate the vector and leave this span dangling.
std::span<const Resource* const> allResources() { return table(); }

void releaseResourceMemory(std::span<const std::uint8_t> data) { releaseConstantPages(data); }

} // namespace platform
