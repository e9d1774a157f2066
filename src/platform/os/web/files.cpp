// Files in the browser: the page keeps its settings and results in the browser's storage, one
// key per file; a folder is only a prefix of keys and always there.
#include "platform/os/files.h"

#include "platform/os/web/storage.h"

namespace platform {

FileRead readWholeFile(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    if (path.empty()) return FileRead::Missing;
    bool tooLarge = false;
    switch (web::readStored(web::storageKey(path), limit, bytes, tooLarge)) {
    case web::StoredRead::Read: return FileRead::Read;
    case web::StoredRead::Missing: return FileRead::Missing;
    case web::StoredRead::Unreadable: break;
    }
    return tooLarge ? FileRead::TooLarge : FileRead::Unreadable;
}

// The storage has no links to follow: the rules about link targets have nothing to decide.
bool replaceFileSafely(const std::string& path, std::span<const std::uint8_t> bytes, const ReplaceRules&)
{
    return !path.empty() && path.back() != '/' && web::writeStored(web::storageKey(path), bytes);
}

bool folderWritable(const std::string& dir) { return !dir.empty() && web::storageWritable(); }

bool folderAllowsWriting(const std::string& dir) { return folderWritable(dir); }

bool pathExists(const std::string& path)
{
    if (path.empty()) return false;
    return path.back() == '/' || web::storedExists(web::storageKey(path));
}

bool isPlainFile(const std::string& path)
{
    return !path.empty() && path.back() != '/' && web::storedExists(web::storageKey(path));
}

} // namespace platform
