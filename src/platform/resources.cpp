// The process-wide resource table: filled once at start-up from generated tables. Packed
// resources are unpacked here, on first use, for every backend alike.
#include "platform/resources.h"

#include "platform/os/memory.h"

#include <zstd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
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

// The unpacked copies of packed resources, until they are released. The sound and the
// window layer may ask from more than one thread.
struct Unpacked {
    std::mutex lock;
    std::map<const Resource*, std::unique_ptr<std::uint8_t[]>> bytes;
};

Unpacked& unpacked()
{
    static Unpacked u;
    return u;
}

bool unzstd(std::span<const std::uint8_t> stored, std::span<std::uint8_t> out)
{
    // The frame must say its size, say the one expected, and fill the stored bytes exactly,
    // before anything is written.
    const unsigned long long declared = ZSTD_getFrameContentSize(stored.data(), stored.size());
    if (declared != out.size()) return false;
    if (ZSTD_findFrameCompressedSize(stored.data(), stored.size()) != stored.size()) return false;
    // One context for the run: making one for every picture would cost more than some pictures.
    static std::mutex lock;
    static const std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)> context(ZSTD_createDCtx(), ZSTD_freeDCtx);
    const std::lock_guard hold(lock);
    if (!context) return false;
    const std::size_t n = ZSTD_decompressDCtx(context.get(), out.data(), out.size(), stored.data(), stored.size());
    return !ZSTD_isError(n) && n == out.size();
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

bool unpackResource(Packing packing, std::span<const std::uint8_t> stored, std::span<std::uint8_t> out)
{
    switch (packing) {
    case Packing::None:
        if (stored.size() != out.size()) return false;
        std::copy(stored.begin(), stored.end(), out.begin());
        return true;
    case Packing::Zstd: return unzstd(stored, out);
    }
    return false;
}

std::span<const std::uint8_t> resourceBytes(const Resource& r)
{
    if (r.packing == Packing::None) return r.stored;
    auto& u = unpacked();
    const std::lock_guard hold(u.lock);
    auto& bytes = u.bytes[&r];
    if (!bytes) {
        // Not zeroed (new without braces: the C++ library of the browser build has no
        // make_unique_for_overwrite): every byte is written, or the copy is not kept.
        bytes.reset(new std::uint8_t[std::max<std::size_t>(r.size, 1)]);
        if (!unpackResource(r.packing, r.stored, {bytes.get(), r.size})) {
            u.bytes.erase(&r);
            return {};
        }
    }
    return {bytes.get(), r.size};
}

void releaseResource(const Resource& r)
{
    if (r.packing == Packing::None) {
        releaseResourceMemory(r.stored);
        return;
    }
    auto& u = unpacked();
    const std::lock_guard hold(u.lock);
    u.bytes.erase(&r);
}

void releaseResourceMemory(std::span<const std::uint8_t> data) { releaseConstantPages(data); }

} // namespace platform
