// kalotta_embed: reads a manifest ("TYPE NAME PATH" per line) and writes a C++ source that
// carries every listed file as a static byte array, plus a function returning the table. A
// file that zstd makes smaller is carried packed (one frame with its size and checksum, which
// the window layer unpacks on first use), with its first bytes beside it as they are.
//
// usage: kalotta_embed <manifest> <output.cpp> <qualified::function> [depfile]
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// The literals' mode is a parameter of zstd's advanced API (stable in the library's calls).
#define ZSTD_STATIC_LINKING_ONLY
#include <zstd.h>

namespace {

constexpr std::size_t headSize = 64; // platform::resourceHeadSize

struct Entry {
    std::string type; // enumerator of platform::ResourceType
    std::string name;
    std::string path;
    std::vector<unsigned char> data;
    std::vector<unsigned char> packed; // empty: carried as it is
};

// One zstd frame of the file, with its size and checksum; empty on failure.
std::vector<unsigned char> frame(const std::vector<unsigned char>& data, int level, bool rawLiterals)
{
    std::vector<unsigned char> out(ZSTD_compressBound(data.size()));
    ZSTD_CCtx* c = ZSTD_createCCtx();
    if (!c) return {};
    ZSTD_CCtx_setParameter(c, ZSTD_c_compressionLevel, level);
    ZSTD_CCtx_setParameter(c, ZSTD_c_checksumFlag, 1);
    ZSTD_CCtx_setParameter(c, ZSTD_c_contentSizeFlag, 1);
    if (rawLiterals) ZSTD_CCtx_setParameter(c, ZSTD_c_literalCompressionMode, ZSTD_ps_disable);
    const std::size_t n = ZSTD_compress2(c, out.data(), out.size(), data.data(), data.size());
    ZSTD_freeCCtx(c);
    if (ZSTD_isError(n)) return {};
    out.resize(n);
    return out;
}

// The file packed, or nothing when packing would not make it smaller. Of two frames, the
// smallest (level 19, as high as zstd goes without its "ultra" levels, which gain nothing
// here) and one that unpacks fast (level 15 with the literals left as they are: a third of
// the time for a font, which is unpacked at every start), the fast one is taken unless it is
// more than a fifth larger.
std::vector<unsigned char> pack(const std::vector<unsigned char>& data)
{
    std::vector<unsigned char> small = frame(data, 19, false);
    std::vector<unsigned char> fast = frame(data, 15, true);
    const auto shrinks = [&](const std::vector<unsigned char>& f) { return !f.empty() && f.size() < data.size(); };
    if (shrinks(fast) && (!shrinks(small) || fast.size() * 5 <= small.size() * 6)) return fast;
    if (shrinks(small)) return small;
    return {};
}

bool typeFor(std::string_view word, std::string& out)
{
    static const struct {
        const char* word;
        const char* type;
    } map[] = {
        {"bitmap", "Bitmap"}, {"cursor", "Cursor"},   {"wave", "Wave"},         {"gif", "AnimatedPicture"},
        {"icon", "Icon"},     {"version", "Version"}, {"document", "Document"}, {"font", "Font"},
    };
    for (const auto& m : map) {
        if (word == m.word) {
            out = m.type;
            return true;
        }
    }
    return false;
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

bool readFile(const std::string& path, std::vector<unsigned char>& out)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char buf[1 << 16];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool validName(const std::string& s)
{
    if (s.empty()) return false;
    for (char c : s) {
        if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    }
    return true;
}

// Appends the bytes as string literals, 64 bytes a line: printable characters as they are,
// everything else as a three-digit octal escape (never ambiguous with a following digit).
// Compilers read a long string literal many times faster than a braced list of numbers, which
// matters for pictures of several megabytes; a fixed table keeps the writing itself fast too.
void appendBytes(std::string& out, const std::vector<unsigned char>& data)
{
    char line[64 * 4 + 4];
    std::size_t i = 0;
    while (i < data.size()) {
        char* p = line;
        *p++ = '"';
        for (int k = 0; k < 64 && i < data.size(); ++k, ++i) {
            const unsigned char b = data[i];
            if (b >= 0x20 && b < 0x7f && b != '"' && b != '\\' && b != '?') {
                *p++ = static_cast<char>(b);
            } else {
                *p++ = '\\';
                *p++ = static_cast<char>('0' + (b >> 6));
                *p++ = static_cast<char>('0' + ((b >> 3) & 7));
                *p++ = static_cast<char>('0' + (b & 7));
            }
        }
        *p++ = '"';
        *p++ = '\n';
        out.append(line, static_cast<std::size_t>(p - line));
    }
}

int fail(const std::string& message)
{
    std::fprintf(stderr, "kalotta_embed: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4 || argc > 5)
        return fail("usage: kalotta_embed <manifest> <output.cpp> <qualified::function> [depfile]");
    const std::string manifest = argv[1];
    const std::string output = argv[2];
    const std::string function = argv[3];

    std::ifstream in(manifest);
    if (!in) return fail("cannot open manifest " + manifest);
    const std::string base = folderOf(manifest);

    std::vector<Entry> entries;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        if (!line.empty() && line.back() == '\r') line.pop_back(); // a manifest saved with Windows line ends
        std::istringstream words(line);
        std::string type, name, path;
        if (!(words >> type)) continue;
        if (!(words >> name >> path))
            return fail(manifest + ":" + std::to_string(lineNo) + ": expected TYPE NAME PATH");
        std::string rest;
        if (words >> rest) return fail(manifest + ":" + std::to_string(lineNo) + ": unexpected '" + rest + "'");
        Entry e;
        if (!typeFor(type, e.type))
            return fail(manifest + ":" + std::to_string(lineNo) + ": unknown type '" + type + "'");
        if (!validName(name)) return fail(manifest + ":" + std::to_string(lineNo) + ": bad name '" + name + "'");
        e.name = name;
        e.path = path.front() == '/' ? path : base + "/" + path;
        if (!readFile(e.path, e.data))
            return fail(manifest + ":" + std::to_string(lineNo) + ": cannot read " + e.path + ": " +
                        std::strerror(errno));
        e.packed = pack(e.data);
        entries.push_back(std::move(e));
    }

    // Split "a::b::f" into namespaces and the function's own name.
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const auto sep = function.find("::", start);
        parts.push_back(function.substr(start, sep - start));
        if (sep == std::string::npos) break;
        start = sep + 2;
    }
    for (const auto& p : parts) {
        if (p.empty()) return fail("bad function name " + function);
    }
    const std::string fn = parts.back();
    parts.pop_back();

    std::size_t total = 0;
    for (const auto& e : entries) total += e.packed.empty() ? e.data.size() : e.packed.size() + headSize;
    std::string out;
    out.reserve(total * 4 + total / 16 + 4096);
    out += "// Generated by kalotta_embed from ";
    out += manifest;
    out += "; do not edit.\n#include \"platform/resources.h\"\n\n"
           "#pragma GCC diagnostic ignored \"-Woverlength-strings\"\n\nnamespace {\n";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        out += "\n// " + e.name + " <- " + e.path;
        if (!e.packed.empty())
            out += " (" + std::to_string(e.data.size()) + " bytes packed to " + std::to_string(e.packed.size()) + ")";
        out += "\n";
        // The literal's closing NUL is not part of the data; "" keeps an empty file valid.
        out += "alignas(16) const char data" + std::to_string(i) + "[] =\n";
        appendBytes(out, e.packed.empty() ? e.data : e.packed);
        out += "\"\";\n";
        if (!e.packed.empty()) {
            out += "const char head" + std::to_string(i) + "[] =\n";
            appendBytes(out, {e.data.begin(), e.data.begin() + std::ptrdiff_t(std::min(e.data.size(), headSize))});
            out += "\"\";\n";
        }
    }
    out += "\n} // namespace\n\n";
    for (const auto& p : parts) out += "namespace " + p + " {\n";
    out += "\nstd::span<const platform::Resource> " + fn + "()\n{\n";
    if (entries.empty()) {
        out += "    return {};\n}\n";
    } else {
        out += "    static const platform::Resource table[] = {\n";
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Entry& e = entries[i];
            const std::string n = std::to_string(i);
            const auto bytes = [&](const std::string& array, std::size_t size) {
                return "{reinterpret_cast<const std::uint8_t*>(" + array + "), " + std::to_string(size) + "u}";
            };
            out += "        {platform::ResourceType::" + e.type + ", \"" + e.name + "\", ";
            if (e.packed.empty()) {
                out += bytes("data" + n, e.data.size()) + "},\n";
            } else {
                out += bytes("data" + n, e.packed.size()) + ", platform::Packing::Zstd, " +
                       std::to_string(e.data.size()) + "u, " + bytes("head" + n, std::min(e.data.size(), headSize)) +
                       "},\n";
            }
        }
        out += "    };\n    return table;\n}\n";
    }
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) out += "\n} // namespace " + *it + "\n";

    // Write through a temporary so an interrupted build leaves no half file behind.
    const std::string tmp = output + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return fail("cannot write " + tmp);
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    if (std::fclose(f) != 0 || !ok) return fail("cannot write " + tmp);
    if (std::rename(tmp.c_str(), output.c_str()) != 0) return fail("cannot rename " + tmp);

    if (argc == 5) {
        // A make-style depfile, so editing any listed file re-runs the embedder.
        std::string dep = output + ":";
        for (const auto& e : entries) {
            dep += " ";
            for (char c : e.path) {
                if (c == ' ') dep += '\\';
                dep += c;
            }
        }
        dep += "\n";
        std::ofstream d(argv[4], std::ios::binary);
        d << dep;
        if (!d) return fail(std::string("cannot write ") + argv[4]);
    }
    return 0;
}
