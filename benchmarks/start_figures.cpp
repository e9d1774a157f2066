// Start-up figures of the real program on an X display: milliseconds from exec to its first
// mapped window and to the first frame (a given screen pixel takes a given colour), resident
// memory one second later, and the CPU share of all its threads while it then idles for the
// given seconds, from three seconds after the first frame.
// Prints one line of figures and ends the program.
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
    sleep(2); // the start's pulse of the Start button has ended by then: the window is at rest
    const double c0 = cpuNs(pid);
    const double i0 = nowMs();
    sleep(unsigned(idle));
    const double c1 = cpuNs(pid);
    const double i1 = nowMs();
    const double cpuPercent = (c1 - c0) / 1e6 / (i1 - i0) * 100.0;
    std::printf("first_frame_ms %.1f rss_kb %ld idle_cpu_percent %.2f mapped_ms %.1f\n", first, rss, cpuPercent,
                mapped);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(d);
    return 0;
}
