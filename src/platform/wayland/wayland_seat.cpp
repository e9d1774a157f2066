// Our own Wayland client: the seat, its pointer and keyboard, the focus and the key repeat.
// The subsurfaces take no input of their own: the pointer is the main surface's, and each event
// goes to the window of ours it is over (or that holds its press).
#include <sys/mman.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>

#include "platform/wayland/wayland_internal.h"

namespace platform {

namespace {

constexpr std::uint32_t leftButton = 0x110; // the kernel's BTN_LEFT, BTN_RIGHT, BTN_MIDDLE
constexpr std::uint32_t rightButton = 0x111;
constexpr std::uint32_t middleButton = 0x112;

std::optional<MouseButton> buttonOf(std::uint32_t b)
{
    switch (b) {
    case leftButton: return MouseButton::Left;
    case rightButton: return MouseButton::Right;
    case middleButton: return MouseButton::Middle;
    default: return std::nullopt;
    }
}

// The classic virtual-key numbers the layer uses, from the key's unshifted symbol (letters and
// digits as on the key, whatever modifier is held) and, for the keypad, from the key itself as
// it does not depend on Num Lock; 0 for keys without one.
int virtualKey(xkb_keysym_t sym, std::uint32_t evdev)
{
    switch (evdev) { // keypad digits and Enter
    case 82: return 96;
    case 79: return 97;
    case 80: return 98;
    case 81: return 99;
    case 75: return 100;
    case 76: return 101;
    case 77: return 102;
    case 71: return 103;
    case 72: return 104;
    case 73: return 105;
    case 96: return keyReturn;
    case 78: return keyAdd;
    case 74: return keySubtract;
    default: break;
    }
    if (sym >= XKB_KEY_a && sym <= XKB_KEY_z) return 'A' + int(sym - XKB_KEY_a);
    if (sym >= XKB_KEY_A && sym <= XKB_KEY_Z) return 'A' + int(sym - XKB_KEY_A);
    if (sym >= XKB_KEY_0 && sym <= XKB_KEY_9) return '0' + int(sym - XKB_KEY_0);
    if (sym >= XKB_KEY_F1 && sym <= XKB_KEY_F12) return keyF1 + int(sym - XKB_KEY_F1);
    switch (sym) {
    case XKB_KEY_Escape: return keyEscape;
    case XKB_KEY_Return: return keyReturn;
    case XKB_KEY_space: return keySpace;
    case XKB_KEY_Shift_L:
    case XKB_KEY_Shift_R: return keyShift;
    case XKB_KEY_Control_L:
    case XKB_KEY_Control_R: return keyControl;
    case XKB_KEY_Alt_L:
    case XKB_KEY_Alt_R:
    case XKB_KEY_ISO_Level3_Shift: return keyAlt;
    case XKB_KEY_BackSpace: return 8;
    case XKB_KEY_Tab:
    case XKB_KEY_ISO_Left_Tab: return 9;
    case XKB_KEY_Pause: return 19;
    case XKB_KEY_Prior: return 33;
    case XKB_KEY_Next: return 34;
    case XKB_KEY_End: return keyEnd;
    case XKB_KEY_Home: return keyHome;
    case XKB_KEY_Left: return keyLeft;
    case XKB_KEY_Up: return keyUp;
    case XKB_KEY_Right: return keyRight;
    case XKB_KEY_Down: return keyDown;
    case XKB_KEY_Insert: return 45;
    case XKB_KEY_Delete: return 46;
    case XKB_KEY_plus:
    case XKB_KEY_equal: return keyOemPlus; // "+" shares its key with "=" on some layouts
    case XKB_KEY_minus: return keyOemMinus;
    default: return 0;
    }
}

} // namespace

using wayland::reached;

void WaylandHost::onSeatCapabilities(std::uint32_t caps)
{
    const bool pointer = caps & WL_SEAT_CAPABILITY_POINTER, keyboard = caps & WL_SEAT_CAPABILITY_KEYBOARD;
    if (pointer && !pointer_) {
        pointer_.reset(wl_seat_get_pointer(seat_.get()));
        wl_pointer_add_listener(pointer_.get(), &Listeners::pointer, this);
    } else if (!pointer && pointer_) {
        pointer_.reset();
        pointerWindow_ = 0;
        drag_.reset();
        buttons_ = 0;
    }
    if (keyboard && !keyboard_) {
        keyboard_.reset(wl_seat_get_keyboard(seat_.get()));
        wl_keyboard_add_listener(keyboard_.get(), &Listeners::keyboard, this);
    } else if (!keyboard && keyboard_) {
        keyboard_.reset();
        repeatKey_ = 0;
    }
}

void WaylandHost::repeatKeys()
{
    if (!repeatKey_ || repeatRate_ <= 0) return;
    const std::uint32_t now = tickCount();
    if (!reached(now, repeatNext_)) return;
    HostEvent h;
    h.type = HostEvent::Type::KeyDown;
    h.window = keyTarget_;
    h.key = repeatVirtual_;
    h.shift = mods_ | buttons_;
    events_.push(h);
    repeatNext_ = now + std::uint32_t(std::max(1, 1000 / repeatRate_));
}

// --- pointer ---

Point WaylandHost::pointerOnMain() const { return {int(pointerX_), int(pointerY_)}; }

// The topmost window of ours whose (opaque) part holds the point; the main window below all.
std::uint32_t WaylandHost::windowAt(Point p) const
{
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
        const Window& w = windows_.at(*it);
        const Point l{p.x - w.at.x, p.y - w.at.y};
        const Size u = unitsOf(w);
        if (l.x < 0 || l.y < 0 || l.x >= u.width || l.y >= u.height) continue;
        if (w.shapeKey && std::none_of(w.inputAreas.begin(), w.inputAreas.end(), [l](const Rect& r) {
                return l.x >= r.left && l.x < r.right && l.y >= r.top && l.y < r.bottom;
            }))
            continue;
        return *it;
    }
    return mainId_;
}

Point WaylandHost::localOf(std::uint32_t id, Point p) const
{
    auto it = windows_.find(id);
    if (it == windows_.end() || !it->second.sub) return p;
    return {p.x - it->second.at.x, p.y - it->second.at.y};
}

// The pointer counts for the window it is over now: a move there (and a leave of the one it
// counted for), also when the window came or went under a resting pointer.
void WaylandHost::routePointer()
{
    if (!pointerIn_) return;
    const Point p = pointerOnMain();
    const std::uint32_t id = buttons_ && find(pressWindow_) ? pressWindow_ : windowAt(p);
    if (id != pointerWindow_ && find(pointerWindow_)) {
        events_.push(HostEvent::Type::PointerLeft, pointerWindow_);
    }
    pointerWindow_ = id;
    if (!find(id)) return;
    const Point l = localOf(id, p);
    HostEvent h;
    h.type = HostEvent::Type::MouseMove;
    h.window = id;
    h.x = zoom_.toWindow(l.x);
    h.y = zoom_.toWindow(l.y);
    h.shift = mods_ | buttons_;
    events_.pushMove(h);
}

void WaylandHost::onPointerEnter(std::uint32_t serial, wl_surface* s, double x, double y)
{
    const Window* main = mainWindow();
    if (!main || s != main->surface.get()) return;
    enterSerial_ = serial;
    pointerIn_ = true;
    pointerX_ = x;
    pointerY_ = y;
    applyCursor();
    routePointer();
}

void WaylandHost::onPointerLeave(wl_surface*)
{
    if (pointerIn_ && find(pointerWindow_)) {
        events_.push(HostEvent::Type::PointerLeft, pointerWindow_);
    }
    pointerIn_ = false;
    pointerWindow_ = 0;
    // The compositor's own move took the pointer: no release comes.
    drag_.reset();
}

void WaylandHost::onPointerMotion(double x, double y)
{
    if (!pointerIn_) return;
    pointerX_ = x;
    pointerY_ = y;
    if (drag_) {
        followDrag();
        return;
    }
    routePointer();
}

void WaylandHost::followDrag()
{
    Window* moved = find(drag_->window);
    const Window* main = mainWindow();
    if (!moved || !main) return;
    const Point p = pointerOnMain();
    const Point to{p.x - drag_->grab.x, p.y - drag_->grab.y};
    if (to == moved->at) return;
    moved->bounds = moved->bounds.offset(main->bounds.left + zoom_.toWindow(to.x) - moved->bounds.left,
                                         main->bounds.top + zoom_.toWindow(to.y) - moved->bounds.top);
    moved->at = to;
    wl_subsurface_set_position(moved->sub.get(), to.x, to.y);
    commitMain();
    flush();
}

void WaylandHost::onPointerButton(std::uint32_t serial, std::uint32_t button, std::uint32_t state)
{
    const auto b = buttonOf(button);
    if (!b || !pointerIn_) return;
    const bool press = state == WL_POINTER_BUTTON_STATE_PRESSED;
    const Point p = pointerOnMain();
    HostEvent h;
    h.button = *b;
    if (press) {
        const std::uint32_t id = buttons_ && find(pressWindow_) ? pressWindow_ : windowAt(p);
        Window* w = find(id);
        if (!w) return;
        inputSerial_ = serial;
        const Point l = localOf(id, p);
        h.x = zoom_.toWindow(l.x);
        h.y = zoom_.toWindow(l.y);
        // The title strip of the toplevel: the compositor moves it.
        if (*b == MouseButton::Left && w->top && w->moveArea && !cursorHidden_ && !drag_ && !buttons_ &&
            w->moveArea(Point{h.x, h.y}) && seat_) {
            xdg_toplevel_move(w->top.get(), seat_.get(), serial);
            flush();
            return;
        }
        h.type = HostEvent::Type::MouseDown;
        h.window = id;
        h.shift = mods_ | buttons_;
        buttons_ |= buttonBit(*b);
        pressWindow_ = id;
        pressAt_ = l;
        pointerWindow_ = id;
    } else {
        if (!(buttons_ & buttonBit(*b))) return; // pressed for the compositor's move
        buttons_ &= ~buttonBit(*b);
        if (*b == MouseButton::Left) drag_.reset();
        // The release belongs to the window that had the press.
        h.type = HostEvent::Type::MouseUp;
        h.window = pressWindow_;
        if (!find(h.window)) return;
        const Point l = localOf(h.window, p);
        h.x = zoom_.toWindow(l.x);
        h.y = zoom_.toWindow(l.y);
        h.shift = mods_ | buttons_;
    }
    events_.push(h);
    if (!press && !buttons_) routePointer();
}

// The window layer counts in window units from the main window's place as the program set it
// (the compositor tells no client where its windows are).
Point WaylandHost::pointerPos()
{
    const Window* main = mainWindow();
    const Point p = pointerOnMain();
    const Point origin = main ? Point{main->bounds.left, main->bounds.top} : Point{};
    return {origin.x + zoom_.toWindow(p.x), origin.y + zoom_.toWindow(p.y)};
}

// A Wayland client cannot move the pointer: the shape refresh that would move it and back
// finds it where it is.
void WaylandHost::setPointerPos(Point) {}

// --- keyboard ---

void WaylandHost::onKeymap(std::uint32_t format, int fd, std::uint32_t size)
{
    if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 || size == 0) {
        close(fd);
        return;
    }
    void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (map == MAP_FAILED) return;
    xkb_keymap* keymap = xkb_keymap_new_from_buffer(xkb_.get(), static_cast<const char*>(map), size - 1,
                                                    XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    munmap(map, size);
    if (!keymap) return;
    keyState_.reset();
    keymap_.reset(keymap);
    keyState_.reset(xkb_state_new(keymap_.get()));
}

void WaylandHost::onKeyboardEnter(std::uint32_t serial, wl_surface* s)
{
    if (!idOfSurface(s)) return;
    inputSerial_ = serial;
    keyboardIn_ = true;
}

void WaylandHost::onKeyboardLeave(wl_surface*)
{
    keyboardIn_ = false;
    repeatKey_ = 0;
    mods_ = 0;
}

// The keyboard's coming and going counts once all that the compositor sent is read: a leave
// and an enter in one go (a compositor that moves the focus within the program) change nothing.
void WaylandHost::settleFocus()
{
    if (keyboardIn_ == appActive_) return;
    appActive_ = keyboardIn_;
    if (!appActive_) {
        events_.push(HostEvent::Type::AppDeactivated);
        return;
    }
    if (minimized_) {
        minimized_ = false;
        events_.push(HostEvent::Type::Restored, mainId_);
    }
    events_.push(HostEvent::Type::AppActivated);
    if (!keyTarget_) keyTarget_ = mainId_;
    events_.push(HostEvent::Type::WindowActivated, keyTarget_);
}

void WaylandHost::onModifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked, std::uint32_t group)
{
    if (!keyState_) return;
    xkb_state_update_mask(keyState_.get(), depressed, latched, locked, 0, 0, group);
    auto on = [this](const char* name) {
        return xkb_state_mod_name_is_active(keyState_.get(), name, XKB_STATE_MODS_EFFECTIVE) > 0;
    };
    mods_ = (on(XKB_MOD_NAME_SHIFT) ? ssShift : 0) | (on(XKB_MOD_NAME_CTRL) ? ssCtrl : 0) |
            (on(XKB_MOD_NAME_ALT) ? ssAlt : 0);
}

void WaylandHost::onRepeatInfo(std::int32_t rate, std::int32_t delay)
{
    repeatRate_ = rate;
    repeatDelay_ = delay;
}

void WaylandHost::onKey(std::uint32_t serial, std::uint32_t key, std::uint32_t state)
{
    if (!keymap_) return;
    const xkb_keycode_t code = key + 8;
    const xkb_keysym_t* syms = nullptr;
    const xkb_layout_index_t layout = keyState_.get() ? xkb_state_key_get_layout(keyState_.get(), code) : 0;
    const int n =
        xkb_keymap_key_get_syms_by_level(keymap_.get(), code, layout == XKB_LAYOUT_INVALID ? 0 : layout, 0, &syms);
    const int vk = n > 0 ? virtualKey(syms[0], key) : virtualKey(XKB_KEY_NoSymbol, key);
    const bool down = state == WL_KEYBOARD_KEY_STATE_PRESSED;
    if (down) inputSerial_ = serial;
    if (!down && repeatKey_ == key) repeatKey_ = 0;
    if (!vk) return;
    if (down && repeatRate_ > 0 && xkb_keymap_key_repeats(keymap_.get(), code)) {
        repeatKey_ = key;
        repeatVirtual_ = vk;
        repeatNext_ = tickCount() + std::uint32_t(std::max(0, repeatDelay_));
    }
    HostEvent h;
    h.type = down ? HostEvent::Type::KeyDown : HostEvent::Type::KeyUp;
    h.window = keyTarget_ ? keyTarget_ : mainId_;
    h.key = vk;
    h.shift = mods_ | buttons_;
    events_.push(h);
}

} // namespace platform
