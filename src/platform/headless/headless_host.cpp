// The headless backend: scripted input becomes window events when it falls due, effects are
// recorded, and waiting moves the virtual clock instead of blocking.
#include "platform/headless/headless_host.h"

#include <algorithm>
#include <cstring>

#include "platform/application.h"
#include "platform/os/files.h"

namespace platform {

// Plays the part of a desktop without one. Script calls put actions into actions_ in order of
// time; pollEvent performs those that are due, through stack_ or as plain events, and hands out
// what then stands in ready_. waitEvent only moves now_ ahead, so a caller must poll again after
// it to see anything happen. The window, pointer, sound and document calls leave records for a
// test to read, and a window's record outlives the window. runFor and runUntil drive an
// Application over this clock. Ticks are 32-bit and wrap, so they are compared by signed
// difference.
const Bitmap HeadlessHost::emptyBitmap_;

namespace {

// Joins four bytes, lowest first, so neither the alignment of p nor the machine's byte order
// matters. The caller makes sure that four bytes are there.
std::uint32_t rd32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

// Playing time of a RIFF WAVE file in ms, rounded up; 0 when it is not one.
std::uint32_t waveDuration(std::span<const std::uint8_t> w)
{
    // The 12 bytes are the RIFF tag, a length and the WAVE tag; the length is not looked at, the
    // chunks below are bounded by the span itself.
    if (w.size() < 12 || std::memcmp(w.data(), "RIFF", 4) != 0 || std::memcmp(w.data() + 8, "WAVE", 4) != 0) return 0;
    std::uint32_t byteRate = 0;
    std::uint64_t dataSize = 0;
    bool haveData = false;
    std::size_t pos = 12;
    while (pos + 8 <= w.size()) {
        const std::uint32_t size = rd32(w.data() + pos + 4);
        const std::uint8_t* body = w.data() + pos + 8;
        // The byte rate lies 8 bytes into the body. The test for 16 bytes present keeps the read
        // inside a file cut off in this chunk.
        if (std::memcmp(w.data() + pos, "fmt ", 4) == 0 && size >= 16 && pos + 8 + 16 <= w.size())
            byteRate = rd32(body + 8);
        else if (std::memcmp(w.data() + pos, "data", 4) == 0) {
            // A data chunk may claim more than the file holds; only the bytes present count as
            // playing time.
            dataSize = std::min<std::uint64_t>(size, w.size() - (pos + 8));
            haveData = true;
        }
        // Chunks are padded to an even length that their size leaves out: a size of 5 advances by
        // 8 + 5 + 1 = 14.
        pos += 8 + std::size_t(size) + (size & 1);
    }
    // Besides refusing a file without its data or format, this keeps the division below from
    // dividing by zero.
    if (!haveData || byteRate == 0) return 0;
    // Adding byteRate - 1 rounds up: 100 bytes at 22050 a second give (100000 + 22049) / 22050 = 5
    // ms. The product is taken in 64 bits, as it can exceed 32.
    return std::uint32_t((dataSize * 1000 + byteRate - 1) / byteRate);
}

} // namespace

HeadlessHost::HeadlessHost(Size screen, std::uint32_t startTick) : screen_(screen), now_(startTick) {}

// --- scripted input ---

void HeadlessHost::queue(Action a, std::optional<std::uint32_t> at)
{
    // Replaces the 0 the callers fill in; without a time the action is due now. The signed
    // difference below keeps the order across the wrap of the clock: tick 5 counts as 21 after
    // 0xFFFFFFF0.
    a.at = at.value_or(now_);
    // Keep the queue ordered by time, later entries of the same time after earlier ones.
    auto it =
        std::find_if(actions_.begin(), actions_.end(), [&](const Action& b) { return std::int32_t(b.at - a.at) > 0; });
    actions_.insert(it, std::move(a));
}

void HeadlessHost::movePointer(Point screen, std::optional<std::uint32_t> at)
{
    queue({.act = Act::Move, .at = 0, .point = screen}, at);
}
void HeadlessHost::press(MouseButton b, std::optional<std::uint32_t> at)
{
    queue({.act = Act::Press, .at = 0, .point = {}, .button = b}, at);
}
void HeadlessHost::release(MouseButton b, std::optional<std::uint32_t> at)
{
    queue({.act = Act::Release, .at = 0, .point = {}, .button = b}, at);
}
// The three actions share one time and rely on queue keeping equal times in the order of the
// calls.
void HeadlessHost::click(Point screen, MouseButton b, std::optional<std::uint32_t> at)
{
    movePointer(screen, at);
    press(b, at);
    release(b, at);
}
void HeadlessHost::keyDown(int key, ShiftState shift, std::optional<std::uint32_t> at)
{
    queue({.act = Act::KeyDown, .at = 0, .point = {}, .key = key, .shift = shift}, at);
}
void HeadlessHost::keyUp(int key, ShiftState shift, std::optional<std::uint32_t> at)
{
    queue({.act = Act::KeyUp, .at = 0, .point = {}, .key = key, .shift = shift}, at);
}
void HeadlessHost::appDeactivate(std::optional<std::uint32_t> at) { queue({.act = Act::Deactivate, .at = 0}, at); }
void HeadlessHost::appActivate(std::optional<std::uint32_t> at) { queue({.act = Act::Activate, .at = 0}, at); }
void HeadlessHost::minimize(std::optional<std::uint32_t> at) { queue({.act = Act::Minimize, .at = 0}, at); }
void HeadlessHost::restore(std::optional<std::uint32_t> at) { queue({.act = Act::Restore, .at = 0}, at); }
void HeadlessHost::raiseRequest(std::string caption, std::optional<std::uint32_t> at)
{
    queue({.act = Act::Raise, .at = 0, .point = {}, .text = std::move(caption)}, at);
}
void HeadlessHost::documentFails(std::string path, std::optional<std::uint32_t> at)
{
    queue({.act = Act::DocumentFailed, .at = 0, .point = {}, .text = std::move(path)}, at);
}
void HeadlessHost::closeRequest(std::uint32_t window, std::optional<std::uint32_t> at)
{
    queue({.act = Act::Close, .at = 0, .point = {}, .window = window}, at);
}
void HeadlessHost::quit(std::optional<std::uint32_t> at) { queue({.act = Act::Quit, .at = 0}, at); }

// Null for an unknown id and for a destroyed window alike, so that the window calls below quietly
// do nothing for either.
HeadlessHost::WindowRecord* HeadlessHost::rec(std::uint32_t id)
{
    auto it = windows_.find(id);
    return it == windows_.end() || it->second.destroyed ? nullptr : &it->second;
}

const HeadlessHost::WindowRecord* HeadlessHost::rec(std::uint32_t id) const
{
    auto it = windows_.find(id);
    return it == windows_.end() || it->second.destroyed ? nullptr : &it->second;
}

// Also answers for a destroyed window; an id that was never given out throws.
Rect HeadlessHost::bounds(std::uint32_t id) const { return windows_.at(id).bounds; }

// Judged by the picture last presented, so nothing is see-through while the window has none.
bool HeadlessHost::seeThrough(std::uint32_t id, Point c) const
{
    const WindowRecord& w = windows_.at(id);
    return w.shapeKey && !w.image.empty() && c.x < w.image.width() && c.y < w.image.height() &&
           w.image.pixel(c.x, c.y) == *w.shapeKey;
}

// Changes the recorded place only; unlike setWindowBounds it does not call stack_.repoint.
void HeadlessHost::moveBy(std::uint32_t id, int dx, int dy)
{
    if (WindowRecord* w = rec(id)) w->bounds = w->bounds.offset(dx, dy);
}

void HeadlessHost::perform(const Action& a)
{
    using T = HostEvent::Type;
    switch (a.act) {
    case Act::Move: stack_.pointerMoved(a.point); break;
    case Act::Press: stack_.press(a.button); break;
    case Act::Release: stack_.release(a.button); break;
    case Act::KeyDown: stack_.key(true, a.key, a.shift); break;
    case Act::KeyUp: stack_.key(false, a.key, a.shift); break;
    case Act::Deactivate: stack_.deactivateApp(); break;
    case Act::Activate: stack_.activateApp(); break;
    case Act::Minimize: minimizeApp(); break;
    case Act::Restore:
        // The event is sent only when the application was minimized, but the activation after it
        // happens in either case.
        if (minimized_) {
            minimized_ = false;
            emit({.type = T::Restored});
        }
        stack_.activateApp();
        break;
    case Act::Raise: emit({.type = T::RaiseRequest, .text = a.text}); break;
    case Act::DocumentFailed: emit({.type = T::DocumentFailed, .text = a.text}); break;
    case Act::Close: emit({.type = T::CloseRequest, .window = a.window}); break;
    case Act::Quit: emit({.type = T::Quit}); break;
    }
}

bool HeadlessHost::pollEvent(HostEvent& out)
{
    // One action at a time, so that each sees the windows as the events before it left them.
    while (ready_.empty() && !actions_.empty() && due(actions_.front().at)) {
        // A copy, because pop_front destroys the element a reference would point to.
        const Action a = actions_.front();
        actions_.pop_front();
        perform(a);
    }
    if (ready_.empty()) return false;
    out = std::move(ready_.front());
    ready_.pop_front();
    return true;
}

void HeadlessHost::waitEvent(std::optional<std::uint32_t> deadline)
{
    // Returns without moving the clock while an event is ready or an action is due: pollEvent has
    // work to do first.
    if (!ready_.empty()) return;
    if (!actions_.empty() && due(actions_.front().at)) return;
    std::optional<std::uint32_t> until = deadline;
    if (!actions_.empty()) {
        const std::uint32_t next = actions_.front().at;
        // The earlier of deadline and next action wins: at tick 100 with deadline 250 and an
        // action at 180 the clock goes to 180.
        if (!until || std::int32_t(next - *until) < 0) until = next;
    }
    // With nothing to move the clock to, the wait could never end, so it fails loudly instead of
    // hanging.
    if (!until)
        throw HeadlessStalled("HeadlessHost: waiting for an event with no timer running, no deadline "
                              "and no scripted input left");
    // The clock never runs backwards here; a deadline already past leaves it as it is.
    if (std::int32_t(*until - now_) > 0) now_ = *until;
}

// --- windows ---

std::uint32_t HeadlessHost::createWindow(const WindowSpec& spec)
{
    const std::uint32_t id = nextId_++;
    WindowRecord& w = windows_[id];
    w.id = id;
    w.caption = spec.caption;
    w.bounds = spec.bounds;
    w.alwaysOnTop = spec.alwaysOnTop;
    return id;
}

void HeadlessHost::destroyWindow(std::uint32_t id)
{
    WindowRecord* w = rec(id);
    if (!w) return;
    // Hiding must come before the destroyed mark, since showWindow finds no record after it and
    // neither the log nor stack_ would learn of the hiding.
    if (w->visible) showWindow(id, false);
    // The record stays in windows_, so window and presented can still be asked about it.
    w->destroyed = true;
    stack_.forget(id);
    // Events for a gone window are not delivered.
    std::erase_if(ready_, [id](const HostEvent& e) { return e.window == id; });
}

void HeadlessHost::setWindowBounds(std::uint32_t id, const Rect& b)
{
    WindowRecord* w = rec(id);
    if (!w || w->bounds == b) return;
    w->bounds = b;
    if (w->visible) stack_.repoint();
}

Rect HeadlessHost::windowBounds(std::uint32_t id)
{
    const WindowRecord* w = rec(id);
    return w ? w->bounds : Rect{};
}

void HeadlessHost::setWindowCaption(std::uint32_t id, const std::string& caption)
{
    if (WindowRecord* w = rec(id)) w->caption = caption;
}

void HeadlessHost::showWindow(std::uint32_t id, bool visible)
{
    WindowRecord* w = rec(id);
    // Asking for the state the window already has adds no entry to the log.
    if (!w || w->visible == visible) return;
    w->visible = visible;
    showLog_.push_back({id, visible, w->bounds, w->caption, now_});
    if (visible)
        stack_.shown(id, !minimized_);
    else
        stack_.hidden(id);
}

void HeadlessHost::raiseWindow(std::uint32_t id)
{
    WindowRecord* w = rec(id);
    if (!w || !w->visible) return;
    stack_.raised(id);
}

void HeadlessHost::setWindowShapeKey(std::uint32_t id, std::optional<Color> key)
{
    if (WindowRecord* w = rec(id)) w->shapeKey = key;
}

void HeadlessHost::startWindowMove(std::uint32_t id) { stack_.startMove(id); }

void HeadlessHost::present(std::uint32_t id, const Bitmap& image, std::span<const Rect> dirty)
{
    WindowRecord* w = rec(id);
    if (!w) return;
    ++w->presents;
    w->lastDirty.assign(dirty.begin(), dirty.end());
    // With another size, or no rectangles named, the whole picture is taken over and the check for
    // loose rectangles is skipped.
    if (w->image.size() != image.size() || dirty.empty()) {
        w->image = image;
        return;
    }
    // Only the changed rectangles are copied, as a real screen would be updated.
    const Rect whole{0, 0, image.width(), image.height()};
    for (const Rect& d : dirty) {
        const Rect r = d.intersect(whole);
        if (r.empty()) continue;
        Rect changed;
        const Bitmap& shown = w->image;
        for (int y = r.top; y < r.bottom; ++y) {
            const std::uint8_t* a = shown.scanLine(y);
            const std::uint8_t* b = image.scanLine(y);
            // Three bytes a pixel. Passing this test proves a difference in the row, which is what
            // ends the two searches below.
            if (std::memcmp(a + r.left * 3, b + r.left * 3, std::size_t(r.width()) * 3) == 0) continue;
            // The row differs somewhere: its first and last differing pixels bound what changed.
            int l = r.left, rt = r.right;
            while (std::memcmp(a + l * 3, b + l * 3, 3) == 0) ++l;
            while (std::memcmp(a + (rt - 1) * 3, b + (rt - 1) * 3, 3) == 0) --rt;
            changed = changed.unite({l, y, rt, y + 1});
        }
        // Loose means that the box around the changes covers less than half of the rectangle. In
        // one of 10 by 10, a box of 7 by 7 counts (98 < 100), one of 5 by 10 does not (100 < 100
        // fails). A rectangle without any change counts too.
        if (std::int64_t(changed.width()) * changed.height() * 2 < std::int64_t(r.width()) * r.height()) {
            ++w->looseRects;
            if (w->looseExamples.size() < 8) w->looseExamples.push_back(r);
        }
        // Copied only after the comparison, which needs the old pixels. Where dirty rectangles
        // overlap, the later one finds the shared part already up to date.
        for (int y = r.top; y < r.bottom; ++y)
            std::memcpy(w->image.scanLine(y) + r.left * 3, image.scanLine(y) + r.left * 3, std::size_t(r.width()) * 3);
    }
}

void HeadlessHost::minimizeApp()
{
    // Deactivation comes before the Minimized event, and is asked for even when the application is
    // already minimized.
    stack_.deactivateApp();
    if (!minimized_) {
        minimized_ = true;
        emit({.type = HostEvent::Type::Minimized});
    }
}

// Performed at once, past the queue, so actions already waiting do not delay it.
void HeadlessHost::restoreApp() { perform({.act = Act::Restore, .at = now_}); }

// Unlike rec, this also finds destroyed windows.
const HeadlessHost::WindowRecord* HeadlessHost::window(std::uint32_t id) const
{
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : &it->second;
}

const HeadlessHost::WindowRecord* HeadlessHost::windowByCaption(const std::string& caption) const
{
    const WindowRecord* found = nullptr;
    // Destroyed windows are passed over; if several live ones share the caption, the last in the
    // order of windows_ is returned.
    for (const auto& [id, w] : windows_)
        if (!w.destroyed && w.caption == caption) found = &w;
    return found;
}

std::vector<std::uint32_t> HeadlessHost::windowIds() const
{
    std::vector<std::uint32_t> ids;
    for (const auto& [id, w] : windows_) ids.push_back(id);
    return ids;
}

const Bitmap& HeadlessHost::presented(std::uint32_t id) const
{
    const WindowRecord* w = window(id);
    return w ? w->image : emptyBitmap_;
}

// --- pointer, sound, documents ---

void HeadlessHost::setPointerShape(const CursorImage* shape, bool hidden)
{
    currentShape_ = shape;
    pointerHidden_ = hidden;
    // Each call is logged, even one that changes nothing.
    pointerShapes_.push_back({shape, hidden, now_});
}

void HeadlessHost::playSound(const std::string& name, std::span<const std::uint8_t> wave, bool synchronous)
{
    const std::uint32_t length = waveDuration(wave);
    sounds_.push_back({name, synchronous, now_, length});
    // A new sound replaces the end of the one before. Data that is no wave has length 0 and so
    // ends as it starts.
    soundEnds_ = now_ + length;
    // A synchronous sound takes up its playing time on the clock: 500 ms begun at tick 1000 return
    // at 1500, when playingSound is already empty.
    if (synchronous) now_ += length;
}

void HeadlessHost::stopSound()
{
    // Logged whether or not a sound was playing.
    stops_.push_back(now_);
    soundEnds_.reset();
}

std::string HeadlessHost::playingSound() const
{
    if (!soundEnds_ || sounds_.empty() || std::int32_t(*soundEnds_ - now_) <= 0) return {};
    return sounds_.back().name;
}

std::vector<std::string> HeadlessHost::soundNames() const
{
    std::vector<std::string> names;
    for (const SoundRecord& s : sounds_) names.push_back(s.name);
    return names;
}

bool HeadlessHost::openDocument(const std::string& path)
{
    // Recorded before the answer is known, so refused documents are listed too. A set
    // documentAnswer_ decides instead of the file check.
    documents_.push_back(path);
    if (documentAnswer_) return documentAnswer_(path);
    return isPlainFile(path);
}

// --- pumping helpers ---

void HeadlessHost::runFor(Application& app, std::uint32_t ms)
{
    const std::uint32_t start = now_;
    app.processMessages();
    // Time that passed inside processMessages, such as a synchronous sound, counts towards ms.
    // From tick 1000 with ms 50 the wait is asked for tick 1049; with 50 ms or more already gone
    // there is none.
    if (ms > 0 && now_ - start < ms) app.waitUntilTick(start + ms - 1);
}

bool HeadlessHost::runUntil(Application& app, const std::function<bool()>& done, std::uint32_t limitMs)
{
    const std::uint32_t end = now_ + limitMs;
    for (;;) {
        app.processMessages();
        // Asked before the limit is checked, so a condition met just at the limit still counts,
        // and even a limit of 0 gets one round of messages.
        if (done()) return true;
        if (std::int32_t(now_ - end) >= 0) return false;
        app.idleWait(end);
    }
}

} // namespace platform
