// A top-level borderless window: a client area of a fixed size at a place on the screen,
// painted double-buffered (its onPaint draws the background, then its controls in order).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/bitmap.h"
#include "platform/color.h"
#include "platform/controls.h"
#include "platform/input.h"

namespace platform {

class Application;

class Form : public Container {
public:
    Form();           // registers with the application; hidden until shown
    ~Form() override; // raises onDestroy, closes its window
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    Form& form() override { return *this; }

    // Place on the screen and client size (the window has no border: window size = client size).
    int left() const { return left_; }
    int top() const { return top_; }
    void setLeft(int v);
    void setTop(int v);
    int clientWidth() const { return clientWidth_; }
    int clientHeight() const { return clientHeight_; }
    void setClientWidth(int v);
    void setClientHeight(int v);
    int width() const { return clientWidth_; }
    int height() const { return clientHeight_; }

    const std::string& caption() const { return caption_; }
    void setCaption(std::string utf8);
    Color color() const { return color_; }
    void setColor(Color c);
    int cursor() const { return cursor_; }
    void setCursor(int shape);
    bool alwaysOnTop() const { return alwaysOnTop_; }
    void setAlwaysOnTop(bool on);

    bool visible() const { return visible_; }
    void show(); // raises onShow just before it becomes visible
    void hide();
    int showModal(); // shows, then pumps events until the form closes; returns 1
    void close();    // raises onClose, hides; closing the main form ends Application::run
    void bringToFront();
    void setFocus(); // gives this window the input focus
    bool isActive() const;

    // While the left button is held, the window follows the pointer (a press on a drag strip
    // calls this from its mouse-down handler).
    void startMoveByPointer();
    // Where a left press moves the window: on desktops that move windows themselves (Wayland,
    // a window manager on X11) such a press goes to the desktop and reaches no handler; on the
    // others the handlers there call startMoveByPointer. Decided at the moment of the press.
    void setMoveArea(std::function<bool(Point client)> area);
    // Every pixel of exactly this colour becomes see-through and click-through; a display that
    // cannot shape windows shows the window unshaped.
    void setShapeKey(std::optional<Color> key);
    std::optional<Color> shapeKey() const { return shapeKey_; }

    // The client area as it stands: background (onPaint) and every visible control.
    Bitmap windowImage();
    // That part of it (window coordinates), composed alone.
    Bitmap windowImage(const Rect& area);
    void invalidate();
    void invalidate(const Rect& r);
    // The canvas onPaint draws on (the back buffer); valid only inside onPaint.
    Canvas& canvas();

    // A press that brings the application back from another program only does that: neither
    // it nor its release reaches this form's controls.
    bool activatingClickOnlyActivates = false;

    // Events.
    std::function<void(Form&)> onShow;
    std::function<void(Form&)> onPaint;
    std::function<void(Form&)> onActivate; // the window became the active one
    std::function<void(Form&)> onClose;
    std::function<void(Form&)> onDestroy;
    std::function<void(Form&, int key, ShiftState)> onKeyDown;
    std::function<void(Form&, int key, ShiftState)> onKeyUp;
    // At every flush, before anything is recomposed: the form brings what it shows up to date
    // with state that changed elsewhere (it must not pump events here).
    std::function<void(Form&)> onBeforeFlush;
    // Presses, moves and releases over the background (no control there). A press there holds
    // the pointer like a control's press: the moves and the release that follow come here too.
    std::function<void(Form&, MouseButton, ShiftState, int x, int y)> onMouseDown;
    std::function<void(Form&, MouseButton, ShiftState, int x, int y)> onMouseUp;
    std::function<void(Form&, ShiftState, int x, int y)> onMouseMove;

    // --- used by the application and the backends ---
    std::uint32_t windowId() const { return windowId_; }
    // Recomposes what changed since the last flush and hands it to the backend.
    void flush();
    // Topmost visible control at client point p (panels first, then the paint list from the
    // top); with enabledOnly disabled controls are passed over. nullptr for the background.
    Control* controlAt(Point p, bool enabledOnly) const;
    void dispatchMouseMove(Point client, ShiftState s, bool synthetic);
    void dispatchMouseDown(Point client, MouseButton b, ShiftState s);
    void dispatchMouseUp(Point client, MouseButton b, ShiftState s);
    void dispatchPointerLeftWindow();
    // Enter and leave for the control now under client point p (no move event).
    void updateHover(Point client);
    int effectiveCursorAt(Point client) const; // the shape the pointer shows there
    std::string hintAt(Point client) const;
    void noteControlRemoved(Control* c); // forget captures / hover of a dying control
    // Raises onDestroy once. A derived form whose handler uses its own members calls this
    // from its own destructor (~Form runs after those members are gone).
    void destroy();

private:
    // Background and controls, clipped to area; the window's point `at` lands on (0, 0) of into.
    void compose(Bitmap& into, const Rect& area, Point at = {});

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::uint32_t windowId_ = 0;
    int left_ = 0, top_ = 0, clientWidth_ = 320, clientHeight_ = 240;
    std::string caption_;
    Color color_ = 0x00F0F0F0;
    int cursor_ = cursorDefault;
    bool alwaysOnTop_ = false;
    bool visible_ = false;
    std::optional<Color> shapeKey_;
    std::function<bool(Point)> moveArea_;
    friend class Application;
};

} // namespace platform
