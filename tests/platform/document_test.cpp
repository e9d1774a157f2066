// Opening a document with the desktop's opener: started without a shell, the path as one
// argument; failure for a missing file, a missing opener, or an opener that finds no handler.
#include "platform/os/services.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using platform::openWithDesktop;

namespace {

// A folder with a stand-in xdg-open that writes its arguments to $OUT and exits with
// $FAKE_STATUS after $FAKE_SLEEP seconds; PATH points only there.
class FakeOpener : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("kalotta-open-" + std::to_string(getpid()));
        fs::create_directories(dir_ / "bin");
        const auto script = dir_ / "bin" / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\n"
                                 "printf '%s\\n' \"$#\" > \"$OUT\"\n"
                                 "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$OUT\"; done\n"
                                 "/bin/sleep \"${FAKE_SLEEP:-0}\"\n"
                                 "exit \"${FAKE_STATUS:-0}\"\n";
        fs::permissions(script, fs::perms::owner_all);
        oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (dir_ / "bin").c_str(), 1);
        setenv("OUT", out().c_str(), 1);
        unsetenv("FAKE_STATUS");
        unsetenv("FAKE_SLEEP");
    }
    void TearDown() override
    {
        setenv("PATH", oldPath_.c_str(), 1);
        fs::remove_all(dir_);
    }
    std::string out() const { return (dir_ / "args").string(); }
    std::string document(const std::string& name) const
    {
        const auto p = dir_ / name;
        std::ofstream(p) << "%PDF-1.4\n";
        return p.string();
    }
    std::string recorded() const
    {
        std::ifstream in(out());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir_;
    std::string oldPath_;
};

} // namespace

TEST_F(FakeOpener, PathReachesTheOpenerAsOneArgumentUntouched)
{
    const std::string path = document("KT INFO $(touch pwned); `x` 'q'.pdf");
    EXPECT_TRUE(openWithDesktop(path));
    EXPECT_EQ(recorded(), "1\n" + path + "\n");
    EXPECT_FALSE(fs::exists(dir_ / "pwned"));
}

TEST_F(FakeOpener, MissingFileFailsWithoutStartingTheOpener)
{
    EXPECT_FALSE(openWithDesktop((dir_ / "KT_INFO.pdf").string()));
    EXPECT_FALSE(openWithDesktop(""));
    EXPECT_FALSE(fs::exists(out()));
}

TEST_F(FakeOpener, OpenerThatFindsNoHandlerFails)
{
    setenv("FAKE_STATUS", "3", 1);
    EXPECT_FALSE(openWithDesktop(document("KT_INFO.pdf")));
}

TEST_F(FakeOpener, NoOpenerInstalledFails)
{
    fs::remove(dir_ / "bin" / "xdg-open");
    EXPECT_FALSE(openWithDesktop(document("KT_INFO.pdf")));
}

TEST_F(FakeOpener, OpenerStillShowingTheDocumentCountsAsSuccess)
{
    // Some openers stay until their viewer is closed; the caller must not wait for that.
    setenv("FAKE_SLEEP", "3", 1);
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_TRUE(openWithDesktop(document("KT_INFO.pdf")));
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(3));
}
