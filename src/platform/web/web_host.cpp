// The web host: the window stack over the page's canvas, the page's records as host events,
// the composition of the forms' images at the zoom, and the waits that let the page run.
#include "platform/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/os/web/raise.h"
#include "platform/sound/sdl_sound.h"

// The page's side (web_host.js).
extern "C" {
int kalotta_web_start();
// Fills three ints: the page's width and height, then the device pixels per page unit in
// thousandths, so 1500 stands for 1.5.
void kalotta_web_screen(int* out);
void kalotta_web_size(int width, int height, int cssWidth, int cssHeight);
// Takes the whole canvas buffer with its size; the last four values name the part of it that
// changed.
void kalotta_web_put(const std::uint8_t* pixels, int width, int height, int x, int y, int w, int h);
// Fills five ints, the kind first, then x, y, button and key, and returns 0 when no record is
// waiting.
int kalotta_web_take(int* out);
// A negative time waits without a limit.
void kalotta_web_wait(int ms);
void kalotta_web_cursor(int id, const std::uint8_t* rgba, int w, int h, int hx, int hy);
void kalotta_web_focus();
void kalotta_web_notice(const char* text);
}

namespace platform {

namespace {

// The kinds of the page's records.
enum PageInput {
    // These values are compared with the first int of a record, so they cannot be renumbered on
    // this side alone.
    pageMove = 1,
    pageDown = 2,
    pageUp = 3,
    pageKeyDown = 4,
    pageKeyUp = 5,
    pageActive = 6,
    pageAway = 7,
    pageResized = 8,
    pageLeft = 9,
    pageRaiseAsked = 10,
};

// The canvas's bytes are red, green, blue, alpha: little-endian words with red lowest.
constexpr PixelLayout canvasLayout{0, 8, 16, 0xFF000000u};

// Where the pointer is once it left the page: over no window.
constexpr Point nowhere{INT_MIN / 4, INT_MIN / 4};

// Every number other than 1 and 2 counts as the left button, 0 included.
MouseButton buttonOf(int b) { return b == 1 ? MouseButton::Right : b == 2 ? MouseButton::Middle : MouseButton::Left; }

} // namespace

std::unique_ptr<WebHost> WebHost::create(std::string& error)
{
    if (!kalotta_web_start()) {
        error = "the page has no canvas to draw on";
        return nullptr;
    }
    std::unique_ptr<WebHost> host(new WebHost());
    host->fitCanvas();
    auto sound = std::make_unique<SdlSound>();
    // sound_ owns the object and sdlSound_ only points at it, so the pointer is taken before the
    // move empties the local one.
    host->sdlSound_ = sound.get();
    host->sound_ = std::move(sound);
    return host;
}

WebHost::WebHost()
    : stack_(*this, [this](HostEvent e) {
          if (e.type == HostEvent::Type::MouseMove)
              events_.pushMove(std::move(e));
          else
              events_.push(std::move(e));
      })
{}

// The sound ends here, ahead of the other members, which still exist while it shuts down.
WebHost::~WebHost() { sound_.reset(); }

void WebHost::showLaterTabNotice(const std::string& text) { kalotta_web_notice(text.c_str()); }

// As a desktop brings the first instance's window up on a second start: here the page takes
// the focus if the browser lets it, and the game restores and raises its window.
void WebHost::postRaiseRequest(std::string caption, std::string)
{
    kalotta_web_focus();
    HostEvent e;
    e.type = HostEvent::Type::RaiseRequest;
    e.text = std::move(caption);
    events_.push(std::move(e));
}

// --- the screen ---

void WebHost::fitCanvas()
{
    // The 1000 is a ratio of one, which holds if the page leaves the value alone.
    int page[3] = {0, 0, 1000};
    kalotta_web_screen(page);
    ratio1000_ = std::max(1, page[2]);
    const int w = std::max(1, page[0]), h = std::max(1, page[1]);
    // Rounded to the nearest pixel: 1001 units at 1500 give (1501500 + 500) / 1000 = 1502. The
    // product is taken in 64 bits so that it cannot overflow an int.
    canvas_ = {int((std::int64_t(w) * ratio1000_ + 500) / 1000), int((std::int64_t(h) * ratio1000_ + 500) / 1000)};
    kalotta_web_size(canvas_.width, canvas_.height, w, h);
    // recomposite() works out its offsets from canvas_, so the buffer has to be resized with it
    // before anything is drawn.
    screen_.assign(std::size_t(canvas_.width) * std::size_t(canvas_.height) * 4, 0);
    recompositeAll();
}

Size WebHost::screenPixels() { return canvas_; }

// Whole steps only: a ratio of 1500 gives 1, 2000 gives 2, and anything below 1000 is held at 1.
int WebHost::desktopScale() { return std::max(1, ratio1000_ / 1000); }

void WebHost::changeZoom(int percent)
{
    if (rezoom(percent)) recompositeAll();
}

Rect WebHost::screenRect(const Window& w) const
{
    // The place comes from the bounds but the size from the picture once there is one, so the
    // result changes with either. Callers that alter bounds or image take the old rectangle first.
    const int width = w.image.empty() ? w.bounds.width() : w.image.width();
    const int height = w.image.empty() ? w.bounds.height() : w.image.height();
    return Rect::ofSize(zoom_.toScreen(w.bounds.left), zoom_.toScreen(w.bounds.top), zoom_.toScreen(width),
                        zoom_.toScreen(height));
}

void WebHost::recompositeAll() { recomposite(Rect::ofSize(0, 0, canvas_.width, canvas_.height)); }

void WebHost::recomposite(const Rect& wanted)
{
    // Clipping to the canvas is what keeps every write below inside screen_.
    const Rect area = wanted.intersect(Rect::ofSize(0, 0, canvas_.width, canvas_.height));
    if (area.empty()) return;
    const int pitch = canvas_.width * 4;
    auto at = [&](int x, int y) { return screen_.data() + std::size_t(y) * std::size_t(pitch) + std::size_t(x) * 4; };
    // What no window covers is the page's black.
    for (int y = area.top; y < area.bottom; ++y) {
        std::uint8_t* row = at(area.left, y);
        for (int x = 0; x < area.width(); ++x) {
            row[4 * x] = row[4 * x + 1] = row[4 * x + 2] = 0;
            row[4 * x + 3] = 255;
        }
    }
    // Painted in the order of the stack, later windows over earlier ones. at() throws for an
    // unknown id, so a window must leave the stack before it leaves windows_.
    for (const std::uint32_t id : stack_.order()) {
        const Window& w = windows_.at(id);
        if (w.image.empty()) continue;
        const Rect place = screenRect(w);
        const Rect part = area.intersect(place);
        if (part.empty()) continue;
        // In the coordinates of the window's zoomed picture.
        const Rect local = part.offset(-place.left, -place.top);
        if (!w.shapeKey) {
            drawZoomed(w.image, zoom_, local, at(part.left, part.top), pitch, canvasLayout, {local.left, local.top});
            continue;
        }
        // A shaped window: its key-coloured pixels show what lies below.
        const int scratchPitch = local.width() * 4;
        // Drawn aside first because drawing straight to the canvas would overwrite what the
        // key-coloured pixels must leave visible. The buffer is kept between calls.
        scratch_.resize(std::size_t(scratchPitch) * std::size_t(local.height()));
        drawZoomed(w.image, zoom_, local, scratch_.data(), scratchPitch, canvasLayout, {local.left, local.top});
        for (int y = 0; y < local.height(); ++y) {
            // Back from the zoomed row to the picture's own row, held at the last one in case the
            // division lands past the end. The key is tested on the original pixel, not on the
            // zoomed bytes.
            const int wy = std::min(w.image.height() - 1, zoom_.toWindow(local.top + y));
            const std::uint8_t* from = scratch_.data() + std::size_t(y) * std::size_t(scratchPitch);
            std::uint8_t* to = at(part.left, part.top + y);
            for (int x = 0; x < local.width(); ++x) {
                const int wx = std::min(w.image.width() - 1, zoom_.toWindow(local.left + x));
                if (w.image.pixel(wx, wy) != *w.shapeKey) std::memcpy(to + 4 * x, from + 4 * x, 4);
            }
        }
    }
    kalotta_web_put(screen_.data(), canvas_.width, canvas_.height, area.left, area.top, area.width(), area.height());
}

// --- the loop ---

std::uint32_t WebHost::tickCount() { return std::uint32_t(std::uint64_t(emscripten_get_now())); }

// Gives control back to the browser for that time, so the page goes on running.
void WebHost::sleep(std::uint32_t ms) { emscripten_sleep(ms); }

void WebHost::translate()
{
    int r[5] = {};
    // Stops as soon as a record has produced an event and leaves the rest with the page, so the
    // program handles that event before later input changes the stack. Records that produce none
    // are used up on the way.
    while (events_.empty() && kalotta_web_take(r)) {
        switch (r[0]) {
        case pageMove: stack_.pointerMoved(toUnits(r[1], r[2])); break;
        case pageDown:
            // The app is restored before the press is passed on. The press carries no position of
            // its own to the stack; it counts where the last move left the pointer.
            if (minimized_) restoreApp();
            stack_.press(buttonOf(r[3]));
            break;
        case pageUp: stack_.release(buttonOf(r[3])); break;
        case pageKeyDown: stack_.key(true, r[4]); break;
        case pageKeyUp: stack_.key(false, r[4]); break;
        case pageActive:
            // Activity on the page does not end the minimized state; a press or restoreApp() does.
            if (!minimized_) stack_.activateApp();
            break;
        case pageAway: stack_.deactivateApp(); break;
        case pageResized: fitCanvas(); break;
        case pageLeft: stack_.pointerMoved(nowhere); break;
        case pageRaiseAsked: web::deliverRaiseRequests(); break;
        default: break;
        }
    }
}

bool WebHost::pollEvent(HostEvent& out)
{
    if (sdlSound_) {
        if (const std::optional<std::uint32_t> due = sdlSound_->tendInMs(); due && *due == 0) sdlSound_->tend();
    }
    translate();
    return events_.take(out);
}

void WebHost::waitEvent(std::optional<std::uint32_t> deadline)
{
    // Records already waiting may yield an event, and then there must be no wait at all.
    translate();
    if (!events_.empty()) return;
    std::optional<std::uint32_t> ms;
    // The signed difference survives the wrap of the tick count: at tick 4294967290 a deadline of
    // 4 is 10 ms away. A deadline already past comes out negative and becomes 0.
    if (deadline) ms = std::uint32_t(std::max<std::int32_t>(0, std::int32_t(*deadline - tickCount())));
    if (sdlSound_)
        if (const std::optional<std::uint32_t> due = sdlSound_->tendInMs()) ms = ms ? std::min(*ms, *due) : *due;
    if (ms && *ms == 0) {
        if (sdlSound_) sdlSound_->tend();
        return;
    }
    // No deadline from either side becomes -1. Input that ends the wait is not translated here;
    // the next pollEvent() does it.
    kalotta_web_wait(ms ? int(std::min<std::uint32_t>(*ms, INT_MAX)) : -1);
    if (sdlSound_) sdlSound_->tend();
}

// --- windows ---

WebHost::Window* WebHost::find(std::uint32_t id)
{
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : &it->second;
}

const WebHost::Window* WebHost::find(std::uint32_t id) const
{
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : &it->second;
}

Rect WebHost::bounds(std::uint32_t id) const { return windows_.at(id).bounds; }

bool WebHost::seeThrough(std::uint32_t id, Point c) const
{
    const Window& w = windows_.at(id);
    // A point outside the picture, or a window without a key or picture, is not see-through.
    return w.shapeKey && !w.image.empty() && c.x >= 0 && c.y >= 0 && c.x < w.image.width() && c.y < w.image.height() &&
           w.image.pixel(c.x, c.y) == *w.shapeKey;
}

void WebHost::moveBy(std::uint32_t id, int dx, int dy)
{
    Window* w = find(id);
    if (!w) return;
    // The old place is noted before the move, since both it and the new one need painting.
    const Rect before = screenRect(*w);
    w->bounds = w->bounds.offset(dx, dy);
    if (w->visible) {
        recomposite(before);
        recomposite(screenRect(*w));
    }
}

std::uint32_t WebHost::createWindow(const WindowSpec& spec)
{
    const std::uint32_t id = nextId_++;
    Window& w = windows_[id];
    w.caption = spec.caption;
    w.bounds = spec.bounds;
    return id;
}

void WebHost::destroyWindow(std::uint32_t id)
{
    Window* w = find(id);
    if (!w) return;
    // Hidden while its entry still exists, because the repaint needs its rectangle; then it leaves
    // the stack, and the entry goes last.
    if (w->visible) showWindow(id, false);
    stack_.forget(id);
    windows_.erase(id);
}

void WebHost::setWindowBounds(std::uint32_t id, const Rect& b)
{
    Window* w = find(id);
    if (!w || w->bounds == b) return;
    const Rect before = screenRect(*w);
    w->bounds = b;
    if (!w->visible) return;
    recomposite(before);
    recomposite(screenRect(*w));
    // The window may have moved under or away from a resting pointer, so the stack looks again
    // once the new bounds are stored.
    stack_.repoint();
}

Rect WebHost::windowBounds(std::uint32_t id)
{
    const Window* w = find(id);
    return w ? w->bounds : Rect{};
}

void WebHost::setWindowCaption(std::uint32_t id, const std::string& caption)
{
    if (Window* w = find(id)) w->caption = caption;
}

void WebHost::showWindow(std::uint32_t id, bool visible)
{
    Window* w = find(id);
    if (!w || w->visible == visible) return;
    w->visible = visible;
    if (visible)
        stack_.shown(id, !minimized_);
    else
        stack_.hidden(id);
    // recomposite() paints whatever the stack lists and does not look at visible, so the stack has
    // to be told before this repaint.
    recomposite(screenRect(*w));
}

void WebHost::raiseWindow(std::uint32_t id)
{
    Window* w = find(id);
    if (!w || !w->visible) return;
    stack_.raised(id);
    recomposite(screenRect(*w));
}

void WebHost::setWindowShapeKey(std::uint32_t id, std::optional<Color> key)
{
    Window* w = find(id);
    if (!w || w->shapeKey == key) return;
    w->shapeKey = key;
    if (w->visible) recomposite(screenRect(*w));
}

void WebHost::startWindowMove(std::uint32_t id) { stack_.startMove(id); }

void WebHost::present(std::uint32_t id, const Bitmap& image, std::span<const Rect> dirty)
{
    Window* w = find(id);
    if (!w || image.empty()) return;
    // No dirty rectangles means the whole picture. A new size also replaces it all, and the old
    // rectangle is repainted too, as a smaller picture uncovers what lay below.
    if (w->image.size() != image.size() || dirty.empty()) {
        const Rect before = screenRect(*w);
        w->image = image;
        if (w->visible) {
            recomposite(before);
            recomposite(screenRect(*w));
        }
        return;
    }
    const Rect whole{0, 0, image.width(), image.height()};
    const Rect place = screenRect(*w);
    for (const Rect& d : dirty) {
        const Rect r = d.intersect(whole);
        if (r.empty()) continue;
        // Three bytes a pixel: a part from column 10, 5 wide, copies 15 bytes from offset 30 of
        // each row. A hidden window's picture is kept up to date as well, ready for when it is
        // shown.
        for (int y = r.top; y < r.bottom; ++y)
            std::memcpy(w->image.scanLine(y) + r.left * 3, image.scanLine(y) + r.left * 3, std::size_t(r.width()) * 3);
        // The changed part is turned into zoomed pixels, then moved to the window's place on the
        // canvas.
        if (w->visible) recomposite(zoom_.screenArea(r, image.size()).offset(place.left, place.top));
    }
}

void WebHost::minimizeApp()
{
    // Done even when already minimized, while the event below is queued once per change.
    stack_.deactivateApp();
    if (!minimized_) {
        minimized_ = true;
        events_.push(HostEvent::Type::Minimized);
    }
}

void WebHost::restoreApp()
{
    if (minimized_) {
        minimized_ = false;
        events_.push(HostEvent::Type::Restored);
    }
    // After Restored is queued, so that events from the activation follow it.
    stack_.activateApp();
}

// --- the pointer ---

void WebHost::setPointerShape(const CursorImage* shape, bool hidden)
{
    if (hidden) {
        kalotta_web_cursor(-1, nullptr, 0, 0, 0, 0);
        return;
    }
    if (!shape || !wellFormed(*shape)) {
        kalotta_web_cursor(0, nullptr, 0, 0, 0, 0);
        return;
    }
    const CursorImage zoomed = zoomedCursor(*shape, zoom_);
    // Compared by content after zooming, so one shape at two zooms makes two entries.
    auto same = [&zoomed](const Cursor& k) {
        return k.image.width == zoomed.width && k.image.height == zoomed.height && k.image.hotSpot == zoomed.hotSpot &&
               k.image.rgba == zoomed.rgba;
    };
    auto it = std::find_if(cursors_.begin(), cursors_.end(), same);
    if (it == cursors_.end()) {
        // Ids start at 1, clear of the -1 for hidden and the 0 for no usable shape. Entries are
        // not removed here, so an id keeps meaning the same picture.
        cursors_.push_back(Cursor{zoomed, int(cursors_.size()) + 1});
        it = cursors_.end() - 1;
    }
    kalotta_web_cursor(it->id, it->image.rgba.data(), it->image.width, it->image.height, it->image.hotSpot.x,
                       it->image.hotSpot.y);
}

} // namespace platform
