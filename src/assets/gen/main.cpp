// kalotta_assetgen: draws every picture, pointer shape and sound of the game, writes each in
// its file format with a manifest for the embed tool, and makes the info document, the
// desktop icons, a contact sheet of all pictures and the Windows installer's texts.
//
// usage: kalotta_assetgen <output folder> <info.pdf> <icon folder> <sheet.png>
#include "catalogue.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace gen {

void Collection::add(const std::string& type, const std::string& name, const std::string& extension, const Bytes& data)
{
    std::string file = type + "_" + name + "." + extension;
    for (char& ch : file) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    writeFile(dir_ + "/" + file, data);
    manifest_ += type + " " + name + " " + file + "\n";
}

void Collection::writeManifest() const
{
    const std::string text = "# Resources drawn by kalotta_assetgen: TYPE NAME FILE\n" + manifest_;
    writeFile(dir_ + "/assets.manifest", Bytes(text.begin(), text.end()));
}

} // namespace gen

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: kalotta_assetgen <output folder> <info.pdf> <icon folder> <sheet.png>\n");
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(argv[1], ec);
    std::filesystem::create_directories(argv[3], ec);
    gen::Collection out(argv[1]);
    gen::makePictures(out);
    gen::makePointers(out);
    gen::makeExplosion(out);
    gen::makeSounds(out);
    gen::makeIcon(out, argv[3]);
    out.add("version", "VERSION", "bin", gen::versionRecord());
    gen::makeDocument(argv[2]);
    gen::makeWindowsTexts(argv[1]);
    gen::makeSheet(out, argv[4]);
    out.writeManifest(); // last, so that it only exists when everything else does
    return 0;
}
