// Saving the settings file on Windows against failures: any step of the save failing (a full
// disk, a folder or file that takes no writing, a replacement refused), a read-only file, and
// paths with letters beyond ASCII and either separator. The file is afterwards always wholly the
// old one or wholly the new one, nothing is left beside it, and the next save catches up.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "file_contents.h"
#include "flow/settings.h"
#include "platform/os/files.h"
#include "platform/os/places.h"
#include "platform/os/win32/file_calls.h"

namespace fs = std::filesystem;
using flow::SettingsList;

namespace {

// UTF-8 text of a path, as the program holds paths.
std::string utf8(const fs::path& p)
{
    const std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

fs::path fromUtf8(const std::string& s) { return fs::path(std::u8string(s.begin(), s.end())); }

std::map<std::string, std::string> folderState(const fs::path& dir)
{
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        out[utf8(e.path().filename())] = fs::is_directory(e.status()) ? "folder" : "file:" + fileText(e.path());
    return out;
}

class SettingsWrite : public FolderTest {
protected:
    SettingsWrite() : FolderTest("kalotta-write-") {}
    void TearDown() override
    {
        platform::resetFileCalls();
        for (const auto& e : fs::recursive_directory_iterator(dir))
            SetFileAttributesW(e.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        FolderTest::TearDown();
    }
};

// One step of a save that fails: the nth call (from 1) of a kind, with an error code. A short
// write first writes half of what it is given.
enum class Step { CreateNew, Write, ShortWrite, Flush, Close, Replace, ReplaceLosingOld, Move };
struct Fault {
    Step step;
    int nth;
    DWORD err;
};
Fault fault;
int calls[8];

bool failsNow(Step s) { return fault.step == s && ++calls[int(s)] == fault.nth; }

platform::FileCalls faultyCalls()
{
    platform::FileCalls io;
    io.createNew = [](const wchar_t* p) {
        if (failsNow(Step::CreateNew)) return SetLastError(fault.err), INVALID_HANDLE_VALUE;
        return platform::systemFileCalls().createNew(p);
    };
    io.write = [](HANDLE h, const void* data, DWORD n, DWORD* written) -> BOOL {
        if (failsNow(Step::Write)) return SetLastError(fault.err), FALSE;
        if (fault.step == Step::ShortWrite) {
            if (++calls[int(Step::ShortWrite)] == fault.nth) return SetLastError(fault.err), FALSE;
            return platform::systemFileCalls().write(h, data, n > 1 ? n / 2 : n, written);
        }
        return platform::systemFileCalls().write(h, data, n, written);
    };
    io.flush = [](HANDLE h) -> BOOL {
        if (failsNow(Step::Flush)) return SetLastError(fault.err), FALSE;
        return platform::systemFileCalls().flush(h);
    };
    io.close = [](HANDLE h) -> BOOL {
        const BOOL r = platform::systemFileCalls().close(h); // the handle is gone either way
        if (failsNow(Step::Close)) return SetLastError(fault.err), FALSE;
        return r;
    };
    io.replace = [](const wchar_t* replaced, const wchar_t* replacement) -> BOOL {
        if (failsNow(Step::Replace)) return SetLastError(fault.err), FALSE;
        // What ReplaceFileW may leave without a backup name: the old file gone, the new one
        // still under its own name.
        if (failsNow(Step::ReplaceLosingOld)) return DeleteFileW(replaced), SetLastError(fault.err), FALSE;
        return platform::systemFileCalls().replace(replaced, replacement);
    };
    io.move = [](const wchar_t* from, const wchar_t* to) -> BOOL {
        if (failsNow(Step::Move)) return SetLastError(fault.err), FALSE;
        return platform::systemFileCalls().move(from, to);
    };
    return io;
}

} // namespace

TEST_F(SettingsWrite, AnyFailingStepLeavesTheOldFileWhole)
{
    struct Case {
        const char* what;
        Fault f;
        bool withOld; // the step is only taken over an old file, or only on a first save
        bool onlyOne;
        bool saved; // the new file is in place all the same
    };
    const Case cases[] = {
        {"no room for a new file", {Step::CreateNew, 1, ERROR_DISK_FULL}, true, false, false},
        {"folder takes no new file", {Step::CreateNew, 1, ERROR_ACCESS_DENIED}, true, false, false},
        {"medium write-protected", {Step::CreateNew, 1, ERROR_WRITE_PROTECT}, true, false, false},
        {"disk full at the first write", {Step::Write, 1, ERROR_DISK_FULL}, true, false, false},
        {"quota reached after a short write", {Step::ShortWrite, 3, ERROR_HANDLE_DISK_FULL}, true, false, false},
        {"full disk found at the flush", {Step::Flush, 1, ERROR_DISK_FULL}, true, false, false},
        {"device error at the flush", {Step::Flush, 1, ERROR_IO_DEVICE}, true, false, false},
        {"error reported at close", {Step::Close, 1, ERROR_IO_DEVICE}, true, false, false},
        {"old file held open by another program", {Step::Replace, 1, ERROR_SHARING_VIOLATION}, true, true, false},
        {"replacement refused", {Step::Replace, 1, ERROR_ACCESS_DENIED}, true, true, false},
        {"replacement lost the old file",
         {Step::ReplaceLosingOld, 1, ERROR_UNABLE_TO_MOVE_REPLACEMENT},
         true,
         true,
         true},
        {"move into place refused", {Step::Move, 1, ERROR_ACCESS_DENIED}, false, true, false},
    };
    std::string oldText = "Ton=aus\r\n";
    for (int i = 0; i < 200; ++i) oldText += "Zeile" + std::to_string(i) + "=unbekannt\r\n";
    for (const bool withOld : {true, false}) {
        for (const Case& c : cases) {
            if (c.onlyOne && c.withOld != withOld) continue;
            SCOPED_TRACE(std::string(c.what) + (withOld ? ", over an old file" : ", first save"));
            fs::remove_all(dir);
            fs::create_directories(dir);
            if (withOld) putFile(path(), oldText);
            SettingsList sl;
            ASSERT_EQ(sl.read(path()), withOld ? SettingsList::ReadResult::Read : SettingsList::ReadResult::NoFile);
            sl.dazu("Ton", "ein");
            const std::vector<std::uint8_t> newBytes = sl.serialize();
            const std::string newText(newBytes.begin(), newBytes.end());

            fault = c.f;
            std::fill(std::begin(calls), std::end(calls), 0);
            platform::setFileCalls(faultyCalls());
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
            ASSERT_TRUE(sl.write(path())); // and the next save catches up
            EXPECT_EQ(fileText(path()), newText);
        }
    }
}

TEST_F(SettingsWrite, AReadOnlyFileIsLeftAsItIsAndTheChoiceKept)
{
    putFile(path(), "Grad=1\r\n");
    ASSERT_TRUE(SetFileAttributesW(fs::path(path()).c_str(), FILE_ATTRIBUTE_READONLY));
    SettingsList sl;
    ASSERT_EQ(sl.read(path()), SettingsList::ReadResult::Read);
    sl.dazu("Grad", "2");
    EXPECT_FALSE(sl.write(path()));
    EXPECT_EQ(fileText(path()), "Grad=1\r\n");
    EXPECT_EQ(folderState(dir).size(), 1u);
    EXPECT_EQ(sl.value("Grad"), "2");

    ASSERT_TRUE(SetFileAttributesW(fs::path(path()).c_str(), FILE_ATTRIBUTE_NORMAL));
    sl.dazu("Level", "3");
    ASSERT_TRUE(sl.write(path()));
    EXPECT_EQ(fileText(path()), "Grad=2\r\nLevel=3\r\n");
}

TEST_F(SettingsWrite, PathsBeyondAsciiWithEitherSeparator)
{
    // A user folder as Windows names it for a player called Jürgen Weiß, written with '/' and
    // '\' mixed; the folders of the file are made by the first save.
    const fs::path user = dir / fs::path(u8"Users") / fs::path(u8"J\u00fcrgen Wei\u00df");
    const std::string mixed = utf8(dir) + "/Users\\J\u00fcrgen Wei\u00df/AppData\\Kalotta\\ktmrk";
    SettingsList sl;
    sl.dazu("Ton", "aus");
    ASSERT_TRUE(sl.write(mixed));
    EXPECT_EQ(fileText(user / "AppData" / "Kalotta" / "ktmrk"), "Ton=aus\r\n");

    std::string back = mixed;
    std::replace(back.begin(), back.end(), '/', '\\');
    SettingsList again;
    ASSERT_EQ(again.read(back), SettingsList::ReadResult::Read);
    EXPECT_EQ(again.value("Ton"), "aus");
    EXPECT_EQ(platform::folderOf(back), utf8(user / "AppData" / "Kalotta"));

    // An unpacked game in such a folder keeps its file beside itself.
    const std::string exeDir = utf8(user) + "\\Spiele/Kalotta\\";
    fs::create_directories(user / "Spiele" / "Kalotta");
    EXPECT_TRUE(platform::folderWritable(exeDir));
    EXPECT_EQ(flow::settingsPlace(exeDir, "").mrk, exeDir + "ktmrk");
    EXPECT_EQ(folderState(user / "Spiele" / "Kalotta").size(), 0u); // the probe left nothing
}

TEST(Win32Paths, FoldersAndAbsolutePaths)
{
    struct Case {
        const char* path;
        const char* folder;
        bool absolute;
    };
    const Case cases[] = {
        {"C:\\Spiele\\Kalotta\\ktmrk", "C:\\Spiele\\Kalotta", true},
        {"C:/Spiele/Kalotta/ktmrk", "C:/Spiele/Kalotta", true},
        {"C:\\ktmrk", "C:\\", true},
        {"\\\\server\\share\\ktmrk", "\\\\server\\share\\", true},
        {"\\\\server\\share\\Kalotta\\ktmrk", "\\\\server\\share\\Kalotta", true},
        {"Kalotta\\ktmrk", "Kalotta", false},
        {"C:ktmrk", ".", false},
        {"ktmrk", ".", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(platform::folderOf(c.path), c.folder);
        EXPECT_EQ(platform::isAbsolutePath(c.path), c.absolute);
    }
}

TEST(Win32Paths, TheUsersSettingsFolderIsInTheRoamingApplicationData)
{
    const std::string folder = platform::userSettingsFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(platform::isAbsolutePath(folder));
    EXPECT_EQ(folder.substr(folder.size() - 9), "\\Kalotta\\");
    const std::string appData = platform::environmentValue("APPDATA");
    if (!appData.empty()) {
        EXPECT_TRUE(fs::equivalent(fromUtf8(folder.substr(0, folder.size() - 9)), fromUtf8(appData)));
    }
}
