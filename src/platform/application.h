// The application object: the event loop with its re-entrant pumping, the timers, pointer
// shapes, hints, activation events, sound and documents. There is one per process, reached
// through app(); it lives on the user-interface thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"
#include "platform/host.h"

namespace platform {

class Form;
class Timer;
class Control;

class Application {
public:
    explicit Application(Host& host);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    Host& host() { return host_; }

    const std::string& title() const { return title_; }
    void setTitle(std::string t) { title_ = std::move(t); }

    // Dispatches every pending input event, due timer and repaint, then returns. May be
    // called from inside any handler.
    void processMessages();
    // Runs until the main form has closed (or terminate()).
    void run(Form& mainForm);
    void terminate();
    bool terminated() const { return terminated_; }
    // Pump until the tick count has passed `tick` (tickCount() > tick), blocking in between.
    // Both waits, and sleep, also end once the application has terminated (its main form closed).
    void waitUntilTick(std::uint32_t tick);
    // Pump until `done()` is true, blocking in between (e.g. until a timer stopped itself).
    void waitUntil(const std::function<bool()>& done);
    // Blocks the thread, handling nothing; no longer once the application has terminated.
    void sleep(std::uint32_t ms)
    {
        if (!terminated_) host_.sleep(ms);
    }
    std::uint32_t tickCount() { return host_.tickCount(); }

    void minimize();
    void restore();
    bool minimized();

    // Application events.
    std::function<void()> onActivate;   // the application got the focus back
    std::function<void()> onDeactivate; // it lost the focus to another program
    std::function<void()> onRestore;    // it was restored from minimised
    std::function<void()> onHint;       // hint() changed
    // The opener of a document (openDocument) ended reporting failure after it had started.
    std::function<void(const std::string& path)> onDocumentFailed;
    const std::string& hint() const { return hint_; }

    // Pointer shapes by number; 0 the default, -1 hidden.
    bool registerCursor(int id, std::string_view cursorResourceName);
    bool registerCursor(int id, const CursorImage& image);
    const CursorImage* cursorImage(int id) const;
    // The screen-wide override: when not 0 it is shown over every window of the program.
    int screenCursor() const { return screenCursor_; }
    void setScreenCursor(int id);
    Point cursorPos() { return host_.pointerPos(); }
    void setCursorPos(Point screen) { host_.setPointerPos(screen); }
    // The control under the pointer re-evaluates its hover state (one fresh move, and the
    // shape) at the next pump; a refresh asked for while that move is handled is dropped, so
    // a handler that refreshes on every move cannot loop.
    void refreshPointer();
    Size screenSize() { return host_.screenSize(); }
    Size workAreaPixels() { return host_.workAreaPixels(); }
    int zoom() { return host_.zoomPercent(); }
    // Every window drawn anew at `percent` (the pointer's shape too).
    void setZoom(int percent);

    // Sound from the embedded WAVE resources (names without regard to case); unknown names and
    // missing sound devices are silently skipped, and so is everything after terminate().
    void playSound(std::string_view waveName, bool synchronous);
    void stopSound();
    std::uint32_t waveVolume() { return host_.soundOutput().waveVolume(); }
    void setWaveVolume(std::uint32_t v) { host_.soundOutput().setWaveVolume(v); }

    bool openDocument(const std::string& path) { return host_.documentOpener().openDocument(path); }

    // The visible top-level form with this caption, or nullptr.
    Form* findForm(const std::string& caption) const;
    const std::vector<Form*>& forms() const { return forms_; }

    // Blocks until an input event is pending, a timer is due or the tick count reaches
    // `limit`, without handling anything (the building block of every wait).
    void idleWait(std::optional<std::uint32_t> limit = {});
    // The window of the program that is the active one, or nullptr.
    Form* activeForm() const { return activeForm_; }

    // --- used by forms and timers ---
    void formHidden(Form* f);
    void formClosed(Form* f);
    void pushModal(Form* f);
    void popModal(Form* f);
    void controlRemoved(Control* c);
    void addForm(Form* f);
    void removeForm(Form* f);
    void addTimer(Timer* t);
    void removeTimer(Timer* t);
    Form* formOfWindow(std::uint32_t id) const;
    void updatePointerShape();             // after a shape, override or hover change
    void setHint(const std::string& hint); // raises onHint when it changes

private:
    void dispatch(const HostEvent& e);
    // The button of an activating press that is kept from its form, until its release.
    std::optional<MouseButton> swallowed_;
    void refreshNow();
    void idleHover();
    Point clientOf(const Form& f, Point screen);
    bool fireDueTimers();
    void flushForms();
    std::optional<std::uint32_t> nextDeadline(std::optional<std::uint32_t> limit) const;

    Host& host_;
    std::string title_;
    std::string hint_;
    bool terminated_ = false;
    int screenCursor_ = 0;
    bool refreshPending_ = false;
    bool inRefresh_ = false;
    std::map<int, CursorImage> cursors_;
    std::vector<Form*> forms_;
    std::vector<Timer*> timers_;
    Form* mainForm_ = nullptr;
    Form* activeForm_ = nullptr;
    Form* pointerForm_ = nullptr; // the window the pointer is over
    std::vector<Form*> modal_;    // forms shown modally, innermost last
    ShiftState shift_ = 0;        // buttons and modifiers held, as the last event said
    int handlerDepth_ = 0;        // > 0 while an event or timer handler runs
    int shownShape_ = 0x7fffffff; // what the host shows now
    const CursorImage* shownImage_ = nullptr;
};

// The one application of the process (created by the program's entry or by a test).
Application& app();
bool hasApp();

} // namespace platform
