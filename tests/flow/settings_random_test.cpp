// Many malformed settings files, made at random from a fixed seed: reading, setting keys and
// writing back never crash and never lose or change a line the game did not set.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "flow/settings.h"

namespace fs = std::filesystem;
using flow::SettingsList;

namespace {

// Pieces that make the reader's life hard: keys in any case, line ends of every kind, marks in
// odd places, NULs, high bytes, lone halves of UTF-16 pairs, and long runs.
std::vector<std::uint8_t> randomFile(std::mt19937& rng)
{
    static const std::vector<std::string> pieces = {"Ton=",         "ton=",     "TON=aus",      "Laut=",
                                                    "Laut=abc",     "Laut=250", "Level=",       "Level=2",
                                                    "Zeit=1 ",      "Grad",     "Varianz=",     "=",
                                                    "==",           "\r",       "\n",           "\r\n",
                                                    "\n\r",         " ",        "aus",          "ein",
                                                    "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF",     std::string("\0", 1),
                                                    "\x80",         "\xC3\xA4", "\xED\xA0\x80", "\xF0\x9F\x98\x80",
                                                    "\xFF"};
    std::vector<std::uint8_t> out;
    const int start = int(rng() % 4);
    if (start == 1) out = {0xEF, 0xBB, 0xBF};
    if (start == 2) out = {0xFF, 0xFE};
    if (start == 3) out = {0xFE, 0xFF};
    const int count = int(rng() % 40);
    for (int i = 0; i < count; ++i) {
        switch (rng() % 5) {
        case 0: { // random bytes
            const int n = int(rng() % 16);
            for (int k = 0; k < n; ++k) out.push_back(std::uint8_t(rng()));
            break;
        }
        case 1: { // an overlong line now and then
            const std::size_t n = (rng() % 8 == 0) ? 20000 + rng() % 50000 : rng() % 64;
            out.insert(out.end(), n, std::uint8_t('a' + rng() % 26));
            break;
        }
        default: {
            const std::string& p = pieces[rng() % pieces.size()];
            out.insert(out.end(), p.begin(), p.end());
        }
        }
    }
    return out;
}

bool known(const std::string& line)
{
    for (const char* k : {"Ton=", "Laut=", "Level=", "Zeit="}) {
        if (line.rfind(k, 0) == 0) return true;
    }
    return false;
}

} // namespace

TEST(SettingsRandom, NoCrashNoLostLine)
{
    std::mt19937 rng(20261222);
    const fs::path dir =
        fs::temp_directory_path() / ("kalotta-settings-random-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    const std::string mrk = (dir / "ktmrk").string();

    for (int round = 0; round < 1500; ++round) {
        const std::vector<std::uint8_t> bytes = randomFile(rng);
        {
            std::ofstream out(mrk, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
        SettingsList sl;
        ASSERT_EQ(sl.read(mrk), SettingsList::ReadResult::Read);
        const std::vector<std::string> before = sl.lines();
        const flow::TextEncoding enc = sl.encoding();

        // The readers take anything.
        (void)readSound(sl);
        const int loudness = readLoudness(sl);
        const int level = readLevelChoice(sl);
        EXPECT_TRUE(level >= 1 && level <= 3);
        (void)loudness;

        // The game sets some keys and writes; reading the file again gives the same list.
        sl.dazu("Ton", round % 2 ? "ein" : "aus");
        sl.dazu("Laut", std::to_string(round % 91 + 10));
        sl.dazu("Level", "2");
        sl.dazu("Zeit", "1");
        ASSERT_TRUE(sl.write(mrk));

        SettingsList again;
        ASSERT_EQ(again.read(mrk), SettingsList::ReadResult::Read);
        ASSERT_EQ(again.lines(), sl.lines()) << "round " << round;
        EXPECT_EQ(again.encoding(), enc);
        EXPECT_EQ(readLevelChoice(again), 2);
        EXPECT_TRUE(readTimeLimit(again) || !again.value("Zeit").empty());

        // Every line the game did not set is still there, in its order.
        std::vector<std::string> kept;
        for (const std::string& l : before) {
            if (!known(l)) kept.push_back(l);
        }
        std::vector<std::string> keptAfter;
        for (const std::string& l : again.lines()) {
            if (!known(l)) keptAfter.push_back(l);
        }
        ASSERT_EQ(keptAfter, kept) << "round " << round;
        // Only the four keys' first lines were replaced, or the keys appended: nothing else moved.
        ASSERT_LE(again.lines().size(), before.size() + 4);
        ASSERT_GE(again.lines().size(), before.size());
    }
    fs::remove_all(dir);
}

TEST(SettingsRandom, PlainBytesComeBackExceptTheLineEnds)
{
    // Without a byte-order mark the file's bytes are kept as they are, only the line ends
    // become CR LF.
    std::mt19937 rng(7);
    auto strip = [](std::vector<std::uint8_t> v) {
        std::erase_if(v, [](std::uint8_t b) { return b == '\r' || b == '\n'; });
        return v;
    };
    for (int round = 0; round < 1500; ++round) {
        std::vector<std::uint8_t> bytes = randomFile(rng);
        if (bytes.size() >= 2 && (bytes[0] == 0xFF || bytes[0] == 0xFE || bytes[0] == 0xEF)) bytes[0] = 'x';
        SettingsList sl;
        sl.parse(bytes);
        ASSERT_EQ(sl.encoding(), flow::TextEncoding::Plain);
        ASSERT_EQ(strip(sl.serialize()), strip(bytes)) << "round " << round;
    }
}
