// The event loop: pending input, due timers, pointer refreshes and repaints, pumped
// re-entrantly from any handler; waits block on the backend until something is due.
#include "platform/application.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/form.h"
#include "platform/resources.h"
#include "platform/timer.h"

namespace platform {
namespace {

// Runs the program by pumping: a pass hands the host's pending events to the forms, fires due
// timers, carries out a requested pointer refresh, updates the hover state if no handler is
// running, and repaints. Waits repeat that pass and block in the host until the nearest timer,
// their limit or an event. Since a handler may pump again or remove a form or timer, the pass
// walks snapshots of both lists and looks a form up again before using it after its handler. The
// held buttons, the window under the pointer and the stack of modal forms carry over from one
// event to the next.
Application* theApp = nullptr;

// The signed difference keeps working when the 32-bit tick count wraps: with t = 0xFFFFFFF0 and
// now = 5 it is 21, so the time is reached. It holds for distances under 2^31 ms.
bool reached(std::uint32_t now, std::uint32_t t) { return std::int32_t(now - t) >= 0; }

// Counts running handlers; the destructor takes the count back even when a handler throws, so
// later pumps still recognise the outermost level.
struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
};

template <class F, class... A>
void raise(const F& handler, A&&... args)
{
    if (!handler) return;
    // The copy keeps the callable alive if the handler replaces or clears its own slot, or
    // destroys the object that owns it.
    const F copy = handler;
    copy(std::forward<A>(args)...);
}

std::uint32_t rd16(const std::uint8_t* p) { return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8); }
std::uint32_t rd32(const std::uint8_t* p) { return rd16(p) | (rd16(p + 2) << 16); }

} // namespace

Application& app()
{
    if (!theApp) throw std::logic_error("platform::app(): no Application exists");
    return *theApp;
}

bool hasApp() { return theApp != nullptr; }

Application::Application(Host& host) : host_(host)
{
    if (theApp) throw std::logic_error("platform::Application: there is one already");
    theApp = this;
}

Application::~Application()
{
    if (theApp == this) theApp = nullptr;
}

// --- pumping ---

void Application::processMessages()
{
    // Read before the dispatch raises the depth. A pump called from a handler sees a depth above 0
    // and skips the hover update.
    const bool outermost = handlerDepth_ == 0;
    HostEvent e;
    while (host_.pollEvent(e)) {
        DepthGuard g(handlerDepth_);
        dispatch(e);
    }
    fireDueTimers();
    if (refreshPending_ && !inRefresh_) refreshNow();
    // Hover follows what lies under a resting pointer once the program is idle again.
    if (outermost) idleHover();
    flushForms();
}

bool Application::fireDueTimers()
{
    bool any = false;
    // Handlers may add or remove timers. The snapshot keeps the loop valid, the lookup skips a
    // timer removed meanwhile, and one added by a handler waits for the next pass.
    const std::vector<Timer*> snapshot = timers_;
    for (Timer* t : snapshot) {
        if (std::find(timers_.begin(), timers_.end(), t) == timers_.end()) continue; // gone meanwhile
        if (!t->running() || t->inHandler()) continue;
        // Read anew for each timer, since the handler before may have taken long.
        const std::uint32_t now = host_.tickCount();
        if (!reached(now, t->due())) continue;
        DepthGuard g(handlerDepth_);
        t->fire(now);
        any = true;
    }
    return any;
}

void Application::flushForms()
{
    const std::vector<Form*> snapshot = forms_;
    for (Form* f : snapshot)
        if (std::find(forms_.begin(), forms_.end(), f) != forms_.end()) f->flush();
}

std::optional<std::uint32_t> Application::nextDeadline(std::optional<std::uint32_t> limit) const
{
    std::optional<std::uint32_t> best = limit;
    const std::uint32_t now = host_.tickCount();
    for (const Timer* t : timers_) {
        // A timer inside its handler is not fired again, so counting it would make a nested wait
        // wake at once, over and over, when it is overdue.
        if (!t->running() || t->inHandler()) continue;
        if (!best || std::int32_t(t->due() - *best) < 0) best = t->due();
    }
    if (refreshPending_ && !inRefresh_) best = now;
    return best;
}

void Application::idleWait(std::optional<std::uint32_t> limit) { host_.waitEvent(nextDeadline(limit)); }

// A wait ends early once the main form has closed: the program is ending, and a handler that
// waits (an explosion, the info document's pause) must not hold the exit up.
void Application::waitUntilTick(std::uint32_t tick)
{
    for (;;) {
        processMessages();
        // Strictly past the tick: for tick 1000 it returns at 1001, which is why the wait below is
        // limited to tick + 1.
        if (terminated_ || std::int32_t(host_.tickCount() - tick) > 0) return;
        idleWait(tick + 1);
    }
}

void Application::waitUntil(const std::function<bool()>& done)
{
    for (;;) {
        processMessages();
        if (terminated_ || done()) return;
        idleWait();
    }
}

void Application::run(Form& mainForm)
{
    mainForm_ = &mainForm;
    if (!mainForm.visible()) mainForm.show();
    while (!terminated_ && mainForm.visible()) {
        processMessages();
        // The pump may have closed the main form; blocking now would keep the program alive until
        // another event.
        if (terminated_ || !mainForm.visible()) break;
        idleWait();
    }
    terminated_ = true;
}

void Application::terminate() { terminated_ = true; }

// --- events ---

Point Application::clientOf(const Form& f, Point screen)
{
    const Rect b = host_.windowBounds(f.windowId());
    return {screen.x - b.left, screen.y - b.top};
}

void Application::dispatch(const HostEvent& e)
{
    using T = HostEvent::Type;
    Form* f = e.window ? formOfWindow(e.window) : nullptr;
    const bool pointerOrKey = e.type == T::MouseMove || e.type == T::MouseDown || e.type == T::MouseUp ||
                              e.type == T::KeyDown || e.type == T::KeyUp;
    // While a form is shown modally, the other windows take no input.
    if (pointerOrKey && !modal_.empty() && f != modal_.back()) {
        // A release is still recorded while input is blocked, or a button let go over a blocked
        // window would count as held afterwards.
        if (e.type == T::MouseUp) shift_ = e.shift & ~buttonBit(e.button);
        return;
    }
    const Point p{e.x, e.y};
    switch (e.type) {
    case T::MouseMove:
        if (!f) return;
        if (pointerForm_ && pointerForm_ != f) pointerForm_->dispatchPointerLeftWindow();
        pointerForm_ = f;
        shift_ = e.shift;
        f->dispatchMouseMove(p, e.shift, false);
        // The move handler may have destroyed the form, so the window number is looked up again
        // before f is touched.
        if (formOfWindow(e.window) == f) setHint(f->hintAt(p));
        updatePointerShape();
        break;
    case T::MouseDown:
        if (!f) return;
        // The press that only activates the window is withheld, and its button remembered so that
        // the matching release is withheld too.
        if (e.activating && f->activatingClickOnlyActivates && !swallowed_) {
            swallowed_ = e.button;
            pointerForm_ = f;
            updatePointerShape();
            return;
        }
        pointerForm_ = f;
        shift_ = e.shift | buttonBit(e.button);
        f->dispatchMouseDown(p, e.button, shift_);
        updatePointerShape();
        break;
    case T::MouseUp: {
        // Recorded before the returns below, so a swallowed release or one outside the program's
        // windows also clears its button.
        shift_ = e.shift & ~buttonBit(e.button);
        if (swallowed_ == e.button) {
            swallowed_.reset();
            return;
        }
        if (!f) return;
        f->dispatchMouseUp(p, e.button, shift_);
        if (formOfWindow(e.window) == f) {
            // The window may have been dragged meanwhile.
            const Rect b = host_.windowBounds(f->windowId());
            f->left_ = b.left;
            f->top_ = b.top;
        }
        updatePointerShape();
        break;
    }
    case T::PointerLeft:
        if (!f || pointerForm_ != f) return;
        pointerForm_ = nullptr;
        f->dispatchPointerLeftWindow();
        setHint("");
        updatePointerShape();
        break;
    case T::KeyDown:
        // A key event updates only the modifiers; the button bits stay as the mouse events left
        // them.
        shift_ = (shift_ & (ssLeft | ssRight | ssMiddle)) | (e.shift & (ssShift | ssAlt | ssCtrl));
        if (f) raise(f->onKeyDown, *f, e.key, e.shift);
        break;
    case T::KeyUp:
        shift_ = (shift_ & (ssLeft | ssRight | ssMiddle)) | (e.shift & (ssShift | ssAlt | ssCtrl));
        if (f) raise(f->onKeyUp, *f, e.key, e.shift);
        break;
    case T::AppActivated: raise(onActivate); break;
    case T::AppDeactivated: raise(onDeactivate); break;
    case T::WindowActivated:
        if (!f) return;
        activeForm_ = f;
        raise(f->onActivate, *f);
        break;
    case T::Minimized: break;
    case T::Restored: raise(onRestore); break;
    case T::Expose:
        if (f) f->invalidate();
        break;
    case T::CloseRequest:
        if (f) f->close();
        break;
    case T::RaiseRequest:
        if (Form* target = findForm(e.text)) {
            if (host_.appMinimized()) host_.restoreApp();
            target->bringToFront();
        }
        break;
    case T::DocumentFailed: raise(onDocumentFailed, e.text); break;
    case T::Quit: terminate(); break;
    }
}

// --- pointer ---

void Application::refreshPointer()
{
    if (inRefresh_) return; // asked for by the refreshing move itself: dropped
    refreshPending_ = true;
}

void Application::refreshNow()
{
    refreshPending_ = false;
    Form* f = pointerForm_;
    if (f && f->visible()) {
        inRefresh_ = true;
        try {
            const Point c = clientOf(*f, host_.pointerPos());
            DepthGuard g(handlerDepth_);
            f->dispatchMouseMove(c, shift_, true);
            if (formOfWindow(f->windowId()) == f) setHint(f->hintAt(c));
        } catch (...) {
            // Left set, the flag would make refreshPointer drop every later request.
            inRefresh_ = false;
            throw;
        }
        inRefresh_ = false;
    }
    updatePointerShape();
}

void Application::idleHover()
{
    Form* f = pointerForm_;
    if (!f || !f->visible()) return;
    const Point c = clientOf(*f, host_.pointerPos());
    {
        DepthGuard g(handlerDepth_);
        f->updateHover(c);
    }
    // The hover handlers may have destroyed the form or made another one the pointer's window, so
    // both are checked before f is used again.
    if (formOfWindow(f->windowId()) != f || pointerForm_ != f) return;
    setHint(f->hintAt(c));
    updatePointerShape();
}

void Application::updatePointerShape()
{
    // The screen-wide shape wins; only at cursorDefault is the form under the pointer asked.
    // Numbers 0 and -1 are not looked up as pictures, and an unregistered number passes a null
    // picture to the host.
    int id = screenCursor_;
    if (id == cursorDefault && pointerForm_ && pointerForm_->visible())
        id = pointerForm_->effectiveCursorAt(clientOf(*pointerForm_, host_.pointerPos()));
    const CursorImage* image = id > 0 || id < -1 ? cursorImage(id) : nullptr;
    if (id == shownShape_ && image == shownImage_) return;
    shownShape_ = id;
    shownImage_ = image;
    host_.setPointerShape(image, id == cursorNone);
}

void Application::setZoom(int percent)
{
    if (percent == host_.zoomPercent()) return;
    host_.changeZoom(percent);
    for (Form* f : forms_) f->invalidate();
    shownShape_ = 0x7fffffff; // the shape at its new size
    updatePointerShape();
}

void Application::setScreenCursor(int id)
{
    screenCursor_ = id;
    updatePointerShape();
}

bool Application::registerCursor(int id, std::string_view cursorResourceName)
{
    const Resource* r = findResource(ResourceType::Cursor, cursorResourceName);
    if (!r) return false;
    // decodeCursor builds its own pixel array, so the resource can be released before the result
    // is registered.
    std::optional<CursorImage> img = decodeCursor(resourceBytes(*r));
    releaseResource(*r);
    return img && registerCursor(id, *img);
}

bool Application::registerCursor(int id, const CursorImage& image)
{
    if (id == cursorDefault || id == cursorNone) return false;
    cursors_[id] = image;
    // A stored picture is replaced in place, so its number and address both stay the same; without
    // this reset updatePointerShape would see no change.
    if (id == shownShape_) shownShape_ = 0x7fffffff; // show the new picture
    updatePointerShape();
    return true;
}

const CursorImage* Application::cursorImage(int id) const
{
    auto it = cursors_.find(id);
    return it == cursors_.end() ? nullptr : &it->second;
}

void Application::setHint(const std::string& hint)
{
    if (hint == hint_) return;
    // Stored before the event, so the handler reads the new text, and setting the same text from
    // inside it ends at once.
    hint_ = hint;
    raise(onHint);
}

// --- the rest ---

void Application::minimize() { host_.minimizeApp(); }
void Application::restore() { host_.restoreApp(); }
bool Application::minimized() { return host_.appMinimized(); }

void Application::playSound(std::string_view waveName, bool synchronous)
{
    if (terminated_) return; // the rest of a handler cut short by the end plays nothing
    const Resource* r = findResource(ResourceType::Wave, waveName);
    if (!r) return;
    host_.soundOutput().playSound(std::string(waveName), resourceBytes(*r), synchronous);
    releaseResource(*r); // the backend has taken its own converted copy
}

void Application::stopSound() { host_.soundOutput().stopSound(); }

Form* Application::findForm(const std::string& caption) const
{
    for (Form* f : forms_)
        if (f->visible() && f->caption() == caption) return f;
    return nullptr;
}

void Application::addForm(Form* f) { forms_.push_back(f); }

void Application::removeForm(Form* f)
{
    std::erase(forms_, f);
    std::erase(modal_, f);
    if (pointerForm_ == f) pointerForm_ = nullptr;
    if (activeForm_ == f) activeForm_ = nullptr;
    if (mainForm_ == f) mainForm_ = nullptr;
}

void Application::addTimer(Timer* t) { timers_.push_back(t); }
void Application::removeTimer(Timer* t) { std::erase(timers_, t); }

Form* Application::formOfWindow(std::uint32_t id) const
{
    for (Form* f : forms_)
        if (f->windowId() == id && id != 0) return f;
    return nullptr;
}

void Application::formHidden(Form* f)
{
    if (pointerForm_ == f) {
        pointerForm_ = nullptr;
        setHint("");
        updatePointerShape();
    }
}

void Application::formClosed(Form* f)
{
    // Ending here lets the waits in progress return after their current pump.
    if (f == mainForm_) terminate();
}

void Application::pushModal(Form* f) { modal_.push_back(f); }

void Application::popModal(Form* f)
{
    // Searches from the innermost end: with A, B, A on the stack, popping A leaves A, B. A reverse
    // iterator's base() lies one element further on, so std::next is taken first to hit the
    // element found.
    auto it = std::find(modal_.rbegin(), modal_.rend(), f);
    if (it != modal_.rend()) modal_.erase(std::next(it).base());
}

void Application::controlRemoved(Control*) { updatePointerShape(); }

// --- pointer shapes from CUR files ---

std::optional<CursorImage> decodeCursor(std::span<const std::uint8_t> d)
{
    // 6 bytes of directory header and 16 for the first entry, the only one read; type 2 marks a
    // cursor.
    if (d.size() < 6 + 16 || rd16(&d[0]) != 0 || rd16(&d[2]) != 2 || rd16(&d[4]) < 1) return std::nullopt;
    const std::uint8_t* entry = &d[6];
    const Point hot{int(rd16(entry + 4)), int(rd16(entry + 6))};
    const std::uint32_t size = rd32(entry + 8), offset = rd32(entry + 12);
    // Subtracting the offset instead of adding it to the size avoids 32-bit overflow; 40 bytes are
    // the smallest bitmap header accepted below.
    if (offset >= d.size() || size > d.size() - offset || size < 40) return std::nullopt;
    const std::uint8_t* dib = &d[offset];
    const std::uint32_t headerSize = rd32(dib);
    const int w = std::int32_t(rd32(dib + 4));
    const int h = std::int32_t(rd32(dib + 8)) / 2; // colour rows and mask rows
    const unsigned bits = rd16(dib + 14);
    std::uint32_t colours = rd32(dib + 32);
    if (headerSize < 40 || w <= 0 || h <= 0 || w > 256 || h > 256) return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;
    std::size_t at = headerSize;
    std::vector<std::uint8_t> palette;
    if (bits <= 8) {
        // A 4-bit picture with 10 stored colours takes 40 bytes, padded with zeros to 64, so index
        // 15 still lands inside the palette; the position moves on by the 40 only. A count of 0
        // means all 16.
        if (colours == 0 || colours > (1u << bits)) colours = 1u << bits;
        if (at + colours * 4 > size) return std::nullopt;
        palette.assign(dib + at, dib + at + colours * 4);
        palette.resize(std::size_t(1u << bits) * 4, 0);
        at += colours * 4;
    }
    // Rows are padded to 4 bytes: 33 pixels at 4 bits are 132 bits, so 20 bytes.
    const std::size_t stride = (std::size_t(w) * bits + 31) / 32 * 4;
    const std::size_t maskStride = (std::size_t(w) + 31) / 32 * 4;
    // The mask may be missing and is then left out of account; missing colour rows reject the
    // picture.
    const bool haveMask = at + stride * std::size_t(h) + maskStride * std::size_t(h) <= size;
    if (at + stride * std::size_t(h) > size) return std::nullopt;
    const std::uint8_t* xorRows = dib + at;
    const std::uint8_t* andRows = xorRows + stride * std::size_t(h);

    CursorImage img;
    img.width = w;
    img.height = h;
    img.hotSpot = hot;
    img.rgba.assign(std::size_t(w) * std::size_t(h) * 4, 0);
    bool anyAlpha = false;
    for (int y = 0; y < h && bits == 32; ++y)
        for (int x = 0; x < w; ++x)
            if (xorRows[stride * std::size_t(h - 1 - y) + std::size_t(x) * 4 + 3] != 0) anyAlpha = true;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = xorRows + stride * std::size_t(h - 1 - y); // bottom-up
        const std::uint8_t* mask = andRows + maskStride * std::size_t(h - 1 - y);
        for (int x = 0; x < w; ++x) {
            std::uint8_t b, g, r, a = 255;
            if (bits == 32) {
                b = row[x * 4];
                g = row[x * 4 + 1];
                r = row[x * 4 + 2];
                a = row[x * 4 + 3];
            } else if (bits == 24) {
                b = row[x * 3];
                g = row[x * 3 + 1];
                r = row[x * 3 + 2];
            } else {
                // The leftmost pixel is in the highest bits: at 4 bits the byte 0x5A gives 5 and
                // then 10, at 1 bit 0x80 gives 1 and then seven zeros.
                unsigned index;
                if (bits == 8)
                    index = row[x];
                else if (bits == 4)
                    index = (row[x / 2] >> (x % 2 ? 0 : 4)) & 15;
                else
                    index = (row[x / 8] >> (7 - x % 8)) & 1;
                b = palette[index * 4];
                g = palette[index * 4 + 1];
                r = palette[index * 4 + 2];
            }
            // Without an alpha channel the AND mask says what is see-through.
            if (!(bits == 32 && anyAlpha) && haveMask && ((mask[x / 8] >> (7 - x % 8)) & 1)) a = 0;
            std::uint8_t* o = &img.rgba[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
            o[0] = r;
            o[1] = g;
            o[2] = b;
            o[3] = a;
        }
    }
    return img;
}

} // namespace platform
