// The headless backend: a virtual millisecond clock, a fixed screen, input scripted by tests
// and records of every effect (sounds, documents, pointer shapes, windows, presented images).
// Nothing here touches a display, a sound device or the wall clock, so runs repeat exactly.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/host.h"
#include "platform/window_stack.h"

namespace platform {

class Application;

// Thrown by HeadlessHost::waitEvent when it would have to wait forever: no deadline and no
// scripted input left. A real desktop would block until the user acts; a test has no user.
class HeadlessStalled : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The host, its sound output and its document opener in one: each records what it is asked.
class HeadlessHost : public Host, public SoundOutput, public DocumentOpener, private WindowStack::Windows {
public:
    explicit HeadlessHost(Size screen = {1920, 1080}, std::uint32_t startTick = 0);

    void setScreenSize(Size s) { screen_ = s; }
    // The work area in screen pixels (the screen's size until set).
    void setWorkArea(Size s) { workArea_ = s; }

    // --- virtual clock ---
    // It moves only through sleep() and waitEvent() (and a synchronous sound, by its length).
    std::uint32_t now() const { return now_; }

    // --- scripted input ---
    // Every call queues an action at the current virtual time, or with `at` at that virtual
    // time (actions of the same time keep their order). Screen points are turned into window
    // events when the action becomes due, against the windows as they stand then: the
    // topmost visible window under the point gets it (a shaped window's key-coloured pixels
    // let it through). While a button is held, moves and the release go to the window that
    // got the press. A press on a window of an inactive application first re-activates the
    // application; a press on a window that is not the active one first activates it.
    void movePointer(Point screen, std::optional<std::uint32_t> at = {});
    void press(MouseButton b = MouseButton::Left, std::optional<std::uint32_t> at = {});
    void release(MouseButton b = MouseButton::Left, std::optional<std::uint32_t> at = {});
    // Move, press and release, all at the same time.
    void click(Point screen, MouseButton b = MouseButton::Left, std::optional<std::uint32_t> at = {});
    // Keys go to the active window. Shift, Ctrl and Alt (keyShift, keyControl, keyAlt) stay
    // held between their down and up and appear in the shift state of every later event;
    // `shift` adds modifiers to this one event.
    void keyDown(int key, ShiftState shift = 0, std::optional<std::uint32_t> at = {});
    void keyUp(int key, ShiftState shift = 0, std::optional<std::uint32_t> at = {});
    // The application loses / regains the focus to / from another program.
    void appDeactivate(std::optional<std::uint32_t> at = {});
    void appActivate(std::optional<std::uint32_t> at = {});
    // From the task bar: minimise gives AppDeactivated (when active) then Minimized; restore
    // gives Restored then AppActivated, as a desktop does.
    void minimize(std::optional<std::uint32_t> at = {});
    void restore(std::optional<std::uint32_t> at = {});
    // Another instance asks to raise the window with this caption.
    void raiseRequest(std::string caption, std::optional<std::uint32_t> at = {});
    // The opener of a document that openDocument had started ends reporting failure.
    void documentFails(std::string path, std::optional<std::uint32_t> at = {});
    // The desktop asks to close a window; the session ends.
    void closeRequest(std::uint32_t window, std::optional<std::uint32_t> at = {});
    void quit(std::optional<std::uint32_t> at = {});
    // Scripted actions not yet turned into events.
    std::size_t pendingInput() const { return actions_.size() + ready_.size(); }

    // --- records ---
    struct SoundRecord {
        std::string name;
        bool synchronous = false;
        std::uint32_t tick = 0;
        std::uint32_t durationMs = 0; // from the WAVE's data size and byte rate
    };
    const std::vector<SoundRecord>& sounds() const { return sounds_; }
    std::vector<std::string> soundNames() const;
    const std::vector<std::uint32_t>& stopRequests() const { return stops_; } // ticks of stopSound
    // The sound heard now (name), or empty: the last one played, until its length has passed
    // or it was stopped or cut off by the next one.
    std::string playingSound() const;
    void clearSounds()
    {
        sounds_.clear();
        stops_.clear();
    }

    // openDocument records every path; it answers true only for an existing regular file,
    // unless a test set its own answer.
    const std::vector<std::string>& documentsOpened() const { return documents_; }
    void setOpenDocumentResult(std::function<bool(const std::string&)> answer) { documentAnswer_ = std::move(answer); }

    struct PointerRecord {
        const CursorImage* shape = nullptr; // nullptr: the system arrow
        bool hidden = false;
        std::uint32_t tick = 0;
    };
    const std::vector<PointerRecord>& pointerShapes() const { return pointerShapes_; }
    const CursorImage* pointerShape() const { return currentShape_; }
    bool pointerHidden() const { return pointerHidden_; }

    struct WindowRecord {
        std::uint32_t id = 0;
        std::string caption;
        Rect bounds;
        bool alwaysOnTop = false;
        bool visible = false;
        bool destroyed = false;
        std::optional<Color> shapeKey;
        Bitmap image;                // the last presented image (full client area)
        int presents = 0;            // how often present() was called
        std::vector<Rect> lastDirty; // what the last present() said had changed
        // Presented rectangles of which less than half really changed (or nothing at all):
        // screen updates spent on pixels that were already shown. A whole repaint that the
        // window needed (shown, exposed) counts too.
        int looseRects = 0;
        std::vector<Rect> looseExamples; // the first few of them
    };
    // Every window ever created, destroyed ones included (destroyed = true).
    const WindowRecord* window(std::uint32_t id) const;
    // The newest not destroyed window with this caption.
    const WindowRecord* windowByCaption(const std::string& caption) const;
    std::vector<std::uint32_t> windowIds() const; // in creation order
    // The last presented image of a window (empty bitmap for none).
    const Bitmap& presented(std::uint32_t id) const;

    struct ShowRecord {
        std::uint32_t id = 0;
        bool visible = false;
        Rect bounds;
        std::string caption;
        std::uint32_t tick = 0;
    };
    const std::vector<ShowRecord>& showLog() const { return showLog_; }
    std::uint32_t activeWindow() const { return stack_.active(); } // 0 for none
    bool appActive() const { return stack_.appActive(); }

    // --- pumping helpers for tests ---
    // Pumps the application until the virtual clock has moved `ms` further (at least one pump).
    void runFor(Application& app, std::uint32_t ms);
    // Pumps until `done()` holds or `limitMs` of virtual time passed; true when done.
    bool runUntil(Application& app, const std::function<bool()>& done, std::uint32_t limitMs = 60000);

    // --- Host ---
    std::uint32_t tickCount() override { return now_; }
    void sleep(std::uint32_t ms) override { now_ += ms; }
    bool pollEvent(HostEvent& out) override;
    // Jumps the clock to the deadline or to the next scripted action, whichever comes first;
    // returns at once when an event is pending. Throws HeadlessStalled with neither.
    void waitEvent(std::optional<std::uint32_t> deadline) override;
    Size screenSize() override { return screen_; }
    Size workAreaPixels() override { return workArea_.value_or(screen_); }
    // The factor is only kept: windows keep their sizes in window units here.
    int zoomPercent() override { return zoom_; }
    void changeZoom(int percent) override { zoom_ = percent; }
    std::uint32_t createWindow(const WindowSpec& spec) override;
    void destroyWindow(std::uint32_t id) override;
    void setWindowBounds(std::uint32_t id, const Rect& screenBounds) override;
    Rect windowBounds(std::uint32_t id) override;
    void setWindowCaption(std::uint32_t id, const std::string& caption) override;
    void showWindow(std::uint32_t id, bool visible) override;
    void raiseWindow(std::uint32_t id) override;
    void setWindowShapeKey(std::uint32_t id, std::optional<Color> key) override;
    void startWindowMove(std::uint32_t id) override;
    void present(std::uint32_t id, const Bitmap& image, std::span<const Rect> dirty) override;
    void minimizeApp() override;
    void restoreApp() override;
    bool appMinimized() override { return minimized_; }
    Point pointerPos() override { return stack_.pointer(); }
    // Moves the pointer without a motion event; the layer refreshes hover state itself.
    void setPointerPos(Point screen) override { stack_.setPointer(screen); }
    void setPointerShape(const CursorImage* shape, bool hidden) override;
    SoundOutput& soundOutput() override { return *this; }
    DocumentOpener& documentOpener() override { return *this; }
    void playSound(const std::string& name, std::span<const std::uint8_t> wave, bool synchronous) override;
    void stopSound() override;
    std::uint32_t waveVolume() override { return volume_; }
    void setWaveVolume(std::uint32_t value) override { volume_ = value; }
    bool openDocument(const std::string& path) override;

private:
    enum class Act {
        Move,
        Press,
        Release,
        KeyDown,
        KeyUp,
        Deactivate,
        Activate,
        Minimize,
        Restore,
        Raise,
        DocumentFailed,
        Close,
        Quit
    };
    struct Action {
        Act act = Act::Move;
        std::uint32_t at = 0;
        Point point{};
        MouseButton button = MouseButton::Left;
        int key = 0;
        ShiftState shift = 0;
        std::string text{};
        std::uint32_t window = 0;
    };
    void queue(Action a, std::optional<std::uint32_t> at);
    bool due(std::uint32_t t) const { return std::int32_t(t - now_) <= 0; }
    void perform(const Action& a);
    void emit(HostEvent e) { ready_.push_back(std::move(e)); }
    WindowRecord* rec(std::uint32_t id);
    const WindowRecord* rec(std::uint32_t id) const;
    // The window stack's view of the records.
    bool exists(std::uint32_t id) const override { return rec(id) != nullptr; }
    Rect bounds(std::uint32_t id) const override;
    bool seeThrough(std::uint32_t id, Point client) const override;
    void moveBy(std::uint32_t id, int dx, int dy) override;

    Size screen_;
    std::optional<Size> workArea_;
    int zoom_ = 100;
    std::uint32_t now_;
    std::deque<Action> actions_; // sorted by time, stable
    std::deque<HostEvent> ready_;
    WindowStack stack_{*this, [this](HostEvent e) { ready_.push_back(std::move(e)); }};
    std::vector<SoundRecord> sounds_;
    std::vector<std::uint32_t> stops_;
    std::vector<std::string> documents_;
    std::function<bool(const std::string&)> documentAnswer_;
    std::vector<PointerRecord> pointerShapes_;
    const CursorImage* currentShape_ = nullptr;
    bool pointerHidden_ = false;
    std::map<std::uint32_t, WindowRecord> windows_;
    std::vector<ShowRecord> showLog_;
    std::uint32_t nextId_ = 1;
    bool minimized_ = false;
    std::uint32_t volume_ = 0xFFFFFFFFu;
    std::optional<std::uint32_t> soundEnds_; // end tick of the sound heard now
    static const Bitmap emptyBitmap_;
};

} // namespace platform
