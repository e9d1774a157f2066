// The settings file: line ends and encodings, the key rules with their fallbacks, dazu, the
// written bytes, files that cannot be read or written, and where the file lives.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <string>
#include <vector>

#include "file_contents.h"
#include "flow/settings.h"
#include "platform/os/files.h"

namespace fs = std::filesystem;
using flow::SettingsList;
using flow::TextEncoding;

namespace {

std::vector<std::uint8_t> bytesOf(std::string_view s) { return {s.begin(), s.end()}; }

SettingsList parsed(std::string_view s)
{
    SettingsList sl;
    sl.parse(bytesOf(s));
    return sl;
}

class SettingsFiles : public FolderTest {
protected:
    SettingsFiles() : FolderTest("kalotta-settings-") {}
};

} // namespace

TEST(SettingsParse, LineEndsAndEmptyLines)
{
    struct Case {
        std::string_view text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"Ton=aus", {"Ton=aus"}},
        {"Ton=aus\r\n", {"Ton=aus"}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\n\r\nb", {"a", "", "b"}},
        {"a\r\r\n", {"a", ""}},
        {"\r\n\r\n", {"", ""}},
        {"a\n\rb", {"a", "", "b"}}, // LF then a lone CR: two ends
        {std::string_view("x\0y\nz", 5), {std::string("x\0y", 3), "z"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parsed(c.text).lines(), c.lines) << "text: " << testing::PrintToString(std::string(c.text));
    }
}

TEST(SettingsParse, ByteOrderMarksAreKeptAndWrittenBack)
{
    // UTF-8 with its mark: bytes after the mark are kept as they are.
    SettingsList u8 = parsed("\xEF\xBB\xBFLaut=70\nName=K\xC3\xA4se");
    EXPECT_EQ(u8.encoding(), TextEncoding::Utf8Bom);
    EXPECT_EQ(readLoudness(u8), 70);
    EXPECT_EQ(u8.serialize(), bytesOf("\xEF\xBB\xBFLaut=70\r\nName=K\xC3\xA4se\r\n"));

    // UTF-16 little endian, with an umlaut, a character beyond the basic plane and a lone
    // surrogate: all come back unchanged.
    const std::vector<std::uint8_t> le = {0xFF, 0xFE, 'G',  0,    'r',  0,    'a',  0, 'd',  0,
                                          '=',  0,    '2',  0,    '\r', 0,    '\n', 0, 0xE4, 0x00,
                                          0x3D, 0xD8, 0x00, 0xDE, 0x00, 0xD8, '\r', 0, '\n', 0};
    SettingsList l;
    l.parse(le);
    EXPECT_EQ(l.encoding(), TextEncoding::Utf16LeBom);
    EXPECT_EQ(readDifficulty(l), 2);
    ASSERT_EQ(l.lines().size(), 2u);
    EXPECT_EQ(l.lines()[1].substr(0, 2), "\xC3\xA4");
    EXPECT_EQ(l.serialize(), le);

    // Big endian; a key set by the game is written in the file's encoding.
    const std::vector<std::uint8_t> be = {0xFE, 0xFF, 0, 'T', 0, 'o', 0, 'n', 0, '=', 0, 'a', 0, 'u', 0, 's'};
    SettingsList b;
    b.parse(be);
    EXPECT_EQ(b.encoding(), TextEncoding::Utf16BeBom);
    EXPECT_FALSE(readSound(b));
    b.dazu("Zeit", "1");
    const std::vector<std::uint8_t> beOut = {0xFE, 0xFF, 0, 'T', 0, 'o',  0, 'n',  0, '=',  0, 'a',
                                             0,    'u',  0, 's', 0, '\r', 0, '\n', 0, 'Z',  0, 'e',
                                             0,    'i',  0, 't', 0, '=',  0, '1',  0, '\r', 0, '\n'};
    EXPECT_EQ(b.serialize(), beOut);

    // A file cut in the middle of a character keeps everything before it, and the odd byte
    // stays at the end when it is written back.
    SettingsList cut;
    cut.parse(std::vector<std::uint8_t>{0xFF, 0xFE, 'L', 0, '=', 0, '1', 0, 'x'});
    EXPECT_EQ(cut.lines(), std::vector<std::string>{"L=1"});
    cut.dazu("Ton", "aus");
    const std::vector<std::uint8_t> cutOut = {0xFF, 0xFE, 'L', 0, '=', 0, '1', 0, '\r', 0, '\n', 0, 'T',  0, 'o', 0,
                                              'n',  0,    '=', 0, 'a', 0, 'u', 0, 's',  0, '\r', 0, '\n', 0, 'x'};
    EXPECT_EQ(cut.serialize(), cutOut);
    SettingsList again;
    again.parse(cutOut);
    EXPECT_EQ(again.serialize(), cutOut);

    // UTF-16 without its mark (little and big endian), as a results file may come from an
    // editor: read as such, and a key the game adds is written with the rest in one encoding,
    // the mark now in front.
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big endian" : "little endian");
        auto units = [bigEndian](std::string_view text, bool mark) {
            std::vector<std::uint8_t> out;
            if (mark) out = bigEndian ? std::vector<std::uint8_t>{0xFE, 0xFF} : std::vector<std::uint8_t>{0xFF, 0xFE};
            for (const char c : text) {
                if (bigEndian) out.push_back(0);
                out.push_back(static_cast<std::uint8_t>(c));
                if (!bigEndian) out.push_back(0);
            }
            return out;
        };
        SettingsList bare;
        bare.parse(units("Schuesse.A.N.1.0=22\r\n", false));
        EXPECT_EQ(bare.encoding(), bigEndian ? TextEncoding::Utf16BeBom : TextEncoding::Utf16LeBom);
        EXPECT_EQ(bare.lines(), std::vector<std::string>{"Schuesse.A.N.1.0=22"});
        EXPECT_TRUE(flow::readsAsSettingsFile(units("Schuesse.A.N.1.0=22\r\n", false)));
        bare.dazu("Zeit.A.N.1.0", "133");
        EXPECT_EQ(bare.serialize(), units("Schuesse.A.N.1.0=22\r\nZeit.A.N.1.0=133\r\n", true));
    }

    // No mark: plain bytes, written back without one.
    SettingsList plain = parsed("Grad=1\n\xE4\xF6");
    EXPECT_EQ(plain.encoding(), TextEncoding::Plain);
    EXPECT_EQ(plain.serialize(), bytesOf("Grad=1\r\n\xE4\xF6\r\n"));
}

TEST(SettingsKeys, ValuesDefaultsAndFallbacks)
{
    struct Case {
        std::string_view file;
        bool ton;
        int varianz, grad, level;
        bool zeit;
        int loudness;
    };
    const Case cases[] = {
        {"", true, 0, 0, 1, false, 55},
        {"Ton=aus\nVarianz=2\nGrad=1\nLevel=3\nZeit=1\nLaut=80", false, 2, 1, 3, true, 80},
        {"ton=aus\nTon=ein", false, 0, 0, 1, false, 55},          // first matching line, letter case ignored
        {"Ton=AUS\nVARIANZ=1\ngrad=2", true, 1, 2, 1, false, 55}, // values compared exactly
        {"Level=2\nLevel=3", true, 0, 0, 2, false, 55},
        {"Level=7\nGrad=3\nVarianz=-1", true, 0, 0, 1, false, 55},
        {"Zeit=1 ", true, 0, 0, 1, false, 55},
        {"Zeit= 1\nTon =aus\n Ton=aus", true, 0, 0, 1, false, 55}, // no spaces around "="
        {"Laut=5", true, 0, 0, 1, false, 5},                       // the slider makes that 10
        {"Laut=250", true, 0, 0, 1, false, 250},
        {"Laut=abc", true, 0, 0, 1, false, 55},
        {"Laut=", true, 0, 0, 1, false, 55},
        {"Laut=-3", true, 0, 0, 1, false, -3},
        {"Laut=+60", true, 0, 0, 1, false, 60},
        {"Laut=99999999999", true, 0, 0, 1, false, 55},
        {"Laut=6 0", true, 0, 0, 1, false, 55},
        {"Lautstaerke=20\nLaut=30", true, 0, 0, 1, false, 30}, // a longer key is another key
        {"=aus\nTonaus\nTon", true, 0, 0, 1, false, 55},
    };
    for (const Case& c : cases) {
        const SettingsList sl = parsed(c.file);
        SCOPED_TRACE(std::string(c.file));
        EXPECT_EQ(readSound(sl), c.ton);
        EXPECT_EQ(readVariant(sl), c.varianz);
        EXPECT_EQ(readDifficulty(sl), c.grad);
        EXPECT_EQ(readLevelChoice(sl), c.level);
        EXPECT_EQ(readTimeLimit(sl), c.zeit);
        EXPECT_EQ(readLoudness(sl), c.loudness);
    }
    EXPECT_EQ(parsed("X=a=b").value("x"), "a=b");
}

TEST(SettingsDazu, ReplacesTheFirstExactMatchOrAppends)
{
    SettingsList sl = parsed("ton=aus\n# a note\nLevel=2\nLevel=3");
    sl.dazu("Ton", "ein"); // the small-t line is not the same key for setting
    sl.dazu("Level", "1");
    sl.dazu("Grad", "2");
    sl.dazu("Grad", "0");
    EXPECT_EQ(sl.lines(), (std::vector<std::string>{"ton=aus", "# a note", "Level=1", "Level=3", "Ton=ein", "Grad=0"}));
    EXPECT_FALSE(readSound(sl)); // and the next start reads the hand-written line again
    EXPECT_EQ(readLevelChoice(sl), 1);
}

TEST_F(SettingsFiles, FirstStartThenOneChoice)
{
    SettingsList sl;
    EXPECT_EQ(sl.read(path()), SettingsList::ReadResult::NoFile);
    EXPECT_TRUE(sl.lines().empty());
    EXPECT_FALSE(fs::exists(path()));

    sl.dazu("Grad", "2");
    ASSERT_TRUE(sl.write(path()));
    EXPECT_EQ(fileText(path()), "Grad=2\r\n");
    EXPECT_FALSE(fs::exists(path("ktmrk.tmp")));

    SettingsList again;
    EXPECT_EQ(again.read(path()), SettingsList::ReadResult::Read);
    EXPECT_EQ(readDifficulty(again), 2);
}

TEST_F(SettingsFiles, UnknownLinesSurviveARewrite)
{
    putFile(path(), "Ton=aus\n[Fenster]\n\nx=\xFF\xFE\rLaut=40");
    SettingsList sl;
    ASSERT_EQ(sl.read(path()), SettingsList::ReadResult::Read);
    sl.dazu("Laut", "90");
    ASSERT_TRUE(sl.write(path()));
    EXPECT_EQ(fileText(path()), "Ton=aus\r\n[Fenster]\r\n\r\nx=\xFF\xFE\r\nLaut=90\r\n");
}

TEST_F(SettingsFiles, AFailedWriteKeepsTheChangeForTheNextOne)
{
    putFile(path("blocker"), "not a folder");
    const std::string bad = path("blocker") + "/ktmrk"; // its folder is a file
    SettingsList sl;
    sl.dazu("Zeit", "1");
    EXPECT_FALSE(sl.write(bad));
    sl.dazu("Level", "3");
    EXPECT_FALSE(sl.write(bad));
    EXPECT_EQ(fileText(path("blocker")), "not a folder");
    ASSERT_TRUE(sl.write(path()));
    EXPECT_EQ(fileText(path()), "Zeit=1\r\nLevel=3\r\n");
}

TEST_F(SettingsFiles, FilesThatCannotBeReadAreNeverReplaced){// Too large: not read, not replaced.
                                                             {std::string big(flow::maxSettingsFileSize + 1, 'x');
big.replace(0, 8, "Ton=aus\n");
putFile(path(), big);
SettingsList sl;
EXPECT_EQ(sl.read(path()), SettingsList::ReadResult::TooLarge);
EXPECT_TRUE(readSound(sl));
sl.dazu("Grad", "1");
EXPECT_FALSE(sl.write(path()));
EXPECT_EQ(fs::file_size(path()), flow::maxSettingsFileSize + 1);
}
// Something that is not a file.
{
    fs::create_directories(path("ordner"));
    SettingsList sl;
    EXPECT_EQ(sl.read(path("ordner")), SettingsList::ReadResult::Unreadable);
    sl.dazu("Grad", "1");
    EXPECT_FALSE(sl.write(path("ordner")));
    EXPECT_TRUE(fs::is_directory(path("ordner")));
}
#ifndef _WIN32
// A named pipe: opening it would wait for a writer for ever, so it is not even opened.
{
    ASSERT_EQ(::mkfifo(path("rohr").c_str(), 0600), 0);
    SettingsList sl;
    EXPECT_EQ(sl.read(path("rohr")), SettingsList::ReadResult::Unreadable);
    sl.dazu("Grad", "1");
    EXPECT_FALSE(sl.write(path("rohr")));
    EXPECT_TRUE(fs::is_fifo(path("rohr")));
}
#endif
}

TEST_F(SettingsFiles, WhatTheGameWritesItReadsAgain)
{
    // The limit holds for the file as it would be written: 700 KB with LF ends would pass it in
    // CR LF, so it is not read and not replaced (instead of being saved once and then refused).
    {
        std::string lf = "Ton=aus\n";
        while (lf.size() < 700 * 1024) lf += "x\n";
        putFile(path(), lf);
        SettingsList sl;
        EXPECT_EQ(sl.read(path()), SettingsList::ReadResult::TooLarge);
        EXPECT_TRUE(readSound(sl));
        sl.dazu("Grad", "1");
        EXPECT_FALSE(sl.write(path()));
        EXPECT_EQ(fileText(path()), lf);
    }
    // The largest file that is still read, in each kind of file: saved with every key of the
    // game at its longest, it is read and saved again.
    struct Case {
        const char* what;
        std::string mark, eol;
        bool utf16;
    };
    const Case cases[] = {
        {"plain, CR LF", "", "\r\n", false},
        {"plain, LF", "", "\n", false},
        {"UTF-8, CR", "\xEF\xBB\xBF", "\r", false},
        {"UTF-16, LF", "\xFF\xFE", "\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto fileOf = [&](std::size_t n) {
            std::string text = "Laut=" + c.eol + "Lev=1" + c.eol + std::string(n, 'y') + c.eol;
            std::string out = c.mark;
            for (char ch : text) {
                out += ch;
                if (c.utf16) out += '\0';
            }
            return out;
        };
        auto reads = [&](std::size_t n) {
            putFile(path(), fileOf(n));
            SettingsList sl;
            return sl.read(path()) == SettingsList::ReadResult::Read;
        };
        std::size_t lo = 0, hi = flow::maxSettingsFileSize; // reads(lo), !reads(hi)
        ASSERT_TRUE(reads(lo));
        ASSERT_FALSE(reads(hi));
        while (hi - lo > 1) {
            const std::size_t mid = (lo + hi) / 2;
            (reads(mid) ? lo : hi) = mid;
        }
        putFile(path(), fileOf(lo));
        for (int save = 0; save < 2; ++save) {
            SettingsList sl;
            ASSERT_EQ(sl.read(path()), SettingsList::ReadResult::Read) << "save " << save;
            for (auto [key, value] : {std::pair{"Varianz", "2"},
                                      {"Grad", "2"},
                                      {"Level", "3"},
                                      {"Zeit", "1"},
                                      {"Ton", "aus"},
                                      {"Laut", "100"}}) {
                sl.dazu(key, value);
                ASSERT_TRUE(sl.write(path())) << key << ", save " << save;
            }
        }
    }
}

#ifndef _WIN32 // links need a right on Windows that a player does not have
TEST_F(SettingsFiles, ALinkStaysALink)
{
    putFile(path("echt"), "Grad=1\r\n");
    fs::create_symlink(path("echt"), path());
    SettingsList sl;
    ASSERT_EQ(sl.read(path()), SettingsList::ReadResult::Read);
    sl.dazu("Grad", "2");
    ASSERT_TRUE(sl.write(path()));
    EXPECT_TRUE(fs::is_symlink(path()));
    EXPECT_EQ(fileText(path("echt")), "Grad=2\r\n");
}
#endif

TEST_F(SettingsFiles, WhereTheFileLives)
{
    const std::string exe = path("bin") + "/";
    fs::create_directories(exe);
    const std::string user = path("user") + "/kalotta/";

    // A folder we may write to: beside the executable, with or without a file there.
    auto p = flow::settingsPlace(exe, user);
    EXPECT_EQ(p.mrk, exe + "ktmrk");
    EXPECT_EQ(p.readFrom, p.mrk);
    EXPECT_TRUE(fs::is_empty(exe)); // the check leaves nothing behind

    // Something in the way of the temporary file changes neither the place nor the saving.
    fs::create_directories(exe + "ktmrk.tmp");
    EXPECT_EQ(flow::settingsPlace(exe, user).mrk, exe + "ktmrk");
    {
        SettingsList sl;
        sl.dazu("Level", "2");
        ASSERT_TRUE(sl.write(exe + "ktmrk"));
        EXPECT_EQ(fileText(exe + "ktmrk"), "Level=2\r\n");
    }

    // A folder we cannot write to (here: one that does not exist): the user's folder, or
    // without one beside the executable.
    const std::string installed = path("nirgends") + "/";
    p = flow::settingsPlace(installed, user);
    EXPECT_EQ(p.mrk, user + "ktmrk");
    EXPECT_EQ(p.readFrom, p.mrk);
    p = flow::settingsPlace(installed, "");
    EXPECT_EQ(p.mrk, installed + "ktmrk");

    // The first save creates the user's folder.
    SettingsList sl;
    sl.dazu("Ton", "aus");
    ASSERT_TRUE(sl.write(flow::settingsPlace(installed, user).mrk));
    EXPECT_EQ(fileText(user + "ktmrk"), "Ton=aus\r\n");
}

TEST_F(SettingsFiles, AnInstalledCopyUsesTheUserFolderEvenWhereItMayWriteItsOwn)
{
    // The system's starting settings: the first folder that holds a file counts; one beside the
    // executable does not (an installed command's folder is the system's list of commands).
    const std::string exe = path("usr/games") + "/";
    fs::create_directories(exe);
    putFile(exe + "ktmrk", "Grad=0\r\n");
    const std::string none = path("etc/leer/kalotta") + "/", system = path("etc/xdg/kalotta") + "/";
    fs::create_directories(none);
    fs::create_directories(system);
    putFile(system + "ktmrk", "Grad=1\r\n");
    const std::vector<std::string> systemFolders = {none, system};
    const std::string user = path("xdg") + "/kalotta/";
    ASSERT_TRUE(platform::folderWritable(exe));

    auto p = flow::settingsPlace(exe, user, true, systemFolders);
    EXPECT_EQ(p.mrk, user + "ktmrk");
    EXPECT_EQ(p.readFrom, system + "ktmrk");
    EXPECT_EQ(flow::settingsPlace(exe, user, true, {}).readFrom, user + "ktmrk");

    SettingsList sl;
    ASSERT_EQ(sl.read(p.readFrom), SettingsList::ReadResult::Read);
    sl.dazu("Level", "3");
    ASSERT_TRUE(sl.write(p.mrk));
    EXPECT_EQ(fileText(system + "ktmrk"), "Grad=1\r\n"); // the system's file stays as it was
    EXPECT_EQ(fileText(exe + "ktmrk"), "Grad=0\r\n");
    // From now on the user's own file alone.
    EXPECT_EQ(flow::settingsPlace(exe, user, true, systemFolders).readFrom, user + "ktmrk");
}

// Without a folder of the user's (no HOME, no XDG_CONFIG_HOME, no home in the password
// database) an installed game writes nowhere, least of all into its own installation: it reads
// its starting settings and every save fails (the game says so and plays on).
TEST_F(SettingsFiles, AnInstalledGameWithoutAUserFolderWritesNowhere)
{
    const std::string exe = path("usr/games") + "/", system = path("etc/xdg/kalotta") + "/";
    fs::create_directories(exe);
    fs::create_directories(system);
    struct Case {
        const char* what;
        bool preset;
        std::string readFrom;
    };
    const Case cases[] = {{"with starting settings", true, system + "ktmrk"}, {"without", false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(system + "ktmrk");
        if (c.preset) putFile(system + "ktmrk", "Grad=1\r\n");
        const flow::SettingsPlace p = flow::settingsPlace(exe, "", true, {system});
        EXPECT_EQ(p.mrk, "");
        EXPECT_EQ(p.readFrom, c.readFrom);
        SettingsList sl;
        sl.dazu("Level", "3");
        EXPECT_FALSE(sl.write(p.mrk, p.makeFolder));
        EXPECT_TRUE(fs::is_empty(exe)) << "nothing written into the installation";
    }
    // A game that is not installed keeps its file beside itself, as ever.
    EXPECT_EQ(flow::settingsPlace(exe, "", false, {system}).mrk, exe + "ktmrk");
}

TEST_F(SettingsFiles, TheWritableProbeLeavesNothingBehindAndAnswersNoWhereNoFolderIs)
{
    const std::string probe = path("probe");
    fs::create_directories(probe);
    EXPECT_TRUE(platform::folderWritable(probe));
    EXPECT_TRUE(fs::is_empty(probe));
    putFile(probe + "/plain", "");
    EXPECT_FALSE(platform::folderWritable(probe + "/plain"));
    EXPECT_FALSE(platform::folderWritable(probe + "/missing"));
    EXPECT_FALSE(platform::folderWritable(""));
}
