// Start-up figures of the real program on an X display: milliseconds from exec to its first
// mapped window and to the first frame (a given screen pixel takes a given colour), resident
// memory one second later (VmRSS and PSS), and the CPU share of all its threads and how often
// they woke (the scheduler's count of times a thread was put on a core) while it then idles
// for the given seconds, from three seconds after the first frame.
// Prints one line of figures and ends the program. With KALOTTA_FIGURES_THREADS=1 each of its
// threads' wake-ups (and those of the processes KALOTTA_FIGURES_ALSO names by number, such as a
// wineserver) go to standard error, one a line with the thread's name.
//
//   kalotta_start_figures X Y RRGGBB idle_seconds -- program [args...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

unsigned long pixelAt(Display* d, int x, int y)
{
    XImage* img = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!img) return ~0ul;
    const unsigned long p = XGetPixel(img, 0, 0) & 0xFFFFFF;
    XDestroyImage(img);
    return p;
}

long rssKb(pid_t pid)
{
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// CPU time of all the process's threads in nanoseconds, from the scheduler's own account
// (finer than the clock ticks of /proc/PID/stat, of which one in 10 s is already 0.1 %).
double cpuNs(pid_t pid)
{
    double sum = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* d = opendir(tasks.c_str());
    if (!d) return -1;
    while (const dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        std::ifstream f(tasks + "/" + e->d_name + "/schedstat");
        double ns = 0;
        if (f >> ns) sum += ns;
    }
    closedir(d);
    return sum;
}

long pssKb(pid_t pid)
{
    std::ifstream f("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("Pss:", 0) == 0) return std::atol(line.c_str() + 4);
    return -1;
}

// Each thread's times on a core so far (the third figure of its schedstat), by "pid/tid name".
std::map<std::string, long long> wakeups(pid_t pid)
{
    std::map<std::string, long long> out;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* d = opendir(tasks.c_str());
    if (!d) return out;
    while (const dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        std::ifstream f(tasks + "/" + e->d_name + "/schedstat");
        std::ifstream c(tasks + "/" + e->d_name + "/comm");
        long long run = 0, wait = 0, times = 0;
        std::string name;
        std::getline(c, name);
        if (f >> run >> wait >> times) out[std::to_string(pid) + "/" + e->d_name + " " + name] = times;
    }
    closedir(d);
    return out;
}

// The times put on a core between two counts, of the threads that are there at the second.
long long woken(const std::map<std::string, long long>& before, const std::map<std::string, long long>& after)
{
    long long sum = 0;
    for (const auto& [k, v] : after) {
        const auto b = before.find(k);
        sum += v - (b == before.end() ? 0 : b->second);
    }
    return sum;
}

// Each thread's of them, on standard error.
void report(const std::map<std::string, long long>& before, const std::map<std::string, long long>& after,
            double seconds)
{
    for (const auto& [k, v] : after) {
        const auto b = before.find(k);
        const long long n = v - (b == before.end() ? 0 : b->second);
        if (n > 0) std::fprintf(stderr, "wakeups %s: %lld (%.1f/s)\n", k.c_str(), n, double(n) / seconds);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 7 || std::strcmp(argv[5], "--") != 0) {
        std::fprintf(stderr, "usage: %s X Y RRGGBB idle_seconds -- program [args...]\n", argv[0]);
        return 2;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    const unsigned long want = std::strtoul(argv[3], nullptr, 16);
    const int idle = std::atoi(argv[4]);

    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "no display\n");
        return 2;
    }
    // Every window mapped on the screen is reported (no window manager stands in between).
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);
    const double t0 = nowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[6], argv + 6);
        _exit(127);
    }
    double first = -1, mapped = -1;
    while (nowMs() - t0 < 10000) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == MapNotify && mapped < 0) mapped = nowMs() - t0;
        }
        if (pixelAt(d, x, y) == want) {
            first = nowMs() - t0;
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) break;
        usleep(500);
    }
    if (first < 0) {
        std::fprintf(stderr, "the first frame never came\n");
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return 1;
    }
    sleep(1);
    const long rss = rssKb(pid);
    const long pss = pssKb(pid);
    sleep(2); // the start's pulse of the Start button has ended by then: the window is at rest
    const bool threads =
        std::getenv("KALOTTA_FIGURES_THREADS") && std::string(std::getenv("KALOTTA_FIGURES_THREADS")) == "1";
    std::stringstream also(std::getenv("KALOTTA_FIGURES_ALSO") ? std::getenv("KALOTTA_FIGURES_ALSO") : "");
    std::map<pid_t, std::map<std::string, long long>> others;
    for (pid_t p; also >> p;) others[p] = wakeups(p);
    const auto w0 = wakeups(pid);
    const double c0 = cpuNs(pid);
    const double i0 = nowMs();
    sleep(unsigned(idle));
    const double c1 = cpuNs(pid);
    const double i1 = nowMs();
    const auto w1 = wakeups(pid);
    const double seconds = (i1 - i0) / 1000.0;
    const double cpuPercent = (c1 - c0) / 1e6 / (i1 - i0) * 100.0;
    const double wakeupsPerSecond = idle > 0 ? double(woken(w0, w1)) / seconds : 0;
    if (threads) {
        report(w0, w1, seconds);
        for (const auto& [p, before] : others) report(before, wakeups(p), seconds);
    }
    std::printf(
        "first_frame_ms %.1f rss_kb %ld idle_cpu_percent %.2f mapped_ms %.1f pss_kb %ld idle_wakeups_per_s %.1f\n",
        first, rss, cpuPercent, mapped, pss, wakeupsPerSecond);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(d);
    return 0;
}
