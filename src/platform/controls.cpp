// The windowless controls: geometry, paint order, mouse events, and the image, label and
// panel controls. Property changes only mark damage; the form repaints when it flushes.
#include "platform/controls.h"

#include <algorithm>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/resources.h"

namespace platform {

// --- Container ---

Container::~Container()
{
    // Children that outlive their container must not point at it any more; they are simply
    // forgotten (their owner destroys them).
    for (Control* c : children_) c->parent_ = nullptr;
}

// Runs two passes over the children: pass 0 paints the ordinary controls and pass 1 the panels, so
// a panel covers its siblings wherever it stands in children_.
void Container::paintChildren(Canvas& canvas) const
{
    const std::vector<Control*> list = children_; // a paint handler may not reorder under us
    const Rect clip = canvas.clipRect();
    for (int pass = 0; pass < 2; ++pass) {
        for (Control* c : list) {
            if (c->isPanel() != (pass == 1) || !c->visible()) continue;
            // Child bounds are relative to this container, while the clip is in the target's
            // coordinates, so the origin is added before the two are compared. With origin (10,
            // 20), a child at (5, 5) lands at (15, 25), and that point becomes the origin of its
            // own canvas.
            const Rect b = c->boundsRect().offset(canvas.origin().x, canvas.origin().y);
            const Rect cc = b.intersect(clip);
            if (cc.empty()) continue;
            Canvas sub(canvas.target(), {b.left, b.top}, cc);
            c->paint(sub);
        }
    }
}

// --- Control ---

Control::Control(Container& parent) : parent_(&parent) { parent.children_.push_back(this); }

// A null parent_ means the container went first, and there is no list left to leave. Otherwise the
// form is told last, when the derived part of this object is already destroyed: it may use the
// pointer to forget the control, not to call overrides.
Control::~Control()
{
    if (!parent_) return;
    auto& list = parent_->children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    parent_->form().noteControlRemoved(this);
}

// Geometry is pulled, not pushed: each of the four getters runs syncGeometry() first, so an
// auto-sized image or an aligned panel answers with its current place and size. That is why the
// stored fields are mutable.
int Control::left() const
{
    syncGeometry();
    return left_;
}
int Control::top() const
{
    syncGeometry();
    return top_;
}
int Control::width() const
{
    syncGeometry();
    return width_;
}
int Control::height() const
{
    syncGeometry();
    return height_;
}

void Control::setLeft(int v) { setBounds(v, top(), width(), height()); }
void Control::setTop(int v) { setBounds(left(), v, width(), height()); }
void Control::setWidth(int v) { setBounds(left(), top(), v, height()); }
void Control::setHeight(int v) { setBounds(left(), top(), width(), v); }

// Negative sizes become 0. The first syncGeometry() makes the comparison run against current
// values. The last one can overrule the request: an auto-sized image with a 32 by 32 picture that
// is asked for 50 by 50 ends at 32 by 32 again.
void Control::setBounds(int l, int t, int w, int h)
{
    syncGeometry();
    w = std::max(0, w);
    h = std::max(0, h);
    const bool sized = w != width_ || h != height_;
    if (l == left_ && t == top_ && !sized) return;
    left_ = l;
    top_ = t;
    width_ = w;
    height_ = h;
    if (sized) resized();
    syncGeometry(); // an auto-sizing control keeps its own size
}

// Stores the size without calling resized(). Label::resized() leads through fit() back to here, so
// a notification at this point would recurse without end.
void Control::setSizeInternal(int w, int h) const
{
    width_ = std::max(0, w);
    height_ = std::max(0, h);
}

void Control::setPlaceInternal(int l, int t) const
{
    left_ = l;
    top_ = t;
}

void Control::setVisible(bool v)
{
    if (visible_ == v) return;
    visible_ = v;
    visibleChanged();
    if (hasApp()) app().updatePointerShape();
}

void Control::setEnabled(bool v)
{
    if (enabled_ == v) return;
    enabled_ = v;
    invalidate(); // a control may look different when disabled (the slider drops its thumb)
    if (hasApp()) app().updatePointerShape();
}

void Control::setCursor(int shape)
{
    if (cursor_ == shape) return;
    cursor_ = shape;
    if (hasApp()) app().updatePointerShape();
}

void Control::setHint(std::string text) { hint_ = std::move(text); }

// Adds up the offsets of the enclosing panels and stops at the first container that is not a
// Panel. A control at (5, 6) in a panel at (10, 20) on the form gives (15, 26).
Point Control::originInForm() const
{
    Point p{left(), top()};
    const Container* c = parent_;
    while (c) {
        const auto* panel = dynamic_cast<const Panel*>(c);
        if (!panel) break;
        p.x += panel->left();
        p.y += panel->top();
        c = panel->parent_;
    }
    return p;
}

void Control::bringToFront()
{
    auto& list = parent_->children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    list.push_back(this);
    invalidate();
}

// Appends the control and then rotates the last element to the front, keeping the others in order:
// A, B, C with B sent back goes through A, C, B to B, A, C. A panel still paints above the
// ordinary controls, because paintChildren() takes panels in a later pass.
void Control::sendToBack()
{
    auto& list = parent_->children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    list.push_back(this);
    std::rotate(list.begin(), list.end() - 1, list.end());
    invalidate();
}

// Does nothing once the container is gone. The area marked is the one the control has at the
// moment of the call.
void Control::invalidate()
{
    if (!parent_) return;
    const Point o = originInForm();
    form().invalidate(Rect::ofSize(o.x, o.y, width(), height()));
}

namespace {
template <class F, class... A>
void raise(const F& handler, A&&... args)
{
    if (!handler) return;
    // Assigning to the event from inside its handler would otherwise destroy the function object
    // being run. Because the copy is what runs, state a mutable lambda captures by value does not
    // carry over to the next event.
    const F copy = handler; // the handler may replace itself while it runs
    copy(std::forward<A>(args)...);
}
} // namespace

void Control::mouseDown(MouseButton b, ShiftState s, int x, int y) { raise(onMouseDown, *this, b, s, x, y); }
void Control::mouseUp(MouseButton b, ShiftState s, int x, int y) { raise(onMouseUp, *this, b, s, x, y); }
void Control::mouseMove(ShiftState s, int x, int y) { raise(onMouseMove, *this, s, x, y); }
void Control::mouseEnter() { raise(onMouseEnter, *this); }
void Control::mouseLeave() { raise(onMouseLeave, *this); }
void Control::click() { raise(onClick, *this); }

// --- Image ---

Image::Image(Container& parent) : Control(parent) {}

Bitmap& Image::picture()
{
    makePending();
    return picture_;
}

const Bitmap& Image::picture() const
{
    makePending();
    return picture_;
}

// Runs the waiting maker at most once per request. It is const because reading the picture or its
// pixels can trigger it, hence the mutable members.
void Image::makePending() const
{
    if (!pending_) return;
    // Moved out of pending_ before the call, so a maker that asks this image for its picture()
    // gets the bitmap back instead of starting itself again.
    source_ = std::move(pending_);
    pending_ = nullptr;
    source_(picture_);
    picture_.touch();
    // Taken after touch(), so that formHidden() sees an equal generation as long as nobody has
    // altered the bitmap since.
    madeGeneration_ = picture_.generation();
}

// The old pixels stay in picture_ until the maker runs, but size queries already answer with
// `size`. The maker can run more than once, since formHidden() puts it back in line, so whatever
// it captures must stay valid as long as the image may need it.
void Image::setPictureSource(Size size, std::function<void(Bitmap&)> make)
{
    pending_ = std::move(make);
    source_ = nullptr;
    pendingSize_ = size;
    picture_.touch(); // its look changes
}

void Image::formHidden()
{
    // A picture still as it was made is made again when the window shows next.
    if (!source_ || picture_.generation() != madeGeneration_) return;
    // Read before the bitmap shrinks to nothing: syncGeometry() uses pendingSize_ while a maker
    // waits, so an auto-sized 200 by 100 image keeps that size without holding pixels.
    pendingSize_ = picture_.size();
    picture_.setSize(0, 0);
    pending_ = std::move(source_);
    source_ = nullptr;
}

void Image::setPicture(const Bitmap& bmp)
{
    // Both makers are dropped: a waiting one would later draw over the new picture, and a kept one
    // could let formHidden() discard it.
    pending_ = nullptr;
    source_ = nullptr;
    // The transparency flag lives in the bitmap and is replaced by the assignment, so it is saved
    // and put back.
    const bool keepTransparent = picture_.transparent();
    picture_ = bmp;
    picture_.setTransparent(keepTransparent);
    picture_.touch();
}

void Image::setPicture(Bitmap&& bmp)
{
    pending_ = nullptr;
    source_ = nullptr;
    const bool keepTransparent = picture_.transparent();
    picture_ = std::move(bmp);
    picture_.setTransparent(keepTransparent);
    picture_.touch();
}

bool Image::loadPicture(std::string_view resourceName)
{
    const Resource* r = findResource(ResourceType::Bitmap, resourceName);
    // The size from the header alone: the picture is unpacked and decoded when first needed.
    const Size size = r ? Bitmap::bmpSize(r->head, r->size) : Size{};
    // A missing resource or an unreadable size leaves the current picture as it was.
    if (size.width <= 0) return false;
    // Loaded in place, so the transparency and the key rule of this image stay.
    setPictureSource(size, [r](Bitmap& b) {
        if (b.loadBmp(resourceBytes(*r))) releaseResource(*r);
    });
    return true;
}

void Image::setAutoSize(bool on)
{
    syncGeometry(); // switched off, it keeps the size it has now
    autoSize_ = on;
}

void Image::setStretch(bool on)
{
    if (stretch_ == on) return;
    stretch_ = on;
    invalidate();
}

void Image::setTransparent(bool on) { picture_.setTransparent(on); }

// With no maker waiting and an empty picture, the last size stays.
void Image::syncGeometry() const
{
    if (!autoSize_) return;
    if (pending_)
        setSizeInternal(pendingSize_.width, pendingSize_.height);
    else if (!picture_.empty())
        setSizeInternal(picture_.width(), picture_.height());
}

void Image::paint(Canvas& canvas)
{
    makePending();
    if (picture_.empty()) return;
    if (stretch_)
        canvas.stretchDraw(Rect{0, 0, width(), height()}, picture_);
    else
        canvas.draw(0, 0, picture_);
}

// A picture made during paint() gets a new generation there, so markPainted() has to follow
// paint(), or the image would count as changed again.
bool Image::contentChanged() const { return picture_.generation() != paintedGeneration_; }
void Image::markPainted() { paintedGeneration_ = picture_.generation(); }

// --- Label ---

Label::Label(Container& parent) : Control(parent) { fit(); }

// Repaints even when the size is fixed, because the setters that call it rely on it for their
// damage.
void Label::fit()
{
    if (autoSize_) {
        const Size s = textExtent(font_, caption_);
        setSizeInternal(s.width, s.height);
    }
    invalidate();
}

void Label::resized()
{
    if (autoSize_) fit();
}

void Label::setCaption(std::string utf8)
{
    if (caption_ == utf8) return;
    caption_ = std::move(utf8);
    fit();
}

void Label::setFont(const Font& f)
{
    if (font_ == f) return;
    font_ = f;
    fit();
}

// Colour does not affect the text's extent, so unlike setFont() this repaints without measuring
// again.
void Label::setFontColor(Color c)
{
    if (font_.color == c) return;
    font_.color = c;
    invalidate();
}

void Label::setColor(Color c)
{
    if (color_ == c) return;
    color_ = c;
    invalidate();
}

void Label::setTransparent(bool on)
{
    if (transparent_ == on) return;
    transparent_ = on;
    invalidate();
}

void Label::setAutoSize(bool on)
{
    if (autoSize_ == on) return;
    autoSize_ = on;
    fit();
}

void Label::paint(Canvas& canvas)
{
    if (!transparent_) {
        canvas.brushStyle = BrushStyle::Solid;
        canvas.brushColor = color_;
        canvas.fillRect(Rect{0, 0, width(), height()});
    }
    canvas.font = font_;
    // Set in both cases, as the background fill above leaves the brush solid.
    canvas.brushStyle = BrushStyle::Clear;
    canvas.textOut(0, 0, caption_);
}

// --- Panel ---

Panel::Panel(Container& parent) : Control(parent) {}

Panel::~Panel() = default;

void Panel::setColor(Color c)
{
    if (color_ == c) return;
    color_ = c;
    invalidate();
}

void Panel::setAlignClient(bool on)
{
    alignClient_ = on;
    invalidate();
}

// Asking the parent panel for its width runs that panel's own syncGeometry(), so nested aligned
// panels resolve from the outermost inwards.
void Panel::syncGeometry() const
{
    if (!alignClient_) return;
    const Container& p = parent();
    if (const auto* f = dynamic_cast<const Form*>(&p)) {
        setPlaceInternal(0, 0);
        setSizeInternal(f->clientWidth(), f->clientHeight());
    } else if (const auto* panel = dynamic_cast<const Panel*>(&p)) {
        setPlaceInternal(0, 0);
        setSizeInternal(panel->width(), panel->height());
    }
}

void Panel::paint(Canvas& canvas)
{
    canvas.brushStyle = BrushStyle::Solid;
    canvas.brushColor = color_;
    canvas.fillRect(Rect{0, 0, width(), height()});
    paintChildren(canvas);
}

// Moves relative to the current place, so each call needs one showReleased(): left 100 becomes 101
// and then 100 again, while two presses and one release leave it at 101.
void showPressed(Control& c)
{
    c.setLeft(c.left() + 1);
    c.setTop(c.top() + 1);
}

void showReleased(Control& c)
{
    c.setLeft(c.left() - 1);
    c.setTop(c.top() - 1);
}

} // namespace platform
