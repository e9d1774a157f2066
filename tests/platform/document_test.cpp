// Opening a document with the desktop's opener: started without a shell, the path as one
// argument, never waited for; only a readable regular file is handed on; the opener's failure
// is reported whenever it comes.
#include "platform/os/services.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

namespace fs = std::filesystem;
using platform::openWithDesktop;

namespace {

// A folder with a stand-in xdg-open that writes its arguments to $OUT (its process id to
// $OUT.pid), waits until the file
// $GO exists (when FAKE_WAIT is set), then exits with $FAKE_STATUS; PATH points only there.
class FakeOpener : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("kalotta-open-" + std::to_string(getpid()));
        fs::create_directories(dir_ / "bin");
        const auto script = dir_ / "bin" / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\n"
                                 "printf '%s\\n' \"$#\" > \"$OUT.part\"\n"
                                 "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$OUT.part\"; done\n"
                                 "echo $$ > \"$OUT.pid\"\n"
                                 "/bin/mv \"$OUT.part\" \"$OUT\"\n"
                                 "if [ -n \"$FAKE_WAIT\" ]; then until [ -e \"$GO\" ]; do /bin/sleep 0.02; done; fi\n"
                                 "exit \"${FAKE_STATUS:-0}\"\n";
        fs::permissions(script, fs::perms::owner_all);
        oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (dir_ / "bin").c_str(), 1);
        setenv("OUT", out().c_str(), 1);
        setenv("GO", (dir_ / "go").c_str(), 1);
        unsetenv("FAKE_STATUS");
        unsetenv("FAKE_WAIT");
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
    bool waitFor(const std::function<bool()>& done) const
    {
        for (int i = 0; i < 1000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return done();
    }

    // Counts the failures reported, from whatever thread.
    struct Failures {
        std::mutex m;
        std::condition_variable cv;
        int count = 0;
        std::function<void()> sink()
        {
            return [this] {
                std::lock_guard lock(m);
                ++count;
                cv.notify_all();
            };
        }
        bool waitOne()
        {
            std::unique_lock lock(m);
            return cv.wait_for(lock, std::chrono::seconds(10), [this] { return count > 0; });
        }
        int seen()
        {
            std::lock_guard lock(m);
            return count;
        }
    };

    fs::path dir_;
    std::string oldPath_;
};

} // namespace

TEST_F(FakeOpener, PathReachesTheOpenerAsOneArgumentUntouched)
{
    const std::string path = document("KT INFO $(touch pwned); `x` 'q'.pdf");
    EXPECT_TRUE(openWithDesktop(path));
    ASSERT_TRUE(waitFor([&] { return fs::exists(out()); }));
    EXPECT_EQ(recorded(), "1\n" + path + "\n");
    EXPECT_FALSE(fs::exists(dir_ / "pwned"));
}

// Only a regular file this process can read is handed on; anything else fails at once.
TEST_F(FakeOpener, WhatIsNoReadableRegularFileFailsWithoutStartingTheOpener)
{
    fs::create_directory(dir_ / "folder.pdf");
    ASSERT_EQ(mkfifo((dir_ / "pipe.pdf").c_str(), 0600), 0);
    fs::create_symlink("/dev/null", dir_ / "device.pdf");
    fs::create_symlink(dir_ / "folder.pdf", dir_ / "folder-link.pdf");
    const std::string locked = document("locked.pdf");
    fs::permissions(locked, fs::perms::none, fs::perm_options::replace);
    struct Case {
        std::string what, path;
    };
    std::vector<Case> cases = {
        {"missing", (dir_ / "KT_INFO.pdf").string()}, {"empty path", ""},
        {"folder", (dir_ / "folder.pdf").string()},   {"link to a folder", (dir_ / "folder-link.pdf").string()},
        {"pipe", (dir_ / "pipe.pdf").string()},       {"device", (dir_ / "device.pdf").string()},
    };
    if (geteuid() != 0) cases.push_back({"unreadable", locked}); // root reads it anyway
    for (const Case& c : cases) {
        Failures failures;
        EXPECT_FALSE(openWithDesktop(c.path, failures.sink())) << c.what;
        EXPECT_EQ(failures.seen(), 0) << c.what << ": the failure is the answer, not a later report";
    }
    EXPECT_FALSE(fs::exists(out()));
}

TEST_F(FakeOpener, NoOpenerInstalledFailsAtOnce)
{
    fs::remove(dir_ / "bin" / "xdg-open");
    EXPECT_FALSE(openWithDesktop(document("KT_INFO.pdf")));
}

// The opener is never waited for: the call returns while it still runs, and its failure comes
// whenever the opener ends, also long after it came up.
TEST_F(FakeOpener, TheOpenersEndIsWatchedAndOnlyItsFailureIsReported)
{
    struct Case {
        const char* status;
        bool failure;
    };
    for (const Case c : {Case{"0", false}, Case{"3", true}, Case{"4", true}}) {
        fs::remove(dir_ / "go");
        fs::remove(out());
        setenv("FAKE_STATUS", c.status, 1);
        setenv("FAKE_WAIT", "1", 1);
        Failures failures;
        EXPECT_TRUE(openWithDesktop(document("KT_INFO.pdf"), failures.sink())) << c.status;
        ASSERT_TRUE(waitFor([&] { return fs::exists(out()); })) << "the opener did not start";
        EXPECT_EQ(failures.seen(), 0) << "reported before the opener ended";
        std::ofstream(dir_ / "go") << "";
        if (c.failure) {
            EXPECT_TRUE(failures.waitOne()) << "exit " << c.status << " was not reported";
        } else {
            // Gone, zombie included: the watcher has reaped it and given its verdict.
            pid_t pid = 0;
            std::ifstream(out() + ".pid") >> pid;
            ASSERT_GT(pid, 0);
            ASSERT_TRUE(waitFor([&] { return kill(pid, 0) != 0; })) << "the opener was not reaped";
            EXPECT_EQ(failures.seen(), 0);
        }
    }
}
