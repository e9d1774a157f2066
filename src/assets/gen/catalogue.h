// The generator's parts: each draws or synthesises its share of the resources and hands them
// to the collection, which writes the files, the manifest and the contact sheet.
#pragma once

#include "art.h"
#include "formats.h"

#include <optional>
#include <string>
#include <vector>

namespace gen {

// A picture as it goes onto the contact sheet: as stored and, for key-coloured pictures,
// as seen on what stands behind it.
struct SheetEntry {
    std::string name;
    Picture stored;
    std::optional<Rgb> key;   // see-through colour, when drawn transparently
    Rgb backdrop;             // what it stands on in the game
    int hotX = -1, hotY = -1; // pointer shapes only
    AlphaPicture pointer;     // pointer shapes only
};

class Collection {
public:
    explicit Collection(std::string dir) : dir_(std::move(dir)) {}
    // Writes `data` as <name>.<extension> and lists it in the manifest as `type`.
    void add(const std::string& type, const std::string& name, const std::string& extension, const Bytes& data);
    void sheet(SheetEntry e) { sheet_.push_back(std::move(e)); }
    const std::vector<SheetEntry>& sheetEntries() const { return sheet_; }
    const std::string& dir() const { return dir_; }
    void writeManifest() const;

private:
    std::string dir_;
    std::string manifest_;
    std::vector<SheetEntry> sheet_;
};

inline constexpr Rgb boardColour = colorValue(0x00141420);
inline constexpr Rgb woodKey = colorValue(0x00296B84);

// Ball colours by board value 0 to 8, and the picture of one ball (also used by the icon).
Rgb ballColour(int value);
void drawBall(cairo_t* cr, int value, double cx, double cy, double radius, bool withSymbol);

// The mean colour of the wood picture, what the message windows' pictures stand on.
Rgb woodMean();

void makePictures(Collection& out);
void makePointers(Collection& out);
void makeSounds(Collection& out);
void makeExplosion(Collection& out);
void makeIcon(Collection& out, const std::string& iconDir);
void makeDocument(const std::string& pdfPath);
// installer_texts.nsh (for NSIS) and version_texts.h (for the .rc) in `dir`.
void makeWindowsTexts(const std::string& dir);
void makeSheet(const Collection& in, const std::string& pngPath);

} // namespace gen
