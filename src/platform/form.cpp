// Top-level windows: their back buffer with damage tracking, so a flush recomposes only what
// changed, and the routing of the pointer to their controls (capture, enter and leave).
#include "platform/form.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/application.h"
#include "platform/os/memory.h"

namespace platform {

struct Form::Impl {
    Bitmap back;
    std::vector<Rect> damage;
    bool repaintAll = true; // the window needs its whole picture, changed or not
    struct Painted {
        Rect rect; // where it was painted last (form coordinates, clipped by its panels)
        bool shown = false;
    };
    std::unordered_map<const Control*, Painted> painted;
    Canvas* paintCanvas = nullptr;
    std::unique_ptr<Canvas> outsidePaint;
    Control* capture = nullptr;
    Control* hover = nullptr;
    Control* pressed = nullptr;  // a left press that may become a click
    bool backgroundHeld = false; // a press on the background holds the pointer like a capture
    ShiftState buttons = 0;
    bool destroyed = false;
    std::vector<Control*> removedDuringDispatch;
};

namespace {

template <class F, class... A>
void raise(const F& handler, A&&... args)
{
    if (!handler) return;
    const F copy = handler;
    copy(std::forward<A>(args)...);
}

// Every control of a container with its place in the form (clipped by its panels).
template <class Fn>
void walk(const Container& c, Point origin, const Rect& clip, bool shown, Fn&& fn)
{
    for (Control* k : c.controls()) {
        const Rect b = k->boundsRect().offset(origin.x, origin.y);
        const Rect r = b.intersect(clip);
        const bool s = shown && k->visible();
        fn(k, r, s);
        if (k->isPanel()) walk(static_cast<const Panel&>(*k), {b.left, b.top}, r, s, fn);
    }
}

// Fewer, larger rectangles: overlapping or touching ones are merged; many become one.
void coalesce(std::vector<Rect>& rs)
{
    std::erase_if(rs, [](const Rect& r) { return r.empty(); });
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < rs.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < rs.size(); ++j) {
                const Rect& a = rs[i];
                const Rect& b = rs[j];
                if (a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom) {
                    rs[i] = a.unite(b);
                    rs.erase(rs.begin() + std::ptrdiff_t(j));
                    merged = true;
                    break;
                }
            }
    }
    if (rs.size() > 24) {
        Rect all = rs.front();
        for (const Rect& r : rs) all = all.unite(r);
        rs.assign(1, all);
    }
}

// Where `now` differs from `before` (the old pixels of `area`, row after row) inside `area`:
// found per tile, joined along each row of tiles and then downwards where they overlap, and
// trimmed to the changed pixels. So a change in one cell of a wide picture presents that cell,
// and a control that moved and came back presents nothing.
void changedParts(const Bitmap& now, const Rect& area, const std::vector<std::uint8_t>& before, std::vector<Rect>& out)
{
    constexpr int tile = 32;
    const int w = area.width();
    const int tilesX = (w + tile - 1) / tile;
    const int tilesY = (area.height() + tile - 1) / tile;
    std::vector<Rect> boxes(std::size_t(tilesX) * std::size_t(tilesY)); // changed pixels per tile
    const std::size_t rowBytes = std::size_t(w) * 3;
    for (int y = area.top; y < area.bottom; ++y) {
        const std::uint8_t* a = before.data() + std::size_t(y - area.top) * rowBytes;
        const std::uint8_t* b = now.scanLine(y) + std::size_t(area.left) * 3;
        if (std::memcmp(a, b, rowBytes) == 0) continue;
        for (int t = 0; t < tilesX; ++t) {
            const int x0 = t * tile, x1 = std::min(w, x0 + tile);
            if (std::memcmp(a + x0 * 3, b + x0 * 3, std::size_t(x1 - x0) * 3) == 0) continue;
            int l = x0, r = x1;
            while (std::memcmp(a + l * 3, b + l * 3, 3) == 0) ++l;
            while (std::memcmp(a + (r - 1) * 3, b + (r - 1) * 3, 3) == 0) --r;
            Rect& box = boxes[std::size_t((y - area.top) / tile) * std::size_t(tilesX) + std::size_t(t)];
            box = box.unite({l, y - area.top, r, y - area.top + 1});
        }
    }
    std::vector<Rect> open; // runs of the previous tile row, still growing downwards
    std::vector<Rect> done;
    for (int ty = 0; ty < tilesY; ++ty) {
        std::vector<Rect> runs;
        for (int t = 0; t < tilesX; ++t) {
            const Rect& box = boxes[std::size_t(ty) * std::size_t(tilesX) + std::size_t(t)];
            if (box.empty()) continue;
            const bool joins =
                !runs.empty() && t > 0 && !boxes[std::size_t(ty) * std::size_t(tilesX) + std::size_t(t - 1)].empty();
            if (joins)
                runs.back() = runs.back().unite(box);
            else
                runs.push_back(box);
        }
        std::vector<Rect> next;
        for (Rect run : runs) {
            for (auto it = open.begin(); it != open.end();) {
                if (it->left < run.right && run.left < it->right) {
                    run = run.unite(*it);
                    it = open.erase(it);
                } else {
                    ++it;
                }
            }
            next.push_back(run);
        }
        done.insert(done.end(), open.begin(), open.end());
        open = std::move(next);
    }
    done.insert(done.end(), open.begin(), open.end());
    for (const Rect& r : done) out.push_back(r.offset(area.left, area.top));
}

} // namespace

Form::Form() : impl_(std::make_unique<Impl>()) { app().addForm(this); }

Form::~Form()
{
    destroy();
    if (windowId_ != 0 && hasApp()) app().host().destroyWindow(windowId_);
    if (hasApp()) app().removeForm(this);
}

void Form::destroy()
{
    if (impl_->destroyed) return;
    impl_->destroyed = true;
    raise(onDestroy, *this);
}

void Form::setLeft(int v)
{
    left_ = v;
    if (windowId_) app().host().setWindowBounds(windowId_, Rect::ofSize(left_, top_, clientWidth_, clientHeight_));
}
void Form::setTop(int v)
{
    top_ = v;
    if (windowId_) app().host().setWindowBounds(windowId_, Rect::ofSize(left_, top_, clientWidth_, clientHeight_));
}
void Form::setClientWidth(int v)
{
    if (v == clientWidth_) return;
    clientWidth_ = std::max(0, v);
    if (windowId_) app().host().setWindowBounds(windowId_, Rect::ofSize(left_, top_, clientWidth_, clientHeight_));
    invalidate();
}
void Form::setClientHeight(int v)
{
    if (v == clientHeight_) return;
    clientHeight_ = std::max(0, v);
    if (windowId_) app().host().setWindowBounds(windowId_, Rect::ofSize(left_, top_, clientWidth_, clientHeight_));
    invalidate();
}

void Form::setCaption(std::string utf8)
{
    caption_ = std::move(utf8);
    if (windowId_) app().host().setWindowCaption(windowId_, caption_);
}

void Form::setColor(Color c)
{
    if (c == color_) return;
    color_ = c;
    invalidate();
}

void Form::setCursor(int shape)
{
    cursor_ = shape;
    app().updatePointerShape();
}

void Form::setAlwaysOnTop(bool on) { alwaysOnTop_ = on; }

void Form::show()
{
    // What a handler cut short by the program's end still asks for is not shown any more.
    if (hasApp() && app().terminated()) return;
    if (visible_) {
        bringToFront();
        return;
    }
    raise(onShow, *this);
    Host& h = app().host();
    if (windowId_ == 0)
        windowId_ = h.createWindow({caption_, Rect::ofSize(left_, top_, clientWidth_, clientHeight_), alwaysOnTop_});
    else
        h.setWindowBounds(windowId_, Rect::ofSize(left_, top_, clientWidth_, clientHeight_));
    if (shapeKey_) h.setWindowShapeKey(windowId_, shapeKey_);
    if (moveArea_) h.setWindowMoveArea(windowId_, moveArea_);
    visible_ = true;
    invalidate();
    flush(); // the window shows its picture from the start
    h.showWindow(windowId_, true);
}

void Form::hide()
{
    if (!visible_) return;
    visible_ = false;
    if (windowId_) app().host().showWindow(windowId_, false);
    // A hidden window needs no picture of its own; showing it again composes a new one. Its
    // controls may let go of pictures they can make again.
    impl_->back = Bitmap();
    walk(*this, {0, 0}, {0, 0, clientWidth_, clientHeight_}, true,
         [](Control* k, const Rect&, bool) { k->formHidden(); });
    impl_->capture = nullptr;
    impl_->pressed = nullptr;
    impl_->backgroundHeld = false;
    impl_->buttons = 0;
    if (Control* h = impl_->hover) {
        impl_->hover = nullptr;
        h->mouseLeave();
    }
    app().formHidden(this);
    returnFreedMemory(); // what the window and its pictures held
}

int Form::showModal()
{
    show();
    Application& a = app();
    a.pushModal(this);
    try {
        while (visible_ && !a.terminated()) {
            a.processMessages();
            if (!visible_ || a.terminated()) break;
            a.idleWait();
        }
    } catch (...) {
        a.popModal(this);
        throw;
    }
    a.popModal(this);
    return 1;
}

void Form::close()
{
    raise(onClose, *this);
    hide();
    app().formClosed(this);
}

void Form::bringToFront()
{
    if (windowId_ && visible_) app().host().raiseWindow(windowId_);
}

void Form::setFocus() { bringToFront(); }

bool Form::isActive() const { return hasApp() && app().activeForm() == this; }

void Form::startMoveByPointer()
{
    if (windowId_) app().host().startWindowMove(windowId_);
}

void Form::setMoveArea(std::function<bool(Point client)> area)
{
    moveArea_ = std::move(area);
    if (windowId_) app().host().setWindowMoveArea(windowId_, moveArea_);
}

void Form::setShapeKey(std::optional<Color> key)
{
    shapeKey_ = key;
    if (windowId_) app().host().setWindowShapeKey(windowId_, key);
    invalidate();
}

// --- painting ---

void Form::invalidate()
{
    impl_->damage.push_back({0, 0, clientWidth_, clientHeight_});
    impl_->repaintAll = true;
}

void Form::invalidate(const Rect& r)
{
    const Rect c = r.intersect({0, 0, clientWidth_, clientHeight_});
    if (!c.empty()) impl_->damage.push_back(c);
}

Canvas& Form::canvas()
{
    if (impl_->paintCanvas) return *impl_->paintCanvas;
    // Outside onPaint: the back buffer, which the next flush may paint over.
    if (!impl_->outsidePaint) impl_->outsidePaint = std::make_unique<Canvas>(impl_->back);
    return *impl_->outsidePaint;
}

void Form::compose(Bitmap& into, const Rect& area, Point at)
{
    // The window's point `at` lies at (0, 0) of `into`.
    const Point origin{-at.x, -at.y};
    const Rect clip = area.offset(origin.x, origin.y);
    Canvas c(into, origin, clip);
    c.brushStyle = BrushStyle::Solid;
    c.brushColor = color_;
    c.fillRect({0, 0, clientWidth_, clientHeight_});
    if (onPaint) {
        Canvas* before = impl_->paintCanvas;
        impl_->paintCanvas = &c;
        try {
            raise(onPaint, *this);
        } catch (...) {
            impl_->paintCanvas = before;
            throw;
        }
        impl_->paintCanvas = before;
        c.brushStyle = BrushStyle::Solid;
    }
    Canvas children(into, origin, clip);
    paintChildren(children);
}

Bitmap Form::windowImage() { return windowImage({0, 0, clientWidth_, clientHeight_}); }

Bitmap Form::windowImage(const Rect& area)
{
    Bitmap img(area.width(), area.height(), color_);
    compose(img, area, {area.left, area.top});
    return img;
}

void Form::flush()
{
    raise(onBeforeFlush, *this);
    Impl& m = *impl_;
    if (visible_ && (m.back.width() != clientWidth_ || m.back.height() != clientHeight_)) {
        m.back.setSize(clientWidth_, clientHeight_);
        invalidate();
    }
    // What moved, appeared, vanished or changed its look since the last flush.
    const Rect whole{0, 0, clientWidth_, clientHeight_};
    std::vector<Control*> seen;
    walk(*this, {0, 0}, whole, true, [&](Control* k, const Rect& r, bool shown) {
        seen.push_back(k);
        auto it = m.painted.find(k);
        const bool was = it != m.painted.end();
        const Impl::Painted before = was ? it->second : Impl::Painted{};
        if (!was || before.shown != shown || (shown && !(before.rect == r))) {
            if (before.shown) m.damage.push_back(before.rect);
            if (shown) m.damage.push_back(r);
        } else if (shown && k->contentChanged()) {
            m.damage.push_back(r);
        }
        m.painted[k] = {r, shown};
    });
    if (!visible_) {
        m.damage.clear(); // showing repaints everything anyway
        return;
    }
    coalesce(m.damage);
    if (m.damage.empty()) return;
    const std::vector<Rect> dirty = std::move(m.damage);
    m.damage.clear();
    const bool repaintAll = m.repaintAll;
    m.repaintAll = false;
    std::vector<Rect> changed;
    std::vector<std::uint8_t> before;
    for (const Rect& r : dirty) {
        if (repaintAll) {
            compose(m.back, r);
            continue;
        }
        // Recomposed areas often look as they did (a button pressed and let go, a picture
        // redrawn with one cell changed): only what really changed goes to the screen.
        const std::size_t rowBytes = std::size_t(r.width()) * 3;
        before.resize(rowBytes * std::size_t(r.height()));
        const Bitmap& old = m.back;
        for (int y = r.top; y < r.bottom; ++y)
            std::memcpy(before.data() + std::size_t(y - r.top) * rowBytes, old.scanLine(y) + std::size_t(r.left) * 3,
                        rowBytes);
        compose(m.back, r);
        changedParts(m.back, r, before, changed);
    }
    for (Control* k : seen) k->markPainted();
    if (repaintAll) changed = dirty;
    if (changed.empty()) return;
    if (windowId_) app().host().present(windowId_, m.back, changed);
}

// --- pointer routing ---

Control* Form::controlAt(Point p, bool enabledOnly) const
{
    struct Finder {
        bool enabledOnly;
        Control* in(const Container& c, Point p) const
        {
            const auto& list = c.controls();
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                Control* k = *it;
                if (!k->isPanel() || !k->visible() || !k->boundsRect().contains(p)) continue;
                if (enabledOnly && !k->enabled()) continue;
                if (Control* inner = in(static_cast<const Panel&>(*k), {p.x - k->left(), p.y - k->top()})) return inner;
                return k;
            }
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                Control* k = *it;
                if (k->isPanel() || !k->visible() || !k->boundsRect().contains(p)) continue;
                if (enabledOnly && !k->enabled()) continue;
                return k;
            }
            return nullptr;
        }
    };
    return Finder{enabledOnly}.in(*this, p);
}

void Form::updateHover(Point p)
{
    Impl& m = *impl_;
    Control* now = controlAt(p, true);
    if (now == m.hover) return;
    Control* old = m.hover;
    m.hover = now;
    // While a control holds the pointer, only it hears of leaving and entering; while the
    // background holds it, none does.
    const bool held = m.capture || m.backgroundHeld;
    if (old && (!held || old == m.capture)) old->mouseLeave();
    if (now && m.hover == now && (!held || now == m.capture)) now->mouseEnter();
}

void Form::dispatchMouseMove(Point p, ShiftState s, bool /*synthetic*/)
{
    updateHover(p);
    const Impl& m = *impl_;
    Control* target = m.capture ? m.capture : m.backgroundHeld ? nullptr : controlAt(p, true);
    if (target) {
        const Point o = target->originInForm();
        target->mouseMove(s, p.x - o.x, p.y - o.y);
    } else {
        raise(onMouseMove, *this, s, p.x, p.y);
    }
}

void Form::dispatchMouseDown(Point p, MouseButton b, ShiftState s)
{
    Impl& m = *impl_;
    updateHover(p);
    Control* target = m.capture ? m.capture : m.backgroundHeld ? nullptr : controlAt(p, true);
    m.buttons |= buttonBit(b);
    if (!target) {
        m.backgroundHeld = true;
        raise(onMouseDown, *this, b, s, p.x, p.y);
        return;
    }
    m.capture = target;
    if (b == MouseButton::Left) m.pressed = target;
    const Point o = target->originInForm();
    target->mouseDown(b, s, p.x - o.x, p.y - o.y);
}

void Form::dispatchMouseUp(Point p, MouseButton b, ShiftState s)
{
    Impl& m = *impl_;
    Control* target = m.capture ? m.capture : m.backgroundHeld ? nullptr : controlAt(p, true);
    m.buttons &= ~buttonBit(b);
    if (m.buttons == 0) {
        m.capture = nullptr;
        m.backgroundHeld = false;
    }
    if (!target) {
        raise(onMouseUp, *this, b, s, p.x, p.y);
        return;
    }
    const Point o = target->originInForm();
    const Point local{p.x - o.x, p.y - o.y};
    bool clicks = false;
    if (b == MouseButton::Left) {
        clicks = m.pressed == target && Rect{0, 0, target->width(), target->height()}.contains(local);
        m.pressed = nullptr;
    }
    m.removedDuringDispatch.clear();
    if (clicks) target->click();
    if (std::find(m.removedDuringDispatch.begin(), m.removedDuringDispatch.end(), target) !=
        m.removedDuringDispatch.end())
        return; // the click handler destroyed it
    target->mouseUp(b, s, local.x, local.y);
}

void Form::dispatchPointerLeftWindow()
{
    Impl& m = *impl_;
    if (Control* h = m.hover) {
        m.hover = nullptr;
        if (!m.capture || h == m.capture) h->mouseLeave();
    }
}

int Form::effectiveCursorAt(Point p) const
{
    const Control* c = controlAt(p, true);
    while (c) {
        if (c->cursor() != cursorDefault) return c->cursor();
        c = dynamic_cast<const Panel*>(&c->parent());
    }
    return cursor_;
}

std::string Form::hintAt(Point p) const
{
    const Control* c = controlAt(p, false);
    while (c) {
        if (!c->hint().empty()) return c->hint();
        c = dynamic_cast<const Panel*>(&c->parent());
    }
    return {};
}

void Form::noteControlRemoved(Control* c)
{
    Impl& m = *impl_;
    if (m.capture == c) m.capture = nullptr;
    if (m.hover == c) m.hover = nullptr;
    if (m.pressed == c) m.pressed = nullptr;
    m.removedDuringDispatch.push_back(c);
    auto it = m.painted.find(c);
    if (it != m.painted.end()) {
        if (it->second.shown) m.damage.push_back(it->second.rect);
        m.painted.erase(it);
    }
    // Its children (a panel's) are forgotten with it.
    if (c->isPanel())
        for (Control* k : static_cast<Panel*>(c)->controls()) noteControlRemoved(k);
    if (hasApp()) app().controlRemoved(c);
}

} // namespace platform
