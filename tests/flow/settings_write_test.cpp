// Saving the settings file against hostile folders and failures: whatever lies beside the file,
// links in its place, any step of the save failing, a full disk, a size limit, a kill at any
// moment. The file is afterwards always wholly the old one or wholly the new one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "file_contents.h"
#include "flow/settings.h"
#include "platform/os/files.h"
#include "platform/os/posix/file_calls.h"

namespace fs = std::filesystem;
using flow::SettingsList;

namespace {

// Every entry of a folder, as name -> kind and contents (a link shows where it points).
std::map<std::string, std::string> folderState(const fs::path& dir)
{
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const auto st = fs::symlink_status(e.path());
        std::string what;
        if (fs::is_symlink(st)) {
            what = "link:" + fs::read_symlink(e.path()).string();
        } else if (fs::is_fifo(st)) {
            what = "fifo";
        } else if (fs::is_directory(st)) {
            what = "folder";
        } else {
            what = "file:" + fileText(e.path());
        }
        out[e.path().filename().string()] = what;
    }
    return out;
}

SettingsList listOf(std::vector<std::string> lines)
{
    SettingsList sl;
    sl.setLines(std::move(lines));
    return sl;
}

class SettingsWrite : public FolderTest {
protected:
    SettingsWrite() : FolderTest("kalotta-write-") {}
    void TearDown() override
    {
        platform::resetFileCalls();
        FolderTest::TearDown();
    }
};

// Runs `body` in a child process and gives its exit code (or 128 + the signal that ended it).
int inChild(const std::function<int()>& body)
{
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

TEST_F(SettingsWrite, WhateverLiesAtTheOldTemporaryNameIsLeftAlone)
{
    // Earlier versions wrote through "ktmrk.tmp"; whatever has that name now must neither
    // block nor redirect a save, and stays as it is.
    const std::string victim = path("victim");
    const std::string nowhere = path("nowhere");
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"a link to another file", [&](const std::string& p) { fs::create_symlink(victim, p); }},
        {"a dangling link", [&](const std::string& p) { fs::create_symlink(nowhere, p); }},
        {"a named pipe", [&](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a folder", [&](const std::string& p) { fs::create_directories(p + "/inner"); }},
        {"a file", [&](const std::string& p) { putFile(p, "Grad=1\r\n"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        putFile(victim, "the player's own file");
        putFile(path(), "Laut=40\r\n");
        c.make(path("ktmrk.tmp"));
        auto before = folderState(dir);

        SettingsList sl;
        ASSERT_EQ(sl.read(path()), SettingsList::ReadResult::Read);
        sl.dazu("Ton", "aus");
        ASSERT_TRUE(sl.write(path()));

        before["ktmrk"] = "file:Laut=40\r\nTon=aus\r\n";
        EXPECT_EQ(folderState(dir), before); // nothing else came, went or changed
        EXPECT_FALSE(fs::exists(fs::symlink_status(nowhere)));
    }
}

TEST_F(SettingsWrite, ALinkPlantedAtTheTemporaryNameIsNotFollowed)
{
    // Someone who guesses the name of the new file and puts a link there first: the file is
    // created exclusively, so the save takes another name and the link's target stays.
    putFile(path("victim"), "the player's own file");
    static std::string plantTo;
    plantTo = path("victim");
    static int planted;
    planted = 0;
    platform::FileCalls io = platform::systemFileCalls();
    io.open = [](const char* p, int flags, mode_t mode) {
        if ((flags & O_CREAT) && planted++ < 3 && ::symlink(plantTo.c_str(), p) != 0)
            ADD_FAILURE() << "could not plant the link at " << p;
        return platform::systemFileCalls().open(p, flags, mode);
    };
    platform::setFileCalls(io);
    SettingsList sl = listOf({"Grad=2"});
    ASSERT_TRUE(sl.write(path()));
    EXPECT_EQ(planted, 4);
    EXPECT_EQ(fileText(path("victim")), "the player's own file");
    EXPECT_EQ(fileText(path()), "Grad=2\r\n");
    EXPECT_FALSE(fs::is_symlink(path()));
}

namespace {

// One step of a save that fails: the nth call (from 1) of a kind, with an error number. A short
// write first writes half of what it is given.
enum class Step { OpenTemp, Fchmod, Write, ShortWrite, Fsync, Close, Rename, OpenFolder, FsyncFolder };
struct Fault {
    Step step;
    int nth;
    int err;
};
Fault fault;
int calls[9];

bool failsNow(Step s) { return fault.step == s && ++calls[int(s)] == fault.nth; }

platform::FileCalls faultyIo()
{
    platform::FileCalls io;
    io.open = [](const char* p, int flags, mode_t mode) {
        const Step s = (flags & O_DIRECTORY) ? Step::OpenFolder : Step::OpenTemp;
        if (failsNow(s)) return errno = fault.err, -1;
        return platform::systemFileCalls().open(p, flags, mode);
    };
    io.fchmod = [](int fd, mode_t mode) {
        if (failsNow(Step::Fchmod)) return errno = fault.err, -1;
        return platform::systemFileCalls().fchmod(fd, mode);
    };
    io.write = [](int fd, const void* data, std::size_t n) -> ssize_t {
        if (failsNow(Step::Write)) return errno = fault.err, -1;
        if (fault.step == Step::ShortWrite) {
            if (++calls[int(Step::ShortWrite)] == fault.nth) return errno = fault.err, -1;
            return platform::systemFileCalls().write(fd, data, n > 1 ? n / 2 : n);
        }
        return platform::systemFileCalls().write(fd, data, n);
    };
    io.fsync = [](int fd) {
        struct stat st {};
        ::fstat(fd, &st);
        if (failsNow(S_ISDIR(st.st_mode) ? Step::FsyncFolder : Step::Fsync)) return errno = fault.err, -1;
        return platform::systemFileCalls().fsync(fd);
    };
    io.close = [](int fd) {
        struct stat st {};
        ::fstat(fd, &st);
        const int r = platform::systemFileCalls().close(fd); // the descriptor is gone either way
        if (!S_ISDIR(st.st_mode) && failsNow(Step::Close)) return errno = fault.err, -1;
        return r;
    };
    io.rename = [](const char* from, const char* to) {
        if (failsNow(Step::Rename)) return errno = fault.err, -1;
        return platform::systemFileCalls().rename(from, to);
    };
    return io;
}

} // namespace

TEST_F(SettingsWrite, AnyFailingStepLeavesTheOldFileWhole)
{
    struct Case {
        const char* what;
        Fault f;
        bool saved; // the new file is in place: the step came after the rename
    };
    const Case cases[] = {
        {"no room for a new file", {Step::OpenTemp, 1, ENOSPC}, false},
        {"quota reached on creating", {Step::OpenTemp, 1, EDQUOT}, false},
        {"folder takes no new file", {Step::OpenTemp, 1, EACCES}, false},
        {"permissions cannot be kept", {Step::Fchmod, 1, EPERM}, false},
        {"disk full at the first write", {Step::Write, 1, ENOSPC}, false},
        {"quota reached after a short write", {Step::ShortWrite, 3, EDQUOT}, false},
        {"full disk found at sync", {Step::Fsync, 1, ENOSPC}, false},
        {"input/output error at sync", {Step::Fsync, 1, EIO}, false},
        {"error reported at close", {Step::Close, 1, EIO}, false},
        {"rename refused", {Step::Rename, 1, EIO}, false},
        {"folder cannot be opened to sync", {Step::OpenFolder, 1, EACCES}, true},
        {"folder cannot be synced", {Step::FsyncFolder, 1, EINVAL}, true},
    };
    // A file with lines the game does not know, large enough for several short writes.
    std::string oldText = "Ton=aus\r\n";
    for (int i = 0; i < 200; ++i) oldText += "Zeile" + std::to_string(i) + "=unbekannt\r\n";
    for (const bool withOld : {true, false}) {
        for (const Case& c : cases) {
            if (!withOld && c.f.step == Step::Fchmod) continue; // a new file has no permissions to keep
            SCOPED_TRACE(std::string(c.what) + (withOld ? ", over an old file" : ", first save"));
            fs::remove_all(dir);
            fs::create_directories(dir);
            if (withOld) {
                putFile(path(), oldText);
                fs::permissions(path(), fs::perms(0640));
            }
            SettingsList sl;
            ASSERT_EQ(sl.read(path()), withOld ? SettingsList::ReadResult::Read : SettingsList::ReadResult::NoFile);
            sl.dazu("Ton", "ein");
            const std::vector<std::uint8_t> newBytes = sl.serialize();
            const std::string newText(newBytes.begin(), newBytes.end());

            fault = c.f;
            std::fill(std::begin(calls), std::end(calls), 0);
            platform::setFileCalls(faultyIo());
            EXPECT_EQ(sl.write(path()), c.saved);
            platform::resetFileCalls();
            EXPECT_EQ(calls[int(c.f.step)], c.f.nth) << "the step was not reached";

            const auto state = folderState(dir);
            EXPECT_EQ(state.size(), c.saved || withOld ? 1u : 0u) << "a temporary file was left behind";
            if (c.saved) {
                EXPECT_EQ(fileText(path()), newText);
            } else if (withOld) {
                EXPECT_EQ(fileText(path()), oldText);
            }
            // And the next save catches up.
            ASSERT_TRUE(sl.write(path()));
            EXPECT_EQ(fileText(path()), newText);
            if (withOld) {
                EXPECT_EQ(fs::status(path()).permissions(), fs::perms(0640));
            }
        }
    }
}

TEST_F(SettingsWrite, RealLimitsOfTheSystem)
{
    // A file size limit (as a quota would): the kernel refuses the write.
    const std::string oldText = "Laut=70\r\n";
    putFile(path(), oldText);
    const int code = inChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit lim{64, 64};
        if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) return 2;
        SettingsList sl;
        if (sl.read(path()) != SettingsList::ReadResult::Read) return 3;
        for (int i = 0; i < 20; ++i) sl.dazu("Extra" + std::to_string(i), "xxxxxxxx");
        return sl.write(path()) ? 4 : 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(fileText(path()), oldText);
    EXPECT_EQ(folderState(dir).size(), 1u);

    // A full disk: a small memory file system of its own, in a mount namespace of its own
    // (skipped where the system allows none). First over an old file, then as a first save,
    // which must not leave an empty file that would hide a preset.
    const std::string disk = path("disk");
    fs::create_directories(disk);
    const int full = inChild([&] {
        if (::unshare(CLONE_NEWNS) != 0) {
            const uid_t uid = ::getuid();
            const gid_t gid = ::getgid();
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return 77;
            putFile("/proc/self/setgroups", "deny");
            putFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
            putFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
        }
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return 77;
        if (::mount("none", disk.c_str(), "tmpfs", 0, "size=64k") != 0) return 77;
        const std::string mrk = disk + "/ktmrk";
        putFile(mrk, "Grad=1\r\n");
        {
            // Fill the disk to the last byte.
            const int fd = ::open((disk + "/filler").c_str(), O_WRONLY | O_CREAT, 0600);
            const std::vector<char> block(4096, 'f');
            while (::write(fd, block.data(), block.size()) > 0) {
            }
            while (::write(fd, block.data(), 1) > 0) {
            }
            ::close(fd);
        }
        SettingsList sl;
        if (sl.read(mrk) != SettingsList::ReadResult::Read) return 3;
        sl.dazu("Grad", "2");
        if (sl.write(mrk)) return 4;
        if (fileText(mrk) != "Grad=1\r\n") return 5;
        if (folderState(disk).size() != 2) return 6;
        // The first save on a full disk.
        ::unlink(mrk.c_str());
        const std::vector<char> page(4096, 'f');
        putFile(disk + "/more", std::string(page.begin(), page.end())); // takes the page it freed
        SettingsList first = listOf({"Ton=aus"});
        if (first.write(mrk)) return 7;
        if (fs::exists(fs::symlink_status(mrk))) return 8;
        if (folderState(disk).size() != 2) return 9;
        return 0;
    });
    if (full == 77) GTEST_SKIP() << "no mount namespace here for the full-disk case";
    EXPECT_EQ(full, 0) << "1..9: the check in the child that failed";
}

TEST_F(SettingsWrite, AKillAtAnyMomentLeavesOneWholeFile)
{
    // A child saves again and again with a slowed write; it is killed at random moments. Each
    // save k writes a file that can be told apart and checked whole.
    auto version = [](int k) {
        std::vector<std::string> lines{"Zaehler=" + std::to_string(k)};
        for (int i = 0; i < 60; ++i)
            lines.push_back("Zeile" + std::to_string(i) + "=" + std::string(40, char('a' + k % 26)));
        lines.push_back("Ende=" + std::to_string(k));
        const auto bytes = listOf(lines).serialize();
        return std::string(bytes.begin(), bytes.end());
    };
    const std::string mrk = path();
    std::mt19937 rng(1222);
    int seenNew = 0;
    int killedMidWrite = 0;
    for (int round = 0; round < 40; ++round) {
        putFile(mrk, version(0));
        const pid_t pid = ::fork();
        if (pid == 0) {
            platform::FileCalls io = platform::systemFileCalls();
            io.write = [](int fd, const void* data, std::size_t n) {
                std::this_thread::sleep_for(std::chrono::microseconds(20));
                return platform::systemFileCalls().write(fd, data, n < 97 ? n : 97);
            };
            platform::setFileCalls(io);
            for (int k = 1;; ++k) {
                const std::string text = version(k);
                SettingsList sl;
                sl.parse(std::vector<std::uint8_t>(text.begin(), text.end()));
                sl.write(mrk);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500 + rng() % 15000));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);

        const std::string text = fileText(mrk);
        SettingsList sl;
        sl.parse(std::vector<std::uint8_t>(text.begin(), text.end()));
        const int k = std::atoi(sl.value("Zaehler").c_str());
        ASSERT_EQ(text, version(k)) << "round " << round << ": a file that is no whole version";
        if (k > 0) ++seenNew;
        // Whatever a kill leaves beside it is only an unfinished new file.
        for (const auto& [name, what] : folderState(dir)) {
            if (name == "ktmrk") continue;
            ASSERT_EQ(name.rfind(".ktmrk-", 0), 0u) << name;
            ++killedMidWrite;
            fs::remove(dir / name);
        }
    }
    // The kills hit both between and inside saves, or the loop proved nothing.
    EXPECT_GT(seenNew, 0);
    EXPECT_GT(killedMidWrite, 0);
}

TEST_F(SettingsWrite, ALinkedFileIsReplacedAtItsTarget)
{
    // The link stays and its target is replaced the same safe way, in the target's folder;
    // neither folders nor the file are ever made along a link: a link that leads nowhere
    // usable saves nothing.
    struct Case {
        const char* what;
        std::function<void()> make; // sets up "ktmrk" in dir
        const char* written;        // the file that ends with the new text, or nullptr: no save
    };
    const std::string other = path("other");
    const Case cases[] = {
        {"a link to a file in another folder",
         [&] {
             fs::create_directories(other);
             putFile(other + "/real", "Grad=1\r\n");
             fs::permissions(other + "/real", fs::perms(0604));
             fs::create_symlink(other + "/real", path());
         },
         "other/real"},
        {"a chain of relative links",
         [&] {
             fs::create_directories(other);
             putFile(other + "/real", "Grad=1\r\n");
             fs::create_symlink("real", other + "/step");
             fs::create_symlink("other/step", path());
         },
         "other/real"},
        {"a dangling link into a folder that exists",
         [&] {
             fs::create_directories(other);
             fs::create_symlink(other + "/new", path());
         },
         nullptr},
        {"a dangling link into folders that do not exist", [&] { fs::create_symlink(other + "/a/b/new", path()); },
         nullptr},
        {"a loop of links",
         [&] {
             fs::create_symlink(path("loop2"), path());
             fs::create_symlink(path(), path("loop2"));
         },
         nullptr},
        {"a link to a folder",
         [&] {
             fs::create_directories(other);
             fs::create_symlink(other, path());
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make();
        SettingsList sl = listOf({"Grad=2"});
        EXPECT_EQ(sl.write(path()), c.written != nullptr);
        EXPECT_TRUE(fs::is_symlink(path()));
        if (c.written) {
            EXPECT_EQ(fileText(dir / c.written), "Grad=2\r\n");
            if (std::string(c.what).find("another") != std::string::npos) {
                EXPECT_EQ(fs::status(dir / c.written).permissions(), fs::perms(0604));
            }
            for (const auto& e : fs::recursive_directory_iterator(dir)) {
                EXPECT_EQ(e.path().filename().string().rfind(".ktmrk", 0), std::string::npos) << e.path();
            }
        }
        EXPECT_FALSE(fs::exists(other + "/a"));
        EXPECT_FALSE(fs::exists(other + "/new"));
    }

    // The folders of the file itself are made (a first save in a new configuration folder), but
    // not through a dangling link among them.
    fs::create_symlink(path("gone"), path("cfg"));
    EXPECT_FALSE(listOf({"Ton=aus"}).write(path("cfg") + "/kalotta/ktmrk"));
    EXPECT_FALSE(fs::exists(path("gone")));
    ASSERT_TRUE(listOf({"Ton=aus"}).write(path("fresh") + "/kalotta/ktmrk"));
    EXPECT_EQ(fs::status(path("fresh") + "/kalotta").permissions(), fs::perms(0700));
}

TEST_F(SettingsWrite, LeftoversOfACrashAreRemovedAtTheNextSaveAndNothingElse)
{
    // A kill between making the new file and its rename leaves ".ktmrk-" and six letters or
    // digits. The next save there removes such files of this user that are older than a minute
    // (a younger one may be another instance's save in progress); nothing else is touched.
    struct Entry {
        const char* name;
        std::function<void(const std::string&)> make;
        bool old;  // its time is set two minutes back
        bool goes; // the save removes it
    };
    const auto file = [](const std::string& p) { putFile(p, "Grad=1\r\n"); };
    const std::string victim = path("victim");
    const Entry entries[] = {
        {".ktmrk-Ab3dE9", file, true, true},
        {".ktmrk-Zz0000", file, true, true},
        {".ktmrk-Yo1ng2", file, false, false},
        {".ktmrk-Ab_dE9", file, true, false},  // not six letters or digits
        {".ktmrk-Ab3dE9x", file, true, false}, // seven
        {".ktmrk-Ab3dE", file, true, false},   // five
        {".other-Ab3dE9", file, true, false},  // another file's
        {"ktmrk-Ab3dE9", file, true, false},   // not hidden
        {".ktmrk-F0lder", [](const std::string& p) { fs::create_directories(p); }, true, false},
        {".ktmrk-L1nk00", [&](const std::string& p) { fs::create_symlink(victim, p); }, true, false},
        {".ktmrk-P1pe00", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, true, false},
    };
    putFile(victim, "the player's own file");
    putFile(path(), "Laut=40\r\n");
    const auto makeOld = [](const std::string& p) {
        // The entry itself, not what a link leads to, gets the old time.
        const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 120, 0}};
        return ::utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
    };
    for (const Entry& e : entries) {
        e.make(path(e.name));
        if (e.old) {
            ASSERT_TRUE(makeOld(path(e.name))) << e.name;
        }
    }
    // Another user's leftover (only root can make one here).
    if (::geteuid() == 0) {
        putFile(path(".ktmrk-N0tm1n"), "Grad=1\r\n");
        ASSERT_EQ(::chown(path(".ktmrk-N0tm1n").c_str(), 65534, 65534), 0);
        ASSERT_TRUE(makeOld(path(".ktmrk-N0tm1n")));
    }
    std::map<std::string, std::string> expected = folderState(dir);
    for (const Entry& e : entries)
        if (e.goes) expected.erase(e.name);
    expected["ktmrk"] = "file:Laut=40\r\nTon=aus\r\n";

    SettingsList sl;
    ASSERT_EQ(sl.read(path()), SettingsList::ReadResult::Read);
    sl.dazu("Ton", "aus");
    ASSERT_TRUE(sl.write(path()));
    EXPECT_EQ(folderState(dir), expected);
    EXPECT_EQ(fileText(victim), "the player's own file");
}

TEST_F(SettingsWrite, ALinkLeadsOnlyToAFileThatReadsAsSettings)
{
    // Writing through a link stays, but a link never makes the game rewrite a program or a file
    // that is no settings file: the save fails and the target stays as it was.
    const std::string elf = fileText("/proc/self/exe").substr(0, 4096); // a program: NUL bytes
    std::string utf16 = "\xFF\xFE";
    for (char c : std::string("Grad=1\r\n")) utf16 += std::string{c, '\0'};
    struct Case {
        const char* what;
        std::string text;
        fs::perms mode;
        bool written;
    };
    const Case cases[] = {
        {"a settings file", "Grad=1\r\nFremd=x\r\n", fs::perms(0644), true},
        {"an empty file", "", fs::perms(0600), true},
        {"blank lines only", "\r\n \t\r\n", fs::perms(0600), true},
        {"a results file", "Schuesse.A.N.1.Limit=12;2026-01-02\r\n", fs::perms(0644), true},
        {"key=value lines of another program", "PATH=/usr/bin\nLANG=C\n", fs::perms(0644), false},
        {"a comment among the game's keys", "Grad=1\r\n# mine\r\n", fs::perms(0644), false},
        {"a line of a password file", "root:x:0:0:root:/root:/bin/bash\n", fs::perms(0644), false},
        {"a settings file with the setuid bit", "Grad=1\r\n", fs::perms(04644), false},
        {"a settings file its owner may not write", "Grad=1\r\n", fs::perms(0444), false},
        {"a UTF-16 settings file", utf16, fs::perms(0644), true},
        {"a script with execute rights", "#!/bin/sh\necho hi\n", fs::perms(0755), false},
        {"a file executable by others only", "Grad=1\r\n", fs::perms(0641), false},
        {"a copy of a program without execute rights", elf, fs::perms(0644), false},
        {"a program", elf, fs::perms(0755), false},
        {"text with a NUL byte", std::string("Grad=1\r\n\0x", 10), fs::perms(0644), false},
        {"larger than any settings file", std::string(flow::maxSettingsFileSize + 1, 'x'), fs::perms(0644), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir / "elsewhere");
        const fs::path target = dir / "elsewhere" / "file";
        putFile(target, c.text);
        fs::permissions(target, c.mode, fs::perm_options::replace);
        fs::create_symlink(target, path());
        SettingsList sl = listOf({"Grad=2"});
        EXPECT_EQ(sl.write(path()), c.written);
        EXPECT_TRUE(fs::is_symlink(path()));
        // Compared, not printed: a program's bytes are no message.
        EXPECT_TRUE(fileText(target) == (c.written ? std::string("Grad=2\r\n") : c.text)) << "the target's text";
        if (!c.written) {
            EXPECT_EQ(fs::status(target).permissions(), c.mode);
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(dir / "elsewhere"), fs::directory_iterator()), 1)
            << "nothing left beside the target";
    }
}

TEST_F(SettingsWrite, TheGamesOwnFolderIsNeverMade)
{
    // A folder that went away while the game ran is not made again for the file: the save fails
    // (the list keeps the change for a later one). Only the user's own folder may be made.
    const std::string gone = path("game") + "/ktmrk";
    SettingsList sl = listOf({"Grad=2"});
    EXPECT_FALSE(sl.write(gone, false));
    EXPECT_FALSE(fs::exists(path("game")));
    fs::create_directories(path("game"));
    EXPECT_TRUE(sl.write(gone, false)) << "the folder is back: the next save catches up";
    EXPECT_EQ(fileText(gone), "Grad=2\r\n");
    EXPECT_TRUE(sl.write(path("config") + "/kalotta/ktmrk", true));
}

TEST_F(SettingsWrite, AFullDiskDoesNotMoveTheFile)
{
    // The place is the folder's by its rights, not by whether the disk has room right now: with
    // the inodes of the game's folder used up at the start, the file stays beside the game (the
    // save fails for now and catches up later) instead of moving to the user's folder for good.
    const std::string disk = path("disk");
    const std::string user = path("user") + "/kalotta/";
    fs::create_directories(disk);
    const int code = inChild([&] {
        if (::unshare(CLONE_NEWNS) != 0) {
            const uid_t uid = ::getuid();
            const gid_t gid = ::getgid();
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return 77;
            putFile("/proc/self/setgroups", "deny");
            putFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
            putFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
        }
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return 77;
        if (::mount("none", disk.c_str(), "tmpfs", 0, "size=1m,nr_inodes=16") != 0) return 77;
        putFile(disk + "/ktmrk", "Grad=1\r\n");
        for (int i = 0; i < 64; ++i) putFile(disk + "/f" + std::to_string(i), ""); // until none is left
        if (platform::folderWritable(disk)) return 2; // the inodes are not used up: nothing shown
        const flow::SettingsPlace p = flow::settingsPlace(disk + "/", user);
        if (p.mrk != disk + "/ktmrk" || p.readFrom != p.mrk || p.makeFolder) return 3;
        SettingsList sl;
        if (sl.read(p.readFrom) != SettingsList::ReadResult::Read) return 4;
        sl.dazu("Grad", "2");
        if (sl.write(p.mrk, p.makeFolder)) return 5; // no inode for the new file
        ::unlink((disk + "/f0").c_str());
        if (!sl.write(p.mrk, p.makeFolder)) return 6; // room again: the change lands
        if (fileText(disk + "/ktmrk") != "Grad=2\r\n") return 7;
        return fs::exists(user) ? 8 : 0;
    });
    if (code == 77) GTEST_SKIP() << "no mount namespace here for the used-up inodes";
    EXPECT_EQ(code, 0) << "2..8: the check in the child that failed";
}

TEST_F(SettingsWrite, AsRootALinkLeadsNeitherIntoTheSystemNorToAnothersFile)
{
    // Root's game with its "ktmrk" (and its results "ktbest") a link planted to a system file, to
    // another user's file, or to nowhere in a system folder: nothing is written, and the target
    // stays as it was, byte for byte, with its owner and rights. The system's folder is a scratch
    // one over /etc, in a mount namespace of the child's own, so that a fault writes only there.
    if (::geteuid() != 0) GTEST_SKIP() << "not root: another user's files and the system's need root";
    const std::string home = path("home");
    fs::create_directories(home);
    const int code = inChild([&]() -> int {
        if (::unshare(CLONE_NEWNS) != 0) return 77;
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return 77;
        if (::mount("none", "/etc", "tmpfs", 0, "size=1m,mode=0755") != 0) return 77;
        fs::create_directories("/etc/cron.d");
        struct Target {
            const char* what;
            std::string file; // empty: the link leads to nowhere
            std::string text;
            mode_t mode;
            uid_t owner;
            bool linkOfAnother = false; // the link itself planted by another user
            bool written = false;
        };
        const std::string own = "Grad=1\r\n";
        const Target targets[] = {
            {"the system's password file", "/etc/passwd", "root:x:0:0:root:/root:/bin/bash\n", 0644, 0},
            {"the system's file table", "/etc/fstab", "# <file system> <mount point>\nproc /proc proc defaults 0 0\n",
             0644, 0},
            {"a shell script", "/etc/cron.daily-job", "#!/bin/sh\nGrad=1\n", 0755, 0},
            {"a settings file of another user", home + "/nobodys", own, 0644, 65534},
            {"a settings file with the setuid bit", home + "/setuid", own, 04644, 0},
            {"a settings file with the setgid bit", home + "/setgid", own, 02644, 0},
            {"a read-only settings file", home + "/readonly", own, 0444, 0},
            {"root's own settings file through another's link", home + "/mine", own, 0644, 0, true},
            {"nowhere in the system's folder", "/etc/ld.so.preload", "", 0, 0},
            {"nowhere in a system folder below it", "/etc/cron.d/kalotta", "", 0, 0},
            {"root's own settings file", home + "/mine", own, 0600, 0, false, true},
        };
        int failures = 0;
        const auto check = [&](bool ok, const char* what, const char* step) {
            if (!ok) {
                std::fprintf(stderr, "%s: %s\n", what, step);
                ++failures;
            }
        };
        for (const Target& t : targets) {
            for (const char* name : {"ktmrk", "ktbest"}) {
                const std::string link = home + "/" + name;
                fs::remove(link);
                const std::string to = t.file.empty() ? std::string(t.what).find("below") != std::string::npos
                                                            ? "/etc/cron.d/kalotta"
                                                            : "/etc/ld.so.preload"
                                                      : t.file;
                if (!t.file.empty()) {
                    putFile(t.file, t.text);
                    if (::chown(t.file.c_str(), t.owner, t.owner) != 0 || ::chmod(t.file.c_str(), t.mode) != 0)
                        return 2;
                }
                fs::create_symlink(to, link);
                if (t.linkOfAnother && ::lchown(link.c_str(), 65534, 65534) != 0) return 3;
                struct stat before {};
                const bool was = ::stat(to.c_str(), &before) == 0;
                const auto etcBefore = folderState("/etc");
                SettingsList sl = listOf({"Grad=2", "Schuesse.A.N.1.Limit=9;2026-01-02"});
                check(sl.write(link, false) == t.written, t.what, "the save's answer");
                struct stat after {};
                const bool is = ::stat(to.c_str(), &after) == 0;
                check(fs::is_symlink(link), t.what, "the link stays a link");
                if (t.written) {
                    check(fileText(to) == "Grad=2\r\nSchuesse.A.N.1.Limit=9;2026-01-02\r\n", t.what, "the new text");
                    continue;
                }
                check(was == is, t.what, "nothing made");
                check(folderState("/etc") == etcBefore, t.what, "the system's folder as it was");
                if (was) {
                    check(fileText(to) == t.text, t.what, "the text as it was");
                    check(after.st_uid == before.st_uid && after.st_gid == before.st_gid, t.what, "its owner");
                    check(after.st_mode == before.st_mode && after.st_ino == before.st_ino, t.what,
                          "its rights, the file");
                }
            }
        }
        return failures == 0 ? 0 : 1;
    });
    if (code == 77) GTEST_SKIP() << "no mount namespace here for the system's scratch folder";
    EXPECT_EQ(code, 0) << "see the cases named above";
}
