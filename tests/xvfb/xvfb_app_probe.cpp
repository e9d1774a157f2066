// The window layer's Application and Form on the real backend, for the real-window tests and
// the figures: a form with two panels whose clicks are logged, a drag strip, raise requests
// through the single-instance guard, and the CPU of an idle loop and of a pumping wait.
//
//   xvfb_app_probe [--log FILE] [--caption TEXT] [--instance NAME]
//                  [--idle MS | --pump MS | --first-frame]
//
// Form at (100, 100), 300 x 200, grey 0x808080; panel "links" at (20, 40) 40 x 40 red,
// panel "rechts" at (80, 40) 40 x 40 blue; the top 30 rows are the drag strip.
#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/os/services.h"
#include "platform/sdl/sdl_host.h"
#include "platform/timer.h"

using namespace platform;

namespace {

FILE* logFile = stdout;

void log(const char* fmt, auto... args)
{
    // A line without arguments is printed as it stands (a format with none is no format).
    if constexpr (sizeof...(args) == 0)
        std::fputs(fmt, logFile);
    else
        std::fprintf(logFile, fmt, args...);
    std::fputc('\n', logFile);
    std::fflush(logFile);
}

double cpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

long long realtimeNs()
{
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

} // namespace

int main(int argc, char** argv)
{
    std::string caption = "App Probe";
    std::string instance;
    int idleMs = -1, pumpMs = -1;
    bool firstFrame = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--log" && v)
            logFile = std::fopen(argv[++i], "w");
        else if (a == "--caption" && v)
            caption = argv[++i];
        else if (a == "--instance" && v)
            instance = argv[++i];
        else if (a == "--idle" && v)
            idleMs = std::atoi(argv[++i]);
        else if (a == "--pump" && v)
            pumpMs = std::atoi(argv[++i]);
        else if (a == "--first-frame")
            firstFrame = true;
        else {
            std::fprintf(stderr, "xvfb_app_probe: bad argument %s\n", a.c_str());
            return 2;
        }
    }
    if (!logFile) return 2;

    std::optional<SingleInstance> single;
    if (!instance.empty()) {
        single.emplace(instance);
        if (single->result() == SingleInstance::Result::AlreadyRunning) {
            log("second instance: asked %s", single->askFirstToRaise(caption) ? "ok" : "failed");
            return 0;
        }
    }
    std::string error;
    auto host = SdlHost::create(error);
    if (!host) {
        std::fprintf(stderr, "xvfb_app_probe: %s\n", error.c_str());
        return 1;
    }
    if (single) single->onRaiseRequest([h = host.get()](std::string c) { h->postRaiseRequest(std::move(c)); });

    Application app(*host);
    app.onActivate = [] { log("activate"); };
    app.onDeactivate = [] { log("deactivate"); };
    app.onRestore = [] { log("restore"); };

    Form form;
    form.setLeft(100);
    form.setTop(100);
    form.setClientWidth(300);
    form.setClientHeight(200);
    form.setColor(rgb(0x80, 0x80, 0x80));
    form.setCaption(caption);
    Panel strip(form), leftPanel(form), rightPanel(form);
    strip.setBounds(0, 0, 300, 30);
    strip.setColor(rgb(0x30, 0x30, 0x30));
    leftPanel.setBounds(20, 40, 40, 40);
    leftPanel.setColor(rgb(0xFF, 0, 0));
    rightPanel.setBounds(80, 40, 40, 40);
    rightPanel.setColor(rgb(0, 0, 0xFF));
    strip.onMouseDown = [&](Control&, MouseButton b, ShiftState, int, int) {
        if (b != MouseButton::Left) return;
        form.startMoveByPointer();
        log("strip pressed");
    };
    // Where the drag put the form, as the program sees it once the button is up.
    strip.onMouseUp = [&](Control&, MouseButton, ShiftState, int, int) {
        const Rect r = app.host().windowBounds(form.windowId());
        log("strip released at %d %d", r.left, r.top);
    };
    for (Panel* p : {&leftPanel, &rightPanel}) {
        p->onClick = [p, &leftPanel](Control&) {
            log("click %s", p == &leftPanel ? "links" : "rechts");
            p->setColor(rgb(0, 0xFF, 0));
        };
    }
    form.onKeyUp = [&](Form& f, int key, ShiftState s) {
        if (key == keyEscape && s == 0) f.close();
    };
    form.show();
    app.processMessages();
    if (firstFrame) {
        log("frame %lld", realtimeNs());
        return 0;
    }
    log("ready");

    if (idleMs >= 0 || pumpMs >= 0) {
        // Idle: the loop with nothing to do. Pumping: a wait for a tick count while a 10 ms
        // timer runs, as during the game's explosions.
        Timer pulse;
        int ticks = 0;
        if (pumpMs >= 0) {
            pulse.onTimer = [&] { ++ticks; };
            pulse.setInterval(10);
        }
        const double c0 = cpuMs();
        const std::uint32_t t0 = app.tickCount();
        app.waitUntilTick(t0 + std::uint32_t(idleMs >= 0 ? idleMs : pumpMs));
        const std::uint32_t wall = app.tickCount() - t0;
        log("cpu %.1f ms over %u ms, %d ticks", cpuMs() - c0, wall, ticks);
        return 0;
    }
    app.run(form);
    log("closed");
    return 0;
}
