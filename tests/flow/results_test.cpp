// The best results and their file: records set and not set in each time mode, the file's lines,
// a damaged file read as far as it is sound, and its place beside the settings file (also for
// an installed game).
#include <gtest/gtest.h>

#include <string>

#include "file_contents.h"
#include "flow/results.h"
#include "platform/os/files.h"

namespace {

using namespace std::string_literals;
using flow::Best;
using flow::ResultKey;
using flow::Results;

class ResultsFile : public FolderTest {
protected:
    ResultsFile() : FolderTest("kalotta-results-") {}
};

TEST(Results, ARecordIsSetOnlyByASmallerValueAndEachModeHasItsOwn)
{
    Results r;
    const ResultKey limit{1, 2, 3, true}, clock{1, 2, 3, false};
    struct Step {
        ResultKey key;
        int shots, seconds;
        bool shotsRecord, timeRecord;
    };
    const Step steps[] = {
        {limit, 40, 100, true, true},   // the first is a record of both
        {limit, 40, 100, false, false}, // equal is none
        {limit, 38, 120, true, false},  // fewer shots, slower
        {limit, 45, 90, false, true},   // faster, more shots
        {clock, 50, 200, true, true},   // the running clock keeps its own
        {limit, 39, 95, false, false},
    };
    for (const Step& s : steps) {
        const Results::Set set = r.enter(s.key, s.shots, s.seconds, "2026-12-25");
        EXPECT_EQ(set.shots, s.shotsRecord) << s.shots;
        EXPECT_EQ(set.time, s.timeRecord) << s.seconds;
    }
    EXPECT_EQ(r.fewestShots(limit), (Best{38, "2026-12-25"}));
    EXPECT_EQ(r.shortestTime(limit), (Best{90, "2026-12-25"}));
    EXPECT_EQ(r.fewestShots(clock), (Best{50, "2026-12-25"}));
    EXPECT_EQ(r.shortestTime(clock), (Best{200, "2026-12-25"}));
    EXPECT_FALSE(r.fewestShots({0, 0, 1, true}));
    // One line per record, named after what was played, beside the five and the counts.
    const std::vector<std::string> lines = {
        "Schuesse.B.H.3.Limit=38;2026-12-25",
        "Zeit.B.H.3.Limit=90;2026-12-25",
        "Fuenf.B.H.3.Limit=38,120,2026-12-25;39,95,2026-12-25;40,100,2026-12-25;40,100,2026-12-25;45,90,2026-12-25",
        "Spiele.B.H.3.Limit=0;5;0",
        "Schuesse.B.H.3.Uhr=50;2026-12-25",
        "Zeit.B.H.3.Uhr=200;2026-12-25",
        "Fuenf.B.H.3.Uhr=50,200,2026-12-25",
        "Spiele.B.H.3.Uhr=0;1;0"};
    EXPECT_EQ(r.lines().lines(), lines);
}

// The five: fewer shots first, then less time, then the earlier; a sixth better one pushes the
// last out, a worse one stays out; an aided clear counts as cleared and nothing else.
TEST(Results, TheBestFiveAndTheCounts)
{
    Results r;
    const ResultKey k{0, 1, 2, false};
    struct Clear {
        int shots, seconds;
        const char* date;
        bool aided;
    };
    const Clear clears[] = {
        {30, 90, "2026-01-01", false},  {25, 99, "2026-01-02", false}, {30, 80, "2026-01-03", false},
        {30, 90, "2026-01-04", false},  {50, 10, "2026-01-05", false}, {60, 10, "2026-01-06", false}, // a sixth, worse
        {20, 500, "2026-01-07", false},                                                               // a better one
        {1, 1, "2026-01-08", true}, // aided: no record, not among the five
    };
    for (const Clear& c : clears) r.enter(k, c.shots, c.seconds, c.date, c.aided);
    r.started(k);
    r.started(k);
    r.abandoned(k);
    const std::vector<flow::Clear> five = {{20, 500, "2026-01-07"},
                                           {25, 99, "2026-01-02"},
                                           {30, 80, "2026-01-03"},
                                           {30, 90, "2026-01-01"},
                                           {30, 90, "2026-01-04"}};
    EXPECT_EQ(r.bestFive(k), five);
    EXPECT_EQ(r.played(k), (flow::Played{2, 8, 1}));
    EXPECT_EQ(r.fewestShots(k), (Best{20, "2026-01-07"}));
    EXPECT_EQ(r.shortestTime(k), (Best{10, "2026-01-05"}));
    EXPECT_TRUE(r.any(k));
    EXPECT_FALSE(r.any({0, 1, 2, true}));
    const Results::Set aided = r.enter(k, 1, 1, "2026-01-09", true);
    EXPECT_FALSE(aided.shots || aided.time);
}

// A file of an earlier version (records only) reads as one without the five and the counts,
// and gets them beside its lines; an earlier reader of ours finds its lines as it wrote them:
// its own keys in their own format, the new ones keys it does not know (which it keeps).
// Broken entries of the new lines count as none.
TEST_F(ResultsFile, OldFilesReadAndOldReadersFindTheirLines)
{
    const std::string old = "Schuesse.A.N.1.Uhr=31;2026-01-02\r\nZeit.A.N.1.Uhr=83;2026-01-02\r\n";
    putFile(path("ktbest"), old);
    Results r;
    ASSERT_EQ(r.read(path("ktbest")), Results::ReadResult::Read);
    const ResultKey k{0, 0, 1, false};
    EXPECT_TRUE(r.bestFive(k).empty());
    EXPECT_EQ(r.played(k), flow::Played{});
    EXPECT_TRUE(r.any(k));
    r.started(k);
    r.enter(k, 40, 90, "2026-12-25");
    ASSERT_TRUE(r.write(path("ktbest"), true));
    const std::string now = fileText(path("ktbest"));
    EXPECT_EQ(now.substr(0, old.size()), old) << "the records' lines stay as they were";
    for (const std::string line : {"Spiele.A.N.1.Uhr=1;1;0\r\n", "Fuenf.A.N.1.Uhr=40,90,2026-12-25\r\n"})
        EXPECT_NE(now.find(line), std::string::npos) << line;

    putFile(path("ktbest"), "Fuenf.A.N.1.Uhr=12,30,2026-01-01;x,1,2026-01-01;9,9,2026-13-01;7,8\r\n"
                            "Spiele.A.N.1.Uhr=3;2\r\nSpiele.A.N.2.Uhr=3;-1;0\r\n");
    Results broken;
    ASSERT_EQ(broken.read(path("ktbest")), Results::ReadResult::Read);
    EXPECT_EQ(broken.bestFive(k), (std::vector<flow::Clear>{{12, 30, "2026-01-01"}}));
    EXPECT_EQ(broken.played(k), flow::Played{});
    EXPECT_EQ(broken.played({0, 0, 2, false}), flow::Played{});
}

TEST(Results, EveryCombinationOnceAndTimesAsTheClockShowsThem)
{
    const auto keys = flow::allResultKeys();
    EXPECT_EQ(keys.size(), 54u);
    for (std::size_t i = 0; i < keys.size(); ++i)
        for (std::size_t j = i + 1; j < keys.size(); ++j) EXPECT_NE(flow::shotsKey(keys[i]), flow::shotsKey(keys[j]));
    EXPECT_EQ(flow::resultTime(83), "01:23");
    EXPECT_EQ(flow::resultTime(0), "00:00");
    EXPECT_EQ(flow::resultTime(3723), "1:02:03");
}

TEST_F(ResultsFile, ADamagedFileIsReadAsFarAsItIsSoundAndItsOtherLinesStay)
{
    // Sound lines among broken ones: a value that is no number, a date that cannot be, a cut
    // line, binary rubbish, a key of its own.
    std::string text = "Schuesse.A.N.1.Limit=31;2026-01-02\r\n"
                       "Zeit.A.N.1.Limit=abc;2026-01-02\r\n"
                       "Schuesse.A.N.2.Limit=12;2026-13-40\r\n"
                       "Zeit.A.N.2.Uhr=77;2026-0\r\n"
                       "\x01\xff\xfe=\x00\x00garbage\r\n"
                       "Unbekannt=1\r\n"
                       "Zeit.C.H.3.Uhr=4000;2025-07-31"s;
    putFile(path("ktbest"), text);
    Results r;
    ASSERT_EQ(r.read(path("ktbest")), Results::ReadResult::Read);
    EXPECT_EQ(r.fewestShots({0, 0, 1, true}), (Best{31, "2026-01-02"}));
    EXPECT_FALSE(r.shortestTime({0, 0, 1, true}));
    EXPECT_FALSE(r.fewestShots({0, 0, 2, true}));
    EXPECT_FALSE(r.shortestTime({0, 0, 2, false}));
    EXPECT_EQ(r.shortestTime({2, 2, 3, false}), (Best{4000, "2025-07-31"}));
    // A new record replaces the broken line in its place; the rest stays as it was.
    r.enter({0, 0, 1, true}, 40, 70, "2026-12-25");
    ASSERT_TRUE(r.write(path("ktbest"), true));
    Results again;
    ASSERT_EQ(again.read(path("ktbest")), Results::ReadResult::Read);
    EXPECT_EQ(again.fewestShots({0, 0, 1, true}), (Best{31, "2026-01-02"}));
    EXPECT_EQ(again.shortestTime({0, 0, 1, true}), (Best{70, "2026-12-25"}));
    EXPECT_EQ(again.lines().lines()[1], "Zeit.A.N.1.Limit=70;2026-12-25");
    EXPECT_EQ(again.lines().lines()[5], "Unbekannt=1");
}

TEST_F(ResultsFile, AFileThatCannotBeReadIsNeverReplaced)
{
    std::filesystem::create_directories(path("ktbest")); // a folder where the file would be
    Results r;
    EXPECT_EQ(r.read(path("ktbest")), Results::ReadResult::Unreadable);
    r.enter({0, 0, 1, false}, 10, 10, "2026-12-25");
    EXPECT_FALSE(r.write(path("ktbest"), true));
    EXPECT_TRUE(std::filesystem::is_directory(path("ktbest")));
}

TEST_F(ResultsFile, BesideTheSettingsFileAlsoForAnInstalledGame)
{
    const std::string exe = path("usr/games") + "/";
    std::filesystem::create_directories(exe);
    const std::string user = path("xdg") + "/kalotta/";
    const flow::SettingsPlace place = flow::settingsPlace(exe, user, true);
    EXPECT_EQ(flow::resultsPath(place.mrk), user + "ktbest");
    // Built in a folder of its own: beside the executable.
    const std::string own = path("game") + "/";
    std::filesystem::create_directories(own);
    EXPECT_EQ(flow::resultsPath(flow::settingsPlace(own, user).mrk), own + "ktbest");
    // Written there, the folder made as for the settings.
    Results r;
    r.enter({0, 1, 2, true}, 20, 60, "2026-12-25");
    ASSERT_TRUE(r.write(flow::resultsPath(place.mrk), place.makeFolder));
    EXPECT_EQ(fileText(user + "ktbest"), "Schuesse.A.M.2.Limit=20;2026-12-25\r\nZeit.A.M.2.Limit=60;2026-12-25\r\n"
                                         "Fuenf.A.M.2.Limit=20,60,2026-12-25\r\nSpiele.A.M.2.Limit=0;1;0\r\n");
    EXPECT_FALSE(std::filesystem::exists(exe + "ktbest"));
    // Where the settings have no place, the results have none either.
    EXPECT_EQ(flow::resultsPath(""), "");
    EXPECT_FALSE(r.write(flow::resultsPath(""), true));
}

} // namespace
