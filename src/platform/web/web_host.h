// The page behind the window layer: one canvas over the whole page is the screen, and every
// form is composited onto it at its place, in its order (the window stack), from the images
// the forms present. Input comes from the page's listeners (web_host.js), the sound from SDL's
// audio alone, documents open in a new tab. One thread; waiting gives the page its turn.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/window_stack.h"

namespace platform {

class SdlSound;

class WebHost : public DesktopHost, private WindowStack::Windows {
public:
    // Starts listening to the page; nullptr when it has no canvas (`error` says so).
    static std::unique_ptr<WebHost> create(std::string& error);
    ~WebHost() override;
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // In a later tab, which plays nothing: the notice in the page where the game would be.
    static void showLaterTabNotice(const std::string& text);
    // Another tab of the game asked (single-threaded: straight into the queue).
    void postRaiseRequest(std::string caption, std::string activationToken = {}) override;
    // The page's size at its pixel ratio.
    Size screenPixels() override;
    // The pixel ratio's whole part: 2 on a screen of twice the density.
    int desktopScale() override;

    std::uint32_t tickCount() override;
    void sleep(std::uint32_t ms) override;
    bool pollEvent(HostEvent& out) override;
    void waitEvent(std::optional<std::uint32_t> deadline) override;
    void changeZoom(int percent) override;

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
    // The page cannot be minimised: the game is away (as when minimised) until the next press.
    void minimizeApp() override;
    void restoreApp() override;
    bool appMinimized() override { return minimized_; }

    Point pointerPos() override { return stack_.pointer(); }
    // The browser moves no pointer: only where the layer thinks it is changes.
    void setPointerPos(Point screen) override { stack_.setPointer(screen); }
    void setPointerShape(const CursorImage* shape, bool hidden) override;

private:
    struct Window {
        std::string caption;
        Rect bounds;
        bool visible = false;
        std::optional<Color> shapeKey;
        Bitmap image; // as last presented, whole
    };

    WebHost();
    Window* find(std::uint32_t id);
    const Window* find(std::uint32_t id) const;
    // The window stack's view of the windows.
    bool exists(std::uint32_t id) const override { return find(id) != nullptr; }
    Rect bounds(std::uint32_t id) const override;
    bool seeThrough(std::uint32_t id, Point client) const override;
    void moveBy(std::uint32_t id, int dx, int dy) override;

    // The page's records into the stack, one at a time while nothing is pending.
    void translate();
    void fitCanvas();
    Point toUnits(int x, int y) const { return {zoom_.toWindow(x), zoom_.toWindow(y)}; }
    // Where a window is drawn on the canvas, in the screen's own pixels.
    Rect screenRect(const Window& w) const;
    // Draws this area of the screen anew from the windows, back to front, and shows it.
    void recomposite(const Rect& area);
    void recompositeAll();

    std::map<std::uint32_t, Window> windows_;
    WindowStack stack_;
    SdlSound* sdlSound_ = nullptr; // the sound output, which the loop keeps here
    std::uint32_t nextId_ = 1;
    bool minimized_ = false;
    Size canvas_;                      // in the screen's own pixels
    int ratio1000_ = 1000;             // the page's pixel ratio in thousandths
    std::vector<std::uint8_t> screen_; // the canvas's RGBA pixels
    std::vector<std::uint8_t> scratch_;
    struct Cursor {
        CursorImage image; // at the zoom
        int id = 0;
    };
    std::vector<Cursor> cursors_;
};

} // namespace platform
