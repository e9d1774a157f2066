// The desktop services: single instance per user and its raise request, the executable's
// own place, the version record reader, and the watch over the waits on the display server.
#include "platform/os/services.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "assets/version_record.h"
#include "platform/os/display_watch.h"
#include "platform/os/places.h"
#include "platform/os/posix/config_folder.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Checks the single-instance guard, the executable and settings paths, and the version reader
// against real sockets, processes and files. Names built from the process id and a random number
// keep parallel runs from meeting each other's guards or folders. The guard tests first set
// XDG_RUNTIME_DIR, which decides between a socket in a folder and an abstract one, and only then
// create instances; the first instance answers requests once it has a handler. The version tests
// assemble byte images, write them to a temporary folder and read them back. Environment and
// working folder belong to the whole process, so tests that change them put them back.
std::string uniqueName()
{
    return "[test-" + std::to_string(getpid()) + "-" + std::to_string(std::random_device{}()) + "]";
}

// Creates its folder on construction and deletes it with everything inside on destruction, so
// paths returned by its file method are good only while the object lives.
class TempDir {
public:
    TempDir() : path_(fs::temp_directory_path() / ("kalotta-services-" + std::to_string(getpid()) + uniqueName()))
    {
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    std::string file(const std::string& name, const std::vector<std::uint8_t>& bytes) const
    {
        const auto p = (path_ / name).string();
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // file is complete before its path is returned.
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return p;
    }

private:
    fs::path path_;
};

// A record as the build writes it, from the asset side's own description of the layout.
std::vector<std::uint8_t> record(std::uint16_t ma, std::uint16_t mi, std::uint16_t pa, std::uint16_t bu,
                                 bool goodSum = true)
{
    namespace vr = assets::version_record;
    std::vector<std::uint8_t> r(vr::magic.begin(), vr::magic.end());
    for (std::uint16_t v : {ma, mi, pa, bu}) {
        // Low byte first: 17 becomes 0x11, 0x00.
        r.push_back(std::uint8_t(v & 0xFF));
        r.push_back(std::uint8_t(v >> 8));
    }
    // The sum is computed from the start of the buffer, so magic and numbers have to be in place
    // before this call.
    std::uint32_t sum = vr::checksum(r.data());
    // One flipped bit spoils the sum while length and layout stay those of a good record.
    if (!goodSum) sum ^= 1;
    for (int i = 0; i < 4; ++i) r.push_back(std::uint8_t(sum >> (8 * i)));
    for (char c : std::string_view("FileVersion=1.4.0.0\0\0", 21)) r.push_back(std::uint8_t(c));
    return r;
}

// Joins byte runs so that a test case can be written as a sum, such as filler, record, filler. The
// left side is taken by value and extended, leaving the caller's vector as it was.
std::vector<std::uint8_t> operator+(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Keeps the first n bytes, to imitate a file that ends inside a record. An n beyond the size would
// pad with zeros instead.
std::vector<std::uint8_t> cut(std::vector<std::uint8_t> v, std::size_t n)
{
    v.resize(n);
    return v;
}

std::vector<std::uint8_t> filler(std::size_t n) { return std::vector<std::uint8_t>(n, 0xCC); }

// Whether a thread of this process that asks the first instance to raise waits for the answer,
// as the kernel tells what the thread is blocked in: a poll of one descriptor (its connection),
// which it reaches only once it is connected and has sent the whole request. While it waits to
// try again it polls none; while it runs the kernel names no call.
bool waitsForAnswer(pid_t asker)
{
    std::ifstream in("/proc/self/task/" + std::to_string(asker) + "/syscall");
    long call = -1;
    std::string descriptors, count;
    if (!(in >> call >> descriptors >> count) || count != "0x1") return false;
#ifdef SYS_poll
    if (call == SYS_poll) return true;
#endif
    return call == SYS_ppoll;
}

} // namespace

// XDG_RUNTIME_DIR, while this lives, names a private folder of its own (or is unset); afterwards
// it is as it was and the folder is gone, however the test ends.
class RuntimeFolder {
public:
    explicit RuntimeFolder(bool ownFolder)
    {
        // Copied before the variable is changed. An empty optional means it was unset, which the
        // destructor must tell apart from set but empty.
        if (const char* d = std::getenv("XDG_RUNTIME_DIR")) saved_ = d;
        if (ownFolder) {
            fs::create_directories(path);
            // A new folder's mode depends on the umask, and the guard does not use a folder that
            // others may enter, so the mode is set outright.
            fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace);
            use(path);
        } else {
            unsetenv("XDG_RUNTIME_DIR");
        }
    }
    ~RuntimeFolder()
    {
        if (saved_)
            setenv("XDG_RUNTIME_DIR", saved_->c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        // Without a folder of its own the path was never created; removing a path that does not
        // exist is no error.
        fs::remove_all(path);
    }
    // A copy would restore the variable and delete the folder a second time, while the original is
    // still in use.
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;
    // Points XDG_RUNTIME_DIR at another folder (inside this one) until the end.
    void use(const fs::path& folder) { setenv("XDG_RUNTIME_DIR", folder.c_str(), 1); }

    const fs::path path = fs::temp_directory_path() / ("kalotta-run-" + std::to_string(getpid()) + uniqueName());

private:
    std::optional<std::string> saved_;
};

// Each guard test runs with the guard in a runtime folder of its own, and with none (the
// abstract socket).
class SingleInstanceIn : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { runtime_.emplace(GetParam()); }
    // Runs after the test body, whose instances are gone by then, so the folder is not removed
    // under a living guard.
    void TearDown() override { runtime_.reset(); }
    std::optional<RuntimeFolder> runtime_;
};
INSTANTIATE_TEST_SUITE_P(Guard, SingleInstanceIn, ::testing::Values(true, false),
                         [](const auto& c) { return c.param ? "RuntimeFolder" : "AbstractSocket"; });

// All instances live in one process, so the guard has to tell holders apart by instance and not by
// process. Leaving the inner block destroys them, after which the same name must be free.
TEST_P(SingleInstanceIn, FirstThenAlreadyRunningThenFreeAgain)
{
    const std::string name = uniqueName();
    {
        SingleInstance first(name);
        EXPECT_EQ(first.result(), SingleInstance::Result::First);
        SingleInstance second(name);
        EXPECT_EQ(second.result(), SingleInstance::Result::AlreadyRunning);
        SingleInstance other(name + "x");
        EXPECT_EQ(other.result(), SingleInstance::Result::First) << "another name is another instance";
    }
    SingleInstance again(name);
    EXPECT_EQ(again.result(), SingleInstance::Result::First) << "the name is released with its holder";
}

TEST_P(SingleInstanceIn, SecondAsksFirstToRaiseByCaption)
{
    const std::string name = uniqueName();
    SingleInstance first(name);
    ASSERT_EQ(first.result(), SingleInstance::Result::First);
    std::mutex m;
    std::vector<std::string> asked;
    // The asking call below blocks this thread until it has its answer, so the handler runs on
    // another one and the list needs the lock.
    first.onRaiseRequest([&](std::string c) {
        std::lock_guard lock(m);
        asked.push_back(std::move(c));
    });
    SingleInstance second(name);
    ASSERT_EQ(second.result(), SingleInstance::Result::AlreadyRunning);
    // The captions differ only in a trailing no-break space, which has to arrive unchanged.
    EXPECT_TRUE(second.askFirstToRaise("Kalotta\u00a0"));
    EXPECT_TRUE(second.askFirstToRaise("Kalotta"));
    // Nothing waits before the comparison: the test relies on a true answer meaning that the
    // handler has already run.
    std::lock_guard lock(m);
    EXPECT_EQ(asked, (std::vector<std::string>{"Kalotta\u00a0", "Kalotta"}));
}

TEST_P(SingleInstanceIn, RequestBeforeTheListenerStartsIsServedWhenItDoes)
{
    const std::string name = uniqueName();
    SingleInstance first(name);
    SingleInstance second(name);
    if (!std::ifstream("/proc/self/task/" + std::to_string(gettid()) + "/syscall"))
        GTEST_SKIP() << "the kernel does not tell what a thread waits in (/proc/self/task/*/syscall)";
    std::atomic<pid_t> asker{0};
    auto answer = std::async(std::launch::async, [&] {
        asker = gettid();
        return second.askFirstToRaise("early");
    });
    // The listener starts only once the request waits for it, however late the asker gets there.
    const auto hang = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!(asker && waitsForAnswer(asker))) {
        ASSERT_LT(std::chrono::steady_clock::now(), hang) << "hangs: the request never reached the first instance";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::promise<std::string> got;
    first.onRaiseRequest([&](std::string c) { got.set_value(std::move(c)); });
    EXPECT_TRUE(answer.get());
    EXPECT_EQ(got.get_future().get(), "early");
}

TEST_P(SingleInstanceIn, ACrashedHolderNeverBlocksTheNextStart)
{
    const std::string name = uniqueName();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SingleInstance holder(name);
        // The byte tells the parent both that the guard is taken and whether the child was first.
        const char c = holder.result() == SingleInstance::Result::First ? 'F' : 'x';
        (void)!write(ready[1], &c, 1);
        // Keeps the guard held until the parent kills the child. Should a handled signal end the
        // pause, _exit leaves without going on into the rest of the test program.
        pause();
        _exit(0);
    }
    char c = 0;
    // Blocks until the child has reported, so the checks below cannot run before the guard is
    // held.
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'F');
    {
        SingleInstance meanwhile(name);
        EXPECT_EQ(meanwhile.result(), SingleInstance::Result::AlreadyRunning);
    }
    // SIGKILL cannot be caught, so no destructor tidies up in the child. Waiting for it afterwards
    // makes sure the kernel has closed its descriptors before the next start is tried.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    SingleInstance next(name);
    EXPECT_EQ(next.result(), SingleInstance::Result::First);
    // Shows that the name taken over from the dead holder is really held again, not merely
    // reported as free.
    SingleInstance asker(name);
    EXPECT_EQ(asker.result(), SingleInstance::Result::AlreadyRunning);
}

TEST_P(SingleInstanceIn, NoFirstToAnswer)
{
    const std::string name = uniqueName();
    // Optional, so that it can be created while the first instance lives and still outlive it. The
    // request must then come back false instead of waiting for an answer.
    std::optional<SingleInstance> second;
    {
        SingleInstance first(name);
        second.emplace(name);
        ASSERT_EQ(second->result(), SingleInstance::Result::AlreadyRunning);
    }
    EXPECT_FALSE(second->askFirstToRaise("Kalotta\u00a0"));
}

// A sandbox without the network of the first instance still meets it through the runtime
// folder; a runtime folder that others may enter is not used.
TEST(SingleInstance, TheRuntimeFolderReachesAcrossNetworkNamespacesAndMustBePrivate)
{
    RuntimeFolder runtime(true);
    const std::string name = uniqueName();
    {
        SingleInstance first(name);
        ASSERT_EQ(first.result(), SingleInstance::Result::First);
        std::promise<std::string> got;
        first.onRaiseRequest([&](std::string c) { got.set_value(std::move(c)); });
        int status = 0;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Abstract sockets belong to a network namespace, while a socket file is reached
            // through the file system. After this call the child can meet the first instance only
            // through the runtime folder.
            if (unshare(CLONE_NEWNET) != 0) _exit(77); // not allowed here: nothing to show
            SingleInstance second(name);
            // _exit runs no destructors, so the child's copy of the first instance cannot clean up
            // the guard that the parent still holds.
            _exit(second.result() == SingleInstance::Result::AlreadyRunning && second.askFirstToRaise("Kalotta") ? 0
                                                                                                                 : 1);
        }
        waitpid(child, &status, 0);
        if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no network namespace of our own here";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(got.get_future().get(), "Kalotta");
    }
    const fs::path shared = runtime.path / "shared";
    fs::create_directories(shared);
    // Mode 0711: group and others may enter the folder, though not list it, and that alone must
    // rule it out.
    fs::permissions(shared, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::replace);
    runtime.use(shared);
    {
        SingleInstance open(name);
        // The start still succeeds as first: an unsuitable folder makes the guard go elsewhere,
        // not give up.
        EXPECT_EQ(open.result(), SingleInstance::Result::First);
        EXPECT_TRUE(fs::is_empty(shared)) << "nothing is put into a folder that others may enter";
    }
}

namespace {

// The guard's socket in the runtime folder, found by what is there (one game's guard at a time).
std::optional<fs::path> guardSocket(const fs::path& folder)
{
    // Other kinds of entry are passed over, and the result is empty when there is no socket, so
    // callers check it before use.
    for (const auto& e : fs::directory_iterator(folder))
        if (e.is_socket()) return e.path();
    return std::nullopt;
}

// A client of the same user at the guard's socket that sends a byte every 200 ms and never
// ends its request, until the first instance cuts it off or 20 s have passed.
class SlowClient {
public:
    explicit SlowClient(const fs::path& socketPath)
    {
        fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // The address was zeroed and the copy stops one byte short, so the path stays terminated
        // even if it had to be truncated.
        std::strncpy(addr.sun_path, socketPath.c_str(), sizeof addr.sun_path - 1);
        connected_ = connect(fd_, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
        // Started last, once the descriptor is connected. The thread uses this object's members,
        // so the object must stay where it is until the thread is joined.
        trickle_ = std::thread([this] {
            // 100 rounds of up to 200 ms give the 20 s limit.
            for (int i = 0; i < 100 && !stop_; ++i) {
                pollfd p{fd_, POLLIN, 0};
                // The poll is both the pause between bytes and the check for the end: a closed
                // connection makes the socket readable and ends the pause early. MSG_NOSIGNAL
                // turns a send to a closed peer into an error instead of a SIGPIPE that would kill
                // the test program.
                if (send(fd_, "K", 1, MSG_NOSIGNAL) != 1 || poll(&p, 1, 200) > 0) {
                    cutOff_ = true; // the end (or an answer it never asked for)
                    return;
                }
            }
        });
    }
    ~SlowClient()
    {
        // The order matters: the thread sees the flag after at most one pause, and the descriptor
        // is closed only once the thread no longer uses it.
        stop_ = true;
        trickle_.join();
        close(fd_);
    }
    bool connected() const { return connected_; }
    // Whether the first instance ended the connection (before the 20 s were over).
    bool waitCutOff()
    {
        trickle_.join();
        // The destructor joins again, and joining a thread already joined throws. An empty thread
        // in its place keeps that second join valid.
        trickle_ = std::thread([] {});
        return cutOff_;
    }

private:
    int fd_ = -1;
    bool connected_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<bool> cutOff_{false};
    std::thread trickle_;
};

} // namespace

// Nothing the user's own programs leave or do at the guard's socket keeps a second start from
// handing over: a folder planted at the socket's path, clients that never finish their request.
TEST(SingleInstance, AFolderAtTheSocketPathDoesNotBlockTheHandOver)
{
    RuntimeFolder runtime(true);
    const std::string name = uniqueName();
    std::optional<fs::path> socketPath;
    {
        SingleInstance probe(name);
        // Looked up while the probe holds the guard. Its end frees both the name and the path, and
        // the same name leads to the same path later.
        socketPath = guardSocket(runtime.path);
    }
    ASSERT_TRUE(socketPath);
    // The inner folder makes the planted one non-empty, so a plain removal of it would fail too.
    fs::create_directories(*socketPath / "planted");
    SingleInstance first(name);
    ASSERT_EQ(first.result(), SingleInstance::Result::First);
    std::promise<std::string> got;
    first.onRaiseRequest([&](std::string c) { got.set_value(std::move(c)); });
    SingleInstance second(name);
    ASSERT_EQ(second.result(), SingleInstance::Result::AlreadyRunning);
    EXPECT_TRUE(second.askFirstToRaise("Kalotta\u00a0"));
    auto raised = got.get_future();
    // A bounded wait, so that a request that never arrives fails the test instead of hanging it.
    ASSERT_EQ(raised.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the first was not asked";
    EXPECT_EQ(raised.get(), "Kalotta\u00a0");
    EXPECT_TRUE(fs::exists(*socketPath / "planted")) << "the planted folder is not the guard's to remove";
}

namespace {

std::string fileText(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// The guard's lock file in the runtime folder, once a guard has been made there.
std::optional<fs::path> guardLock(const fs::path& folder)
{
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".lock") return e.path();
    return std::nullopt;
}

// Runs `body` in a child that SIGALRM ends after 20 s (a start that hangs); its exit code, or
// 128 + the signal that ended it.
int inBoundedChild(const std::function<int()>& body)
{
    const pid_t pid = fork();
    if (pid == 0) {
        alarm(20);
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

// Whatever the user's own programs put at the lock's name (a named pipe, a link, a folder, a
// device, another user's file) never holds a start up: the lock is opened without following a
// link and without waiting, and only a regular file of the user's is one; anything else is moved
// aside, left whole, and the guard works as before. A pipe swapped in while a second start asks
// the first does not hold that one either.
TEST(SingleInstance, WhatLiesAtTheLocksNameHoldsNoStartUp)
{
    RuntimeFolder runtime(true);
    const std::string name = uniqueName();
    std::optional<fs::path> lock;
    {
        SingleInstance probe(name);
        lock = guardLock(runtime.path);
    }
    ASSERT_TRUE(lock);
    const fs::path victim = runtime.path / "victim";
    struct Case {
        const char* what;
        std::function<bool(const std::string&)> plant;
        bool rootOnly = false;
    };
    const Case cases[] = {
        {"a named pipe", [](const std::string& p) { return mkfifo(p.c_str(), 0600) == 0; }},
        {"a link to a file of the user", [&](const std::string& p) { return symlink(victim.c_str(), p.c_str()) == 0; }},
        {"a link to nowhere",
         [&](const std::string& p) { return symlink((runtime.path / "nowhere").c_str(), p.c_str()) == 0; }},
        {"a folder", [](const std::string& p) { return mkdir(p.c_str(), 0700) == 0; }},
        {"a device", [](const std::string& p) { return mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; }, true},
        {"a file of another user",
         [](const std::string& p) {
             std::ofstream(p) << "kalotta-x.sock\n";
             return chown(p.c_str(), 65534, 65534) == 0;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.rootOnly && geteuid() != 0) continue;
        for (const auto& e : fs::directory_iterator(runtime.path)) fs::remove_all(e.path());
        std::ofstream(victim) << "the player's own";
        ASSERT_TRUE(c.plant(lock->string()));
        const int code = inBoundedChild([&] {
            SingleInstance first(name);
            if (first.result() != SingleInstance::Result::First) return 1;
            first.onRaiseRequest([](std::string) {});
            SingleInstance second(name);
            if (second.result() != SingleInstance::Result::AlreadyRunning) return 2;
            return second.askFirstToRaise("Kalotta") ? 0 : 3;
        });
        EXPECT_EQ(code, 0) << "1: not first, 2: the second not told, 3: not handed over, 142: held up";
        EXPECT_EQ(fileText(victim), "the player's own");
        EXPECT_FALSE(fs::exists(runtime.path / "nowhere"));
        int aside = 0;
        for (const auto& e : fs::directory_iterator(runtime.path))
            aside += e.path().filename().string().find("-aside-") != std::string::npos;
        EXPECT_EQ(aside, 1) << "what was planted is kept, beside the lock";
    }

    // The first holds the lock; a second start finds it held; then a pipe takes the lock's name.
    for (const auto& e : fs::directory_iterator(runtime.path)) fs::remove_all(e.path());
    const int code = inBoundedChild([&] {
        SingleInstance first(name);
        if (first.result() != SingleInstance::Result::First) return 1;
        SingleInstance second(name);
        if (second.result() != SingleInstance::Result::AlreadyRunning) return 2;
        const std::string pipe = (runtime.path / "pipe").string();
        if (mkfifo(pipe.c_str(), 0600) != 0 || rename(pipe.c_str(), lock->c_str()) != 0) return 3;
        return second.askFirstToRaise("Kalotta") ? 4 : 0; // nobody holds a pipe's lock
    });
    EXPECT_EQ(code, 0) << "1..4: the step that failed, 142: held up";
}

TEST(SingleInstance, SlowClientsAreCutOffAndDoNotHoldTheNextRequest)
{
    RuntimeFolder runtime(true);
    const std::string name = uniqueName();
    SingleInstance first(name);
    ASSERT_EQ(first.result(), SingleInstance::Result::First);
    std::mutex m;
    std::vector<std::string> asked;
    first.onRaiseRequest([&](std::string c) {
        std::lock_guard lock(m);
        asked.push_back(std::move(c));
    });
    const std::optional<fs::path> socketPath = guardSocket(runtime.path);
    ASSERT_TRUE(socketPath);
    // Held by pointer because a client cannot be moved: it has atomics, and its thread keeps its
    // address. Declared after the first instance, the clients are joined and closed before that
    // instance goes.
    std::vector<std::unique_ptr<SlowClient>> slow;
    for (int i = 0; i < 3; ++i) {
        slow.push_back(std::make_unique<SlowClient>(*socketPath));
        ASSERT_TRUE(slow.back()->connected());
    }
    SingleInstance second(name);
    ASSERT_EQ(second.result(), SingleInstance::Result::AlreadyRunning);
    EXPECT_TRUE(second.askFirstToRaise("Kalotta\u00a0")) << "served while the slow ones still trickle";
    // Each call waits for that client's thread. They all trickle at the same time, so the waits
    // overlap instead of adding up to 60 s.
    for (auto& c : slow) EXPECT_TRUE(c->waitCutOff()) << "a request that never ends is cut off";
    std::lock_guard lock(m);
    EXPECT_EQ(asked, std::vector<std::string>{"Kalotta\u00a0"}) << "an unfinished request raises nothing";
}

TEST(ExecutablePlace, PathAndFolderWhateverTheWorkingFolder)
{
    const auto before = fs::current_path();
    fs::current_path("/");
    const std::string path = executablePath();
    const std::string dir = executableDir();
    // Put back before the first check, so a failing assertion cannot leave later tests in the root
    // folder.
    fs::current_path(before);
    EXPECT_TRUE(fs::path(path).is_absolute());
    // Compares the files themselves, not the spelling of their paths.
    EXPECT_TRUE(fs::equivalent(path, "/proc/self/exe"));
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    EXPECT_EQ(dir + fs::path(path).filename().string(), path);
}

TEST(SettingsFolder, TheXdgRule)
{
    struct Case {
        const char* xdg;
        const char* home;
        const char* folder;
    };
    // An absolute XDG value wins, with or without a trailing slash. An empty or relative one is
    // ignored in favour of .config under the home, and if the home is not absolute either, the
    // result is empty.
    const Case cases[] = {
        {"/cfg", "/home/p", "/cfg/kalotta/"},
        {"/cfg/", "/home/p", "/cfg/kalotta/"},
        {"", "/home/p", "/home/p/.config/kalotta/"},
        {"relativ/pfad", "/home/p/", "/home/p/.config/kalotta/"},
        {"", "", ""},
        {"relativ", "auch/relativ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdg) + " | " + c.home);
        EXPECT_EQ(configFolderFrom(c.xdg, c.home), c.folder);
    }
}

// Without HOME (a service, `su` without -l, cron, `env -i`) the home comes from the password
// database, as the shell's own ~ does; an installed game then still has a folder of its own.
TEST(SettingsFolder, TheHomeComesFromThePasswordDatabaseWhereHomeIsUnset)
{
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    std::vector<Saved> saved;
    for (const char* n : {"HOME", "XDG_CONFIG_HOME"}) {
        const char* v = std::getenv(n);
        // The value is copied before the variable is removed, since the pointer from getenv need
        // not survive that.
        saved.push_back({n, v ? std::optional<std::string>(v) : std::nullopt});
        unsetenv(n);
    }
    const passwd* pw = getpwuid(getuid());
    const std::string folder = userSettingsFolder();
    setenv("HOME", "/somewhere/else", 1);
    const std::string withHome = userSettingsFolder();
    // Restored before any assertion, because a failing ASSERT leaves the function at once.
    for (const Saved& sv : saved) {
        if (sv.value)
            setenv(sv.name, sv.value->c_str(), 1);
        else
            unsetenv(sv.name);
    }
    ASSERT_NE(pw, nullptr);
    EXPECT_EQ(folder, configFolderFrom("", pw->pw_dir));
    EXPECT_FALSE(folder.empty());
    EXPECT_EQ(withHome, "/somewhere/else/.config/kalotta/") << "a HOME that is set still counts";
}

TEST(SettingsFolder, TheSystemFoldersOfStartingSettings)
{
    struct Case {
        const char* dirs;
        std::vector<std::string> folders;
    };
    // The list is split at colons and keeps its order, dropping empty and relative entries. Only a
    // wholly empty list falls back to /etc/xdg; one with nothing usable in it, like the last case,
    // yields no folder.
    const Case cases[] = {
        {"", {"/etc/xdg/kalotta/"}},
        {"/etc/xdg", {"/etc/xdg/kalotta/"}},
        {"/opt/cfg/:/etc/xdg", {"/opt/cfg/kalotta/", "/etc/xdg/kalotta/"}},
        {"relativ::/etc/xdg:", {"/etc/xdg/kalotta/"}},
        {"relativ", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dirs);
        EXPECT_EQ(systemFoldersFrom(c.dirs), c.folders);
    }
}

TEST(FileVersion, FindsTheRecordWhereverItIs)
{
    TempDir tmp;
    constexpr std::size_t block = 1 << 20; // 1 MiB: where a reader in blocks would split a record
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::optional<std::array<int, 4>> expected;
    };
    // A candidate that fails must not end the search: the spoiled record and the bare magic are
    // each followed by a good record that has to be found. With block - 7 bytes of filler, 7 bytes
    // of the record lie before the 1 MiB border and the rest behind it.
    const std::vector<Case> cases = {
        {"record alone", record(1, 4, 0, 0), std::array{1, 4, 0, 0}},
        {"record in the middle", filler(5000) + record(2, 17, 3, 9) + filler(100), std::array{2, 17, 3, 9}},
        {"bad check value first, then the real one", filler(10) + record(9, 9, 9, 9, false) + record(1, 4, 0, 0),
         std::array{1, 4, 0, 0}},
        {"magic without a record (a string constant)",
         filler(10) + std::vector<std::uint8_t>{'K', 'A', 'L', 'V', 'E', 'R', 'S', '1', 0} + filler(40) +
             record(3, 1, 0, 0),
         std::array{3, 1, 0, 0}},
        {"across the first block border", filler(block - 7) + record(1, 4, 0, 0), std::array{1, 4, 0, 0}},
        {"right after the first block", filler(block) + record(1, 5, 0, 0), std::array{1, 5, 0, 0}},
        {"only a record with a bad check value", filler(10) + record(1, 4, 0, 0, false), std::nullopt},
        {"cut off at the end of the file", filler(10) + cut(record(1, 4, 0, 0), 18), std::nullopt},
        {"empty file", {}, std::nullopt},
        {"no record", filler(3000), std::nullopt},
    };
    int n = 0;
    for (const Case& c : cases) {
        const auto v = readFileVersion(tmp.file("f" + std::to_string(n++), c.bytes));
        // An ASSERT, since the comparison below dereferences the expected value and needs both
        // sides to agree on whether there is one.
        ASSERT_EQ(v.has_value(), c.expected.has_value()) << c.what;
        if (v) {
            // The extra parentheses keep the commas inside the braces from being read as separate
            // macro arguments.
            EXPECT_EQ((std::array{v->major, v->minor, v->patch, v->build}), *c.expected) << c.what;
        }
    }
}

// A path that cannot be read as a file gives an empty result, not an exception; the empty path
// counts among these.
TEST(FileVersion, NoneForAMissingFileOrAFolder)
{
    EXPECT_FALSE(readFileVersion("/nonexistent/kalotta").has_value());
    EXPECT_FALSE(readFileVersion("/").has_value());
    EXPECT_FALSE(readFileVersion("").has_value());
}

// Finding the magic is not enough: the bytes after it must also match their check value.
TEST(FileVersion, TheReadersOwnMagicConstantIsNoRecord)
{
    // This test program carries the reader (and its constant) but no version record.
    EXPECT_FALSE(readFileVersion(executablePath()).has_value());
}

// Each case in a child of its own (the watch ends its process): a wait for the server that
// outlasts the limit ends the program with the message and code 1, also where a nested wait
// ended before it; a wait for events never does, and the wait for the server around it counts
// anew after it. After a stop signal any wait that is still running ends it by the signal.
TEST(DisplayWatch, WaitsForTheServerAreBoundedWaitsForEventsAreNot)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    using namespace std::chrono_literals;
    const auto forever = [] {
        for (;;) std::this_thread::sleep_for(10ms);
    };
    EXPECT_EXIT(
        {
            watchDisplayWaits(200ms, "the display is silent");
            const DisplayWait outer;
            {
                const DisplayWait nested;
            }
            forever();
        },
        testing::ExitedWithCode(1), "^kalotta: the display is silent\n$");
    EXPECT_EXIT(
        {
            watchDisplayWaits(200ms, "the display is silent");
            {
                const DisplayWait around;
                {
                    const EventWait idle;
                    std::this_thread::sleep_for(1s);
                }
                std::this_thread::sleep_for(50ms);
            }
            std::this_thread::sleep_for(1s);
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
    for (const int sig : {SIGTERM, SIGINT}) {
        EXPECT_EXIT(
            {
                watchDisplayWaits(60s, "the display is silent");
                const EventWait idle;
                displayStopAsked(sig);
                forever();
            },
            testing::KilledBySignal(sig), "");
    }
}
