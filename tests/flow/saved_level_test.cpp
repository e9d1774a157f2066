// The saved level's file: what is written reads back exactly, the file on disk too, and a text
// that is not wholly sound reads as no level at all.
#include "flow/saved_level.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>

#include "file_contents.h"
#include "rules/tables.h"

namespace {

using flow::SavedLevel;
using flow::SavedLevelRead;

// A level far from the defaults in every value, with every cell value on the board.
SavedLevel sample()
{
    SavedLevel l;
    // Several values here are searched for as text in DamagedAndForeignTexts, such as variant=2,
    // difficulty=1, level=3, seconds-left=17, points=137, shots=42 and aided=1. Change one here
    // and the matching pieces there must change too.
    l.varianz = 2;
    l.grad = 1;
    l.level = 3;
    l.zeitein = true;
    l.zeit = 17;
    l.diff = 0;
    l.aided = true;
    rules::Position& p = l.position;
    p.pkt = 137;
    p.shots = 42;
    p.mu = 6;
    // A negative seed five above the lowest 32-bit value, so a lost sign or a narrower type on the
    // way through the text would show.
    p.RandSeed = std::numeric_limits<std::int32_t>::min() + 5;
    // Row 0 starts at (0 + 0) % 10 - 1 = -1, which the damaged-row cases rely on when they look
    // for "row0=-1"; row 1 starts at 7 - 1 = 6.
    for (int r = 0; r < rules::boardRows; ++r)
        for (int c = 0; c < rules::boardColumns; ++c) p.gitter[r][c] = (r * 7 + c) % 10 - 1; // -1 to 8
    return l;
}

// The text with its checksum line made right again, as if we had written the changed values.
std::string resummed(std::string text)
{
    // The text must hold a checksum line: without one, at is npos and resize throws.
    const std::size_t at = text.rfind("checksum=");
    text.resize(at);
    // 32-bit FNV-1a over every byte before the checksum line, the line end just ahead of it
    // included. It is computed here on its own, so it has to stay in step with what parseLevel
    // accepts.
    std::uint32_t h = 2166136261u;
    for (const char c : text) {
        // Without the cast a byte above 0x7F would be negative where char is signed, and would
        // flip the upper 24 bits of the hash as well.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    char sum[16];
    // Padded to eight digits, so a hash with leading zeros keeps its width.
    std::snprintf(sum, sizeof sum, "%08x", h);
    return text + "checksum=" + sum + "\n";
}

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    // Only the first occurrence is changed. If there is none, the test is marked as failed but
    // goes on with the text unchanged.
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

SavedLevelRead parse(const std::string& text)
{
    SavedLevel out;
    return flow::parseLevel(text, out);
}

TEST(SavedLevel, ReadsBackExactlyWhatWasWritten)
{
    for (const bool limit : {true, false}) {
        SavedLevel l = sample();
        l.zeitein = limit;
        if (!limit) {
            // Without the limit the seconds are the whole time limit of this difficulty and level,
            // and diff takes the largest 32-bit value, which a signed reading would not hold.
            l.zeit = rules::timeLimit(l.grad, l.level);
            l.diff = std::numeric_limits<std::uint32_t>::max();
        }
        SavedLevel back;
        ASSERT_EQ(flow::parseLevel(flow::serializeLevel(l), back), SavedLevelRead::read) << flow::serializeLevel(l);
        EXPECT_EQ(back, l);
    }
}

TEST(SavedLevel, EveryCutOfTheFileIsNoLevel)
{
    const std::string text = flow::serializeLevel(sample());
    // n stops at size - 2. The empty text and the one lacking just its last line end have other
    // answers and are checked after the loop.
    for (std::size_t n = 1; n + 1 < text.size(); ++n) {
        const SavedLevelRead r = parse(text.substr(0, n));
        EXPECT_NE(r, SavedLevelRead::read) << n;
        // A cut file must not pass for an empty one; whether it counts as damaged or foreign is
        // left open, as a cut may fall within the first line.
        EXPECT_NE(r, SavedLevelRead::none) << n;
    }
    EXPECT_EQ(parse(""), SavedLevelRead::none);
    // Only the last line end missing: nothing of the level is.
    EXPECT_EQ(parse(text.substr(0, text.size() - 1)), SavedLevelRead::read);
}

TEST(SavedLevel, DamagedAndForeignTexts)
{
    const std::string good = flow::serializeLevel(sample());
    struct Case {
        const char* what;
        std::string text;
        SavedLevelRead expected;
    };
    // Cases that break a rule of the format go through resummed, so the checksum is right and the
    // rule itself has to refuse them. Numbers sit just past their range: cells 9 and -2 around -1
    // to 8, and 2147483648, one above the largest signed 32-bit value. The later version is not
    // resummed yet expected as foreign, so the first line outweighs a wrong checksum. The
    // picture's bytes need their length of 11, since a plain C string would end at the first NUL.
    const Case cases[] = {
        {"a value changed without its checksum", replaced(good, "points=137", "points=138"), SavedLevelRead::damaged},
        {"the checksum changed", replaced(good, "checksum=", "checksum=0"), SavedLevelRead::damaged},
        {"no checksum", good.substr(0, good.rfind("checksum=")), SavedLevelRead::damaged},
        {"a cell above black", resummed(replaced(good, "row0=-1", "row0=9")), SavedLevelRead::damaged},
        {"a cell below empty", resummed(replaced(good, "row0=-1", "row0=-2")), SavedLevelRead::damaged},
        {"a row one cell short", resummed(replaced(good, "row0=-1 ", "row0=")), SavedLevelRead::damaged},
        {"a row one cell long", resummed(replaced(good, "row0=-1", "row0=1 -1")), SavedLevelRead::damaged},
        {"two spaces in a row", resummed(replaced(good, "row0=-1 ", "row0=-1  ")), SavedLevelRead::damaged},
        {"a row missing", resummed(replaced(good, "row11=", "row12=")), SavedLevelRead::damaged},
        {"variant 3", resummed(replaced(good, "variant=2", "variant=3")), SavedLevelRead::damaged},
        {"level 0", resummed(replaced(good, "level=3", "level=0")), SavedLevelRead::damaged},
        {"level 4", resummed(replaced(good, "level=3", "level=4")), SavedLevelRead::damaged},
        {"no points left", resummed(replaced(good, "points=137", "points=0")), SavedLevelRead::damaged},
        {"negative shots", resummed(replaced(good, "shots=42", "shots=-1")), SavedLevelRead::damaged},
        {"no second left of the limit", resummed(replaced(good, "seconds-left=17", "seconds-left=0")),
         SavedLevelRead::damaged},
        {"more seconds left than the limit", resummed(replaced(good, "seconds-left=17", "seconds-left=241")),
         SavedLevelRead::damaged},
        {"a switch of 2", resummed(replaced(good, "time-limit=1", "time-limit=2")), SavedLevelRead::damaged},
        {"a number with a sign", resummed(replaced(good, "shots=42", "shots=+42")), SavedLevelRead::damaged},
        {"a number with a space", resummed(replaced(good, "shots=42", "shots= 42")), SavedLevelRead::damaged},
        {"a number with a tail", resummed(replaced(good, "shots=42", "shots=42x")), SavedLevelRead::damaged},
        {"a number too large", resummed(replaced(good, "shots=42", "shots=2147483648")), SavedLevelRead::damaged},
        {"two values swapped", resummed(replaced(good, "variant=2\ndifficulty=1", "difficulty=1\nvariant=2")),
         SavedLevelRead::damaged},
        {"a line more", resummed(replaced(good, "aided=1\n", "aided=1\nextra=1\n")), SavedLevelRead::damaged},
        {"a settings file", "Ton=ein\r\nGrad=2\r\n", SavedLevelRead::foreign},
        {"a later version", replaced(good, "kalotta-level 1", "kalotta-level 2"), SavedLevelRead::foreign},
        {"bytes of a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11), SavedLevelRead::foreign},
    };
    // Both the label and the text are printed on a mismatch, as all cases share this one line.
    for (const Case& c : cases) EXPECT_EQ(parse(c.text), c.expected) << c.what << "\n" << c.text;
    // The fixture's own check: a change it resums reads again.
    EXPECT_EQ(parse(resummed(replaced(good, "shots=42", "shots=43"))), SavedLevelRead::read);
}

class SavedLevelFile : public FolderTest {
protected:
    SavedLevelFile() : FolderTest("kalotta-saved-") {}
};

TEST_F(SavedLevelFile, WrittenBesideTheSettingsReadAndEmptied)
{
    const std::string file = flow::savedLevelPath(path("ktmrk"));
    EXPECT_EQ(file, (dir / "ktspiel").string());
    EXPECT_EQ(flow::savedLevelPath(""), "");
    SavedLevel back;
    // SetUp made the folder empty, so this is the answer for a file that does not exist.
    EXPECT_EQ(flow::readSavedLevel(file, back), SavedLevelRead::none);

    ASSERT_TRUE(flow::writeSavedLevel(file, sample(), false));
    ASSERT_EQ(flow::readSavedLevel(file, back), SavedLevelRead::read);
    EXPECT_EQ(back, sample());

    // Emptying takes the level away: the text is empty and reading answers none, as before the
    // first write.
    ASSERT_TRUE(flow::emptySavedLevel(file, false));
    EXPECT_EQ(fileText(file), "");
    EXPECT_EQ(flow::readSavedLevel(file, back), SavedLevelRead::none);

    // A folder where the file should be is no level, and is left alone.
    std::filesystem::remove(file);
    // The file had to be removed first, as a folder cannot be created where a file of that name
    // stands.
    std::filesystem::create_directory(file);
    EXPECT_EQ(flow::readSavedLevel(file, back), SavedLevelRead::damaged);
}

} // namespace
