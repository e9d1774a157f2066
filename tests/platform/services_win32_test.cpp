// The operating system's services on Windows: the single-instance mutex and the raise of the
// first instance's window by its caption, the version resource, the shell's "open", the screen,
// run-time libraries, the executable's place and the environment in UTF-8.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <random>
#include <string>

#include "platform/os/library.h"
#include "platform/os/memory.h"
#include "platform/os/places.h"
#include "platform/os/services.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Joins the process id and a random number, so parallel runs do not meet on a mutex, a caption or
// a temporary file. The result is plain ASCII, which the caption test needs when it widens the
// name character by character.
std::string uniqueName()
{
    return "[test-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(std::random_device{}()) + "]";
}

// A top-level window of this process with a caption, minimised or not.
class CaptionWindow {
public:
    // Every instance uses the same window class, so only the caption tells two of them apart. If
    // creation fails, hwnd_ stays null, and a test has to check hwnd() before relying on the
    // window.
    CaptionWindow(const wchar_t* caption, bool minimised)
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"KalottaTestWindow";
        RegisterClassW(&wc); // fails harmlessly when it exists already
        hwnd_ = CreateWindowExW(0, wc.lpszClassName, caption, WS_OVERLAPPEDWINDOW, 10, 10, 200, 100, nullptr, nullptr,
                                wc.hInstance, nullptr);
        if (hwnd_) ShowWindow(hwnd_, minimised ? SW_SHOWMINIMIZED : SW_SHOWNORMAL);
        pump();
    }
    ~CaptionWindow()
    {
        // Windows lets only the creating thread destroy a window, so the object must end on the
        // thread that made it.
        if (hwnd_) DestroyWindow(hwnd_);
    }
    HWND hwnd() const { return hwnd_; }
    // Empties the calling thread's queue and returns without waiting for more. A null window
    // handle takes the messages of all this thread's windows, hence no instance is needed.
    static void pump()
    {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    }

private:
    HWND hwnd_ = nullptr;
};

} // namespace

TEST(SingleInstance, FirstThenAlreadyRunningThenFreeAgain)
{
    const std::string name = uniqueName();
    {
        // All three objects end with this block. A named mutex lives until its last handle is
        // closed, so the later First also shows that the refused second instance keeps nothing
        // open.
        SingleInstance first(name);
        ASSERT_EQ(first.result(), SingleInstance::Result::First);
        SingleInstance second(name);
        EXPECT_EQ(second.result(), SingleInstance::Result::AlreadyRunning);
        // The longer name begins with the first one, so this fails if names are not compared
        // whole.
        SingleInstance other(name + "-other");
        EXPECT_EQ(other.result(), SingleInstance::Result::First);
    }
    SingleInstance again(name);
    EXPECT_EQ(again.result(), SingleInstance::Result::First);
}

TEST(SingleInstance, TheGameNamesItsMutexInTheSessionsNamespace)
{
    SingleInstance first("[0576C1FC-QMV-211218-87BC-5D7C20EF84D1]");
    ASSERT_EQ(first.result(), SingleInstance::Result::First);
    // OpenMutexW never creates a mutex, so a handle shows that the name exists with this exact
    // prefix while first is alive.
    const HANDLE h = OpenMutexW(SYNCHRONIZE, FALSE, L"Local\\[0576C1FC-QMV-211218-87BC-5D7C20EF84D1]");
    EXPECT_NE(h, nullptr);
    if (h) CloseHandle(h);
}

TEST(SingleInstance, SecondRestoresAndRaisesTheWindowWithTheCaptionOnly)
{
    const std::string name = uniqueName();                   // ASCII
    const std::string caption = "Kalotta-Test\u00a0" + name; // with the no-break space, as the game's
    // In UTF-16 the no-break space is one unit, in UTF-8 two bytes, so the narrow caption has to
    // be converted before it can match this one.
    const std::wstring wide = L"Kalotta-Test\u00a0" + std::wstring(name.begin(), name.end());
    CaptionWindow lookalike(L"Kalotta-Test", true);
    CaptionWindow first(wide.c_str(), true);
    if (!first.hwnd()) GTEST_SKIP() << "no window could be made here";
    ASSERT_TRUE(IsIconic(first.hwnd()));

    // Its own fresh name makes this instance unrelated to the window: the raise goes by the
    // caption alone.
    SingleInstance second(uniqueName());
    EXPECT_TRUE(second.askFirstToRaise(caption));
    // The windows belong to this thread, so messages still queued for them are handled before
    // their state is read.
    CaptionWindow::pump();
    EXPECT_FALSE(IsIconic(first.hwnd()));
    EXPECT_TRUE(IsIconic(lookalike.hwnd())); // a caption without the no-break space is not the game's

    EXPECT_FALSE(second.askFirstToRaise(caption + "-gone"));
}

TEST(FileVersion, ReadFromTheVersionResource)
{
    // This test program carries a version resource of 1.4.0.7.
    const std::optional<FileVersion> v = readFileVersion(executablePath());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->major, 1);
    EXPECT_EQ(v->minor, 4);
    EXPECT_EQ(v->patch, 0);
    EXPECT_EQ(v->build, 7);

    const fs::path plain = fs::temp_directory_path() / ("kalotta-version-" + uniqueName() + ".txt");
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read. A version written as text must not pass for a version resource.
    std::ofstream(plain) << "FileVersion 9.9.9.9";
    EXPECT_FALSE(readFileVersion(plain.string()));
    fs::remove(plain);
    EXPECT_FALSE(readFileVersion((fs::temp_directory_path() / "kalotta-missing.exe").string()));
}

TEST(Document, AMissingFileOrAFolderFailsAtOnceAndNoProgramIsReportedLater)
{
    const fs::path dir = fs::temp_directory_path() / ("kalotta-open-" + uniqueName());
    fs::create_directories(dir);
    int calledAtOnce = 0;
    const auto count = [&calledAtOnce] { ++calledAtOnce; };
    EXPECT_FALSE(openWithDesktop((dir / "KT_INFO.pdf").string(), count));
    EXPECT_FALSE(openWithDesktop("", count));
    EXPECT_FALSE(openWithDesktop(dir.string(), count));
    // These refusals are told by the return value alone; a callback on top would report the same
    // failure twice.
    EXPECT_EQ(calledAtOnce, 0);
    // The shell is asked on a thread of its own; that it found no program comes from there.
    const fs::path odd = dir / "KT_INFO.kalotta-no-such-type";
    std::ofstream(odd) << "x";
    // The callback can outlive this function if the wait below times out, so it shares ownership
    // of the promise, which cannot be copied itself.
    auto reported = std::make_shared<std::promise<DWORD>>();
    std::future<DWORD> onThread = reported->get_future();
    // True means only that the request was taken on; the failure arrives later through the
    // callback.
    ASSERT_TRUE(openWithDesktop(odd.string(), [reported] { reported->set_value(GetCurrentThreadId()); }));
    // A bounded wait turns a missing report into a failed test. It must be fatal, since get()
    // would otherwise block.
    ASSERT_EQ(onThread.wait_for(std::chrono::seconds(60)), std::future_status::ready) << "no failure reported";
    EXPECT_NE(onThread.get(), GetCurrentThreadId());
    fs::remove_all(dir);
}

TEST(Screen, TheSystemTellsScreenAndWorkArea)
{
    const auto screen = systemScreenSize();
    const auto work = systemWorkArea();
    ASSERT_TRUE(screen && work);
    EXPECT_GT(screen->width, 0);
    EXPECT_GT(screen->height, 0);
    // Equality is allowed, because nothing is taken off the width when the taskbar lies along the
    // bottom or is hidden.
    EXPECT_LE(work->width, screen->width);
    EXPECT_LE(work->height, screen->height);
}

TEST(Library, OnlyFromTheSystemsFolder)
{
    void* user32 = loadLibrary("User32.dll");
    ASSERT_NE(user32, nullptr);
    EXPECT_NE(librarySymbol(user32, "SetLayeredWindowAttributes"), nullptr);
    EXPECT_EQ(librarySymbol(user32, "NoSuchFunction"), nullptr);
    EXPECT_EQ(loadLibrary("libasound.so.2"), nullptr);
    // A null library gives a null symbol, so the result of a failed load can be passed straight
    // on.
    EXPECT_EQ(librarySymbol(nullptr, "x"), nullptr);
}

namespace {
// Aligned to 4096 and 16 times that long, the array shares no 4 KiB page with other data. The
// first bytes are not zero, so a page that came back blank would give the sum 0 instead of 6.
alignas(4096) const std::uint8_t constantData[16 * 4096] = {1, 2, 3};
} // namespace

TEST(Memory, ReleasedConstantPagesAndOtherMemoryReadTheSame)
{
    releaseConstantPages(constantData);
    EXPECT_EQ(constantData[0] + constantData[1] + constantData[2], 6);
    // Heap memory is writable and has no copy in the program file to be read back from, so its
    // contents must survive the same call.
    std::vector<std::uint8_t> heap(1 << 20, 7);
    releaseConstantPages(heap);
    EXPECT_EQ(heap[12345], 7);
    returnFreedMemory();
}

TEST(Places, ExecutableAndEnvironmentInUtf8)
{
    const std::string path = executablePath();
    const std::string dir = executableDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '\\');
    // Searching backwards from position 0 can match only at the start, so this asks whether path
    // begins with dir.
    EXPECT_EQ(path.rfind(dir, 0), 0u);
    EXPECT_EQ(path.substr(path.size() - 4), ".exe");

    setEnvironmentValue("KALOTTA_TEST_NAME", "J\u00fcrgen Wei\u00df");
    EXPECT_EQ(environmentValue("KALOTTA_TEST_NAME"), "J\u00fcrgen Wei\u00df");
    wchar_t buf[32] = {};
    // Reads past the wrapper: a wrong conversion made alike in setting and getting would cancel
    // out in the check above. The 11 characters and the terminator fit the 32 units.
    GetEnvironmentVariableW(L"KALOTTA_TEST_NAME", buf, 32);
    EXPECT_EQ(std::wstring(buf), L"J\u00fcrgen Wei\u00df");
    // With false as the third argument a value already present is kept.
    setEnvironmentValue("KALOTTA_TEST_NAME", "anders", false);
    EXPECT_EQ(environmentValue("KALOTTA_TEST_NAME"), "J\u00fcrgen Wei\u00df");
    setEnvironmentValue("KALOTTA_TEST_NAME", "");
    EXPECT_TRUE(environmentHas("KALOTTA_TEST_NAME"));
    // Also keeps the variable from reaching later tests in this process.
    removeEnvironmentValue("KALOTTA_TEST_NAME");
    EXPECT_FALSE(environmentHas("KALOTTA_TEST_NAME"));
}
