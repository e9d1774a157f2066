// The real desktop behind the window layer: borderless SDL2 windows fed from the forms'
// software images, input mapped to host events, pointer shapes, sound and documents.
// SDL's own types stay inside the implementation.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/host.h"

struct SDL_Window;
struct SDL_Cursor;
struct SDL_Surface;
union SDL_Event;

namespace platform::shm {
class ShmSurface;
}

namespace platform {

class SdlHost : public DesktopHost {
public:
    // Opens the display (and the sound device, if there is one). Without a display: nullptr,
    // and `error` says why in one line.
    static std::unique_ptr<SdlHost> create(std::string& error);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // X11 raises a window without a token: it is not needed here.
    void postRaiseRequest(std::string caption, std::string activationToken = {}) override;

    std::uint32_t tickCount() override;
    void sleep(std::uint32_t ms) override;
    bool pollEvent(HostEvent& out) override;
    void waitEvent(std::optional<std::uint32_t> deadline) override;

    void changeZoom(int percent) override;
    // The primary screen in the desktop's units (on Wayland: of its output scale).
    Size screenPixels() override;
    // Its work area (without panels) in the screen's own pixels.
    Size workAreaPixels() override;
    // The integer scale the desktop declares: on Wayland the largest output scale; on X11 for
    // programs that draw at one scale, GDK_SCALE or an X resource Xft.dpi of 192 and more;
    // 1 when none.
    int desktopScale() override;

    std::uint32_t createWindow(const WindowSpec& spec) override;
    void destroyWindow(std::uint32_t id) override;
    void setWindowBounds(std::uint32_t id, const Rect& screenBounds) override;
    Rect windowBounds(std::uint32_t id) override;
    void setWindowCaption(std::uint32_t id, const std::string& caption) override;
    void showWindow(std::uint32_t id, bool visible) override;
    void raiseWindow(std::uint32_t id) override;
    void setWindowShapeKey(std::uint32_t id, std::optional<Color> key) override;
    void startWindowMove(std::uint32_t id) override;
    void setWindowMoveArea(std::uint32_t id, std::function<bool(Point client)> area) override;
    void present(std::uint32_t id, const Bitmap& image, std::span<const Rect> dirty) override;
    void minimizeApp() override;
    void restoreApp() override;
    bool appMinimized() override;

    Point pointerPos() override;
    void setPointerPos(Point screen) override;
    void setPointerShape(const CursorImage* shape, bool hidden) override;

    // Whether windows can be given a colour-keyed shape on this display.
    bool canShapeWindows() const { return canShape_; }

    // For SDL's hit test: whether a left press at this point of that window is the desktop's
    // to move the window with.
    bool desktopMovesAt(SDL_Window* window, int x, int y);

private:
    struct Window {
        SDL_Window* sdl = nullptr;
        std::string caption;
        Rect bounds;
        bool alwaysOnTop = false;
        bool taskbar = false;
        bool visible = false;
        bool shaped = false; // created as a shaped window
        std::optional<Color> shapeKey;
        std::vector<std::uint8_t> mask; // 1 where the last image showed the key colour
        SDL_Surface* surface = nullptr; // the window surface the last image went to
        std::function<bool(Point)> moveArea;
        std::unique_ptr<shm::ShmSurface> shm; // Wayland: the pictures' own way there
        bool shrunk = false;                  // hidden at 1 x 1, so that its surface was let go
        std::vector<Rect> inputAreas;         // Wayland: where a shaped one takes the pointer
    };
    struct Cursor {
        CursorImage image;
        SDL_Cursor* sdl = nullptr;
    };
    struct Drag {
        std::uint32_t window = 0;
        Point grab; // pointer position inside the window when the move started
    };

    SdlHost();
    Window* find(std::uint32_t id);
    std::uint32_t idOfSdl(std::uint32_t sdlId) const;
    SDL_Window* makeSdlWindow(const Window& w, bool shaped);
    void applyShape(Window& w, const Bitmap* image, std::span<const Rect> dirty);
    void presentShared(Window& w, const Bitmap& image, std::span<const Rect> dirty);
    void presentToSurface(Window& w, SDL_Surface* s, const Bitmap& image, std::span<const Rect> dirty);
    void unshrink(Window& w);
    void translate(const SDL_Event& e);
    void translateMotion(const SDL_Event& e);
    void translateButton(const SDL_Event& e);
    void translateKey(const SDL_Event& e);
    void translateWindowEvent(const SDL_Event& e);
    void pumpAll();
    void checkFocusChange();
    void followDrag();
    unsigned modifiers() const;
    Point globalPointer();
    void dropOldWarps();
    void focusAnotherThan(std::uint32_t id);
    void focusWithinApp(Window& w);
    void installMoveArea(Window& w);
    void tellOwnership(Window& w);
    Point screenPlace(const Window& w) const;
    void place(Window& w);
    Point currentPlace(Window& w);
    bool desktopCanMove(SDL_Window* any);

    std::map<std::uint32_t, Window> windows_;
    std::uint32_t nextId_ = 1;
    bool madeWindow_ = false;
    std::vector<Cursor> cursors_;
    SDL_Cursor* shownCursor_ = nullptr;
    bool cursorHidden_ = false;
    std::optional<Drag> drag_;
    unsigned buttons_ = 0;               // held mouse buttons as ShiftState bits
    unsigned mods_ = 0;                  // held modifier keys as ShiftState bits
    std::uint32_t pressWindow_ = 0;      // the window that got the last press
    std::uint32_t lastClientWindow_ = 0; // where the last pointer event was, in client coordinates
    Point lastClient_;
    struct Warp {
        Point to;    // on the screen
        Point asked; // in window units
        std::uint32_t at;
    };
    std::vector<Warp> warps_; // our pointer moves not yet reported back as motions
    // Focus: a loss counts for the application only if no window of ours gains it at once.
    bool appActive_ = false;
    std::optional<std::uint32_t> focusLostAt_;
    bool minimized_ = false;
    bool canShape_ = false;
    std::string driver_;
    std::optional<std::uint32_t> activatedAt_; // when the application last got the focus back
    bool wasActive_ = false;                   // it has had the focus before
    std::optional<bool> desktopMoves_;         // whether the desktop moves windows on request
    std::uint32_t raiseEventType_ = 0;         // our own events: a raise request, a document's failure
    static constexpr int ownRaise = 0, ownDocumentFailed = 1;
    static void postOwnEvent(std::uint32_t type, int kind, std::string text);
    void takeStopSignals();
};

} // namespace platform
