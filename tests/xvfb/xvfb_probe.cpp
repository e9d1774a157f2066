// A small program on the real backend for the real-window tests and the backend's figures:
// it opens windows, paints a known picture, logs every host event it gets as a line, and
// reacts the way the game's windows do (drag strip, Escape, raise requests).
//
//   xvfb_probe [--caption TEXT] [--bounds X,Y,W,H] [--second X,Y,W,H] [--log FILE]
//              [--instance NAME] [--shape] [--idle MS] [--pump MS] [--first-frame]
//              [--sound FILE.wav] [--open PATH] [--presents N] [--zoom PERCENT]
//              [--post-to-gone-window] [--refused-focus]
//
// --post-to-gone-window: posts a message to a window that has just been destroyed, as SDL's
// wake-up from another thread can at the end of the program, and logs that the probe lives on:
// once with the answer read while the display is open, once with it read after the display has
// been closed (SDL's end).
// --refused-focus: asks the focus for a window that is not viewable and for one that has gone,
// twice each, and logs that the probe lives on past the server's refusals.
//
// Picture: background grey 0x808080, a drag strip (rows 0..29) 0x303030, a "red" button at
// (20,40)-(60,80) and a "blue" one at (80,40)-(120,80); a click turns the button green. With
// --shape the four 10 x 10 corners are yellow, the shape key. Releasing W moves the pointer one
// pixel and back; C shows a red square pointer (hot spot 5, 7), H hides the pointer, N shows
// the system arrow; X hides the second window, S shows it again.
#include <sys/resource.h>
#include <sys/time.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/os/services.h"
#include "platform/sdl/sdl_host.h"

using namespace platform;

namespace {

constexpr Color grey = rgb(0x80, 0x80, 0x80);
constexpr Color strip = rgb(0x30, 0x30, 0x30);
constexpr Color red = rgb(0xFF, 0, 0);
constexpr Color blue = rgb(0, 0, 0xFF);
constexpr Color green = rgb(0, 0xFF, 0);
constexpr Color yellow = rgb(0xFF, 0xFF, 0);
constexpr int stripHeight = 30;
const Rect redButton{20, 40, 60, 80};
const Rect blueButton{80, 40, 120, 80};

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

std::optional<Rect> parseRect(const char* s)
{
    int x, y, w, h;
    if (std::sscanf(s, "%d,%d,%d,%d", &x, &y, &w, &h) != 4) return std::nullopt;
    return Rect::ofSize(x, y, w, h);
}

void fillRect(Bitmap& b, const Rect& r, Color c)
{
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) b.setPixel(x, y, c);
}

Bitmap picture(int w, int h, bool shaped)
{
    Bitmap b(w, h, grey);
    fillRect(b, Rect{0, 0, w, stripHeight}, strip);
    fillRect(b, redButton, red);
    fillRect(b, blueButton, blue);
    if (shaped) {
        for (const Rect& r :
             {Rect{0, 0, 10, 10}, Rect{w - 10, 0, w, 10}, Rect{0, h - 10, 10, h}, Rect{w - 10, h - 10, w, h}})
            fillRect(b, r, yellow);
    }
    return b;
}

const char* typeName(HostEvent::Type t)
{
    using T = HostEvent::Type;
    switch (t) {
    case T::MouseMove: return "MouseMove";
    case T::MouseDown: return "MouseDown";
    case T::MouseUp: return "MouseUp";
    case T::PointerLeft: return "PointerLeft";
    case T::KeyDown: return "KeyDown";
    case T::KeyUp: return "KeyUp";
    case T::AppActivated: return "AppActivated";
    case T::AppDeactivated: return "AppDeactivated";
    case T::WindowActivated: return "WindowActivated";
    case T::Minimized: return "Minimized";
    case T::Restored: return "Restored";
    case T::Expose: return "Expose";
    case T::CloseRequest: return "CloseRequest";
    case T::RaiseRequest: return "RaiseRequest";
    case T::DocumentFailed: return "DocumentFailed";
    case T::Quit: return "Quit";
    }
    return "?";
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

// In gone_window.c, away from Xlib's macros.
extern "C" void* postToGoneWindow(void);
extern "C" void endConnection(void* connection);
extern "C" int focusRefusedWindows(void);

int main(int argc, char** argv)
{
    std::string caption = "Probe";
    Rect bounds = Rect::ofSize(100, 100, 300, 200);
    std::optional<Rect> second;
    std::string instance, soundFile, openPath;
    bool shaped = false, firstFrame = false, postToGone = false, refusedFocus = false;
    int idleMs = -1, pumpMs = -1, presents = 0, zoom = 100;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "xvfb_probe: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--caption")
            caption = next();
        else if (a == "--bounds")
            bounds = parseRect(next()).value_or(bounds);
        else if (a == "--second")
            second = parseRect(next());
        else if (a == "--log")
            logFile = std::fopen(next(), "w");
        else if (a == "--instance")
            instance = next();
        else if (a == "--shape")
            shaped = true;
        else if (a == "--idle")
            idleMs = std::atoi(next());
        else if (a == "--pump")
            pumpMs = std::atoi(next());
        else if (a == "--first-frame")
            firstFrame = true;
        else if (a == "--presents")
            presents = std::atoi(next());
        else if (a == "--zoom")
            zoom = std::atoi(next());
        else if (a == "--sound")
            soundFile = next();
        else if (a == "--open")
            openPath = next();
        else if (a == "--post-to-gone-window")
            postToGone = true;
        else if (a == "--refused-focus")
            refusedFocus = true;
        else {
            std::fprintf(stderr, "xvfb_probe: unknown argument %s\n", a.c_str());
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
        std::fprintf(stderr, "xvfb_probe: %s\n", error.c_str());
        return 1;
    }
    host->setZoom(zoom);
    if (single) single->onRaiseRequest([h = host.get()](std::string c) { h->postRaiseRequest(std::move(c)); });

    if (postToGone) {
        void* early = postToGoneWindow();
        void* late = postToGoneWindow();
        if (!early || !late) return 1;
        endConnection(early);
        log("posted to a gone window: still running");
        host.reset();
        endConnection(late);
        log("posted to a gone window at the end: still running");
        return 0;
    }
    if (refusedFocus) {
        if (!focusRefusedWindows()) return 1;
        log("focus refused: still running");
        return 0;
    }
    if (!openPath.empty()) {
        log("open %s", host->documentOpener().openDocument(openPath) ? "ok" : "failed");
        return 0;
    }
    if (!soundFile.empty()) {
        std::ifstream in(soundFile, std::ios::binary);
        const std::vector<std::uint8_t> wave{std::istreambuf_iterator<char>(in), {}};
        host->soundOutput().playSound("probe", wave, true);
        log("sound done");
        return 0;
    }

    const Size screen = host->screenSize();
    log("screen %d %d", screen.width, screen.height);

    struct Win {
        std::uint32_t id;
        Bitmap image;
    };
    std::vector<Win> wins;
    for (const auto& r : {std::optional<Rect>(bounds), second}) {
        if (!r) continue;
        const std::string cap = wins.empty() ? caption : caption + " 2";
        const std::uint32_t id = host->createWindow(WindowSpec{cap, *r, false});
        if (!id) {
            std::fprintf(stderr, "xvfb_probe: no window\n");
            return 1;
        }
        wins.push_back(Win{id, picture(r->width(), r->height(), shaped)});
        if (shaped) host->setWindowShapeKey(id, yellow);
        host->showWindow(id, true);
        const Rect all = Rect::ofSize(0, 0, r->width(), r->height());
        host->present(id, wins.back().image, std::span(&all, 1));
    }
    if (presents > 0) { // the cost of presenting the whole window, as after an Expose
        Win& w = wins.front();
        const Rect all = Rect::ofSize(0, 0, w.image.width(), w.image.height());
        const long long t0 = realtimeNs();
        for (int i = 0; i < presents; ++i) {
            w.image.setPixel(i % w.image.width(), 0, Color(i)); // a change, as a real frame has
            host->present(w.id, w.image, std::span(&all, 1));
        }
        log("present %.3f ms each", double(realtimeNs() - t0) / 1e6 / presents);
        return 0;
    }
    if (firstFrame) {
        log("frame %lld", realtimeNs());
        return 0;
    }
    log("ready %u", wins.front().id);

    auto winOf = [&](std::uint32_t id) -> Win* {
        for (auto& w : wins)
            if (w.id == id) return &w;
        return nullptr;
    };

    const std::uint32_t start = host->tickCount();
    const double cpuStart = cpuMs();
    const int runFor = idleMs >= 0 ? idleMs : pumpMs;
    int hiddenCount = 0, shownCount = 0;
    for (;;) {
        HostEvent e;
        while (host->pollEvent(e)) {
            log("%s w=%u x=%d y=%d b=%d shift=%u key=%d text=%s", typeName(e.type), e.window, e.x, e.y, int(e.button),
                e.shift, e.key, e.text.c_str());
            Win* w = winOf(e.window);
            switch (e.type) {
            case HostEvent::Type::Expose:
                if (w) {
                    const Rect all = Rect::ofSize(0, 0, w->image.width(), w->image.height());
                    host->present(w->id, w->image, std::span(&all, 1));
                }
                break;
            case HostEvent::Type::MouseDown:
                if (!w) break;
                if (e.y < stripHeight && e.button == MouseButton::Left) host->startWindowMove(w->id);
                for (const Rect* b : {&redButton, &blueButton}) {
                    if (b->contains({e.x, e.y})) {
                        log("click %s", b == &redButton ? "red" : "blue");
                        fillRect(w->image, *b, green);
                        host->present(w->id, w->image, std::span(b, 1));
                    }
                }
                break;
            case HostEvent::Type::MouseUp:
                if (w) {
                    const Rect r = host->windowBounds(w->id);
                    log("bounds %d %d %d %d", r.left, r.top, r.width(), r.height());
                }
                break;
            case HostEvent::Type::KeyUp:
                if (e.key == 'W') { // nudge the pointer and back, as a shape refresh would
                    const Point p = host->pointerPos();
                    host->setPointerPos({p.x + 1, p.y + 1});
                    host->setPointerPos(p);
                    log("nudged %d %d", p.x, p.y);
                }
                if (e.key == 'C') { // a 32 x 32 shape: a red 8 x 8 square, hot spot (5, 7)
                    CursorImage c{32, 32, std::vector<std::uint8_t>(32 * 32 * 4, 0), Point{5, 7}};
                    for (int y = 4; y < 12; ++y)
                        for (int x = 4; x < 12; ++x) {
                            std::uint8_t* p = &c.rgba[std::size_t(y * 32 + x) * 4];
                            p[0] = 0xFF, p[3] = 0xFF;
                        }
                    host->setPointerShape(&c, false);
                    log("shape red");
                }
                if (e.key == 'X' && wins.size() > 1) { // close the second window
                    host->showWindow(wins.back().id, false);
                    log("second hidden (%d)", ++hiddenCount);
                }
                if (e.key == 'S' && wins.size() > 1) { // show the second window again
                    host->showWindow(wins.back().id, true);
                    log("second shown (%d)", ++shownCount);
                }
                if (e.key == 'H') {
                    host->setPointerShape(nullptr, true);
                    log("shape hidden");
                }
                if (e.key == 'N') {
                    host->setPointerShape(nullptr, false);
                    log("shape arrow");
                }
                if (e.key == keyEscape && e.shift == 0) {
                    log("escape closes");
                    return 0;
                }
                break;
            case HostEvent::Type::RaiseRequest:
                if (e.text == caption) {
                    host->restoreApp();
                    host->raiseWindow(wins.front().id);
                }
                break;
            case HostEvent::Type::CloseRequest:
            case HostEvent::Type::Quit: return 0;
            default: break;
            }
        }
        if (runFor >= 0) {
            const std::uint32_t now = host->tickCount();
            if (now - start >= std::uint32_t(runFor)) {
                log("cpu %.1f ms over %u ms", cpuMs() - cpuStart, now - start);
                return 0;
            }
            // A pumping wait wakes often (the game's waits run timers); the idle form only
            // at its deadline.
            const std::uint32_t next = pumpMs >= 0 ? std::min<std::uint32_t>(now + 10, start + std::uint32_t(runFor))
                                                   : start + std::uint32_t(runFor);
            host->waitEvent(next);
        } else {
            host->waitEvent(std::nullopt);
        }
    }
}
