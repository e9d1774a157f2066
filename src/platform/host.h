// The backend interface behind the window layer: one for the real desktop (SDL2, and our own
// Wayland client), one headless with a virtual clock and scripted input for tests. The host is
// the windows, the input and the clock; the sound output and the document opener stand beside
// it (it hands them out). Nothing above the platform sees a backend type; the game talks to
// Application, Form and the controls.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/color.h"
#include "platform/document_opener.h"
#include "platform/geometry.h"
#include "platform/input.h"
#include "platform/sound_output.h"

namespace platform {

struct HostEvent {
    enum class Type {
        MouseMove,       // pointer moved over window `window` to client (x, y)
        MouseDown,       // button pressed over window `window` at client (x, y)
        MouseUp,         // button released (the window that had the press)
        PointerLeft,     // the pointer left window `window`
        KeyDown,         // key `key` pressed while `window` had the focus
        KeyUp,           // key `key` released
        AppActivated,    // the application got the focus back (not: one of its windows to another)
        AppDeactivated,  // the application lost the focus to another program
        WindowActivated, // window `window` became the active window of the application
        Minimized,       // the application was minimised
        Restored,        // the application was restored from minimised
        Expose,          // window `window` must be presented again in full
        CloseRequest,    // the desktop asked to close window `window`
        RaiseRequest,    // another instance asked us to restore and raise the window captioned `text`
        DocumentFailed,  // the opener of document `text` (DocumentOpener) ended reporting failure
        Quit,            // the session ends
    };
    Type type = Type::MouseMove;
    std::uint32_t window = 0;
    int x = 0;
    int y = 0;
    MouseButton button = MouseButton::Left;
    ShiftState shift = 0; // modifiers and buttons held (for MouseDown: before the press)
    int key = 0;          // virtual-key code (keyEscape = 27, letters as upper-case ASCII)
    std::string text{};
    // MouseDown: the press that brought the application back from another program (the
    // desktop gives the focus with it).
    bool activating = false;
};

// A pointer shape: 32-bit RGBA pixels (straight alpha), and its hot spot.
struct CursorImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    Point hotSpot;
};

// Decodes a CUR file's first image (32-bit with alpha, 24-bit, or 1/4/8-bit paletted, each
// with its AND mask); the hot spot comes from the file's directory entry.
std::optional<CursorImage> decodeCursor(std::span<const std::uint8_t> cur);

class Zoom;
// Whether the shape has pixels for its size.
bool wellFormed(const CursorImage& shape);
// The shape at a zoom (the game's own shapes grow and shrink with the windows), pixels repeated.
CursorImage zoomedCursor(const CursorImage& shape, const Zoom& zoom);

struct WindowSpec {
    std::string caption;
    Rect bounds; // screen position and client size
    bool alwaysOnTop = false;
};

class Host {
public:
    virtual ~Host() = default;

    // Clock: milliseconds since some start, wrapping at 2^32.
    virtual std::uint32_t tickCount() = 0;
    // Blocks the thread for ms milliseconds without handling events.
    virtual void sleep(std::uint32_t ms) = 0;
    // Takes the next pending event, if any, without waiting.
    virtual bool pollEvent(HostEvent& out) = 0;
    // Blocks until an event is pending or the tick count reaches `deadline` (none: no limit).
    // Must not spin: a real backend sleeps in the OS; the headless one moves its clock.
    virtual void waitEvent(std::optional<std::uint32_t> deadline) = 0;

    // Screen.
    virtual Size screenSize() = 0; // primary screen in window units (at the zoom)
    // Its work area (without the desktop's panels) in the screen's own pixels.
    virtual Size workAreaPixels() { return screenSize(); }
    // The factor the windows are drawn at, in percent of the screen's own pixels.
    virtual int zoomPercent() { return 100; }
    // Draws every window at `percent` from now on: each keeps its size and place in window
    // units and is shown anew at the factor. A backend that cannot zoom ignores it.
    virtual void changeZoom(int percent) { (void)percent; }

    // Windows.
    virtual std::uint32_t createWindow(const WindowSpec& spec) = 0; // hidden; 0 on failure
    virtual void destroyWindow(std::uint32_t id) = 0;
    virtual void setWindowBounds(std::uint32_t id, const Rect& screenBounds) = 0;
    virtual Rect windowBounds(std::uint32_t id) = 0; // where the window really is now
    virtual void setWindowCaption(std::uint32_t id, const std::string& caption) = 0;
    virtual void showWindow(std::uint32_t id, bool visible) = 0;
    virtual void raiseWindow(std::uint32_t id) = 0; // to the front, with the focus
    virtual void setWindowShapeKey(std::uint32_t id, std::optional<Color> key) = 0;
    // Follow the pointer with the window while the left button is held.
    virtual void startWindowMove(std::uint32_t id) = 0;
    // Where a press of the left button lets the desktop itself move the window (client
    // coordinates; asked on the user-interface thread at the press). A backend whose desktop
    // can do that takes such presses for its move and does not report them; one that cannot
    // ignores this, and the window's own handlers call startWindowMove as before.
    virtual void setWindowMoveArea(std::uint32_t id, std::function<bool(Point client)> area)
    {
        (void)id;
        (void)area;
    }
    // The window's full client image; `dirty` lists what changed since the last call.
    virtual void present(std::uint32_t id, const Bitmap& image, std::span<const Rect> dirty) = 0;
    virtual void minimizeApp() = 0;
    virtual void restoreApp() = 0;
    virtual bool appMinimized() = 0;

    // Pointer.
    virtual Point pointerPos() = 0; // screen coordinates
    virtual void setPointerPos(Point screen) = 0;
    // The shape shown now: nullptr for the system arrow; `hidden` hides the pointer.
    virtual void setPointerShape(const CursorImage* shape, bool hidden) = 0;

    // Beside the windows: the program's sound output and the opener of its documents, which
    // live as long as the host.
    virtual SoundOutput& soundOutput() = 0;
    virtual DocumentOpener& documentOpener() = 0;
};

} // namespace platform
