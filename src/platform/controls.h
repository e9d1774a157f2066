// Controls: the windowless elements a form paints in one list, later ones above earlier ones.
// Changing any property marks the control's area for repainting; painting happens when the
// event loop flushes, and only what changed is recomposed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/geometry.h"
#include "platform/input.h"

namespace platform {

class Control;
class Form;

// Something that holds controls: a form, or a panel.
class Container {
public:
    virtual ~Container();
    // Paints the visible children in paint order (panels last) onto `canvas`, whose origin is
    // this container's top-left and whose clip bounds what may be touched.
    void paintChildren(Canvas& canvas) const;
    // Paint order, bottom first. Panels always lie above the other controls of their parent.
    const std::vector<Control*>& controls() const { return children_; }
    virtual Form& form() = 0;

protected:
    std::vector<Control*> children_;
    friend class Control;
};

class Control {
public:
    explicit Control(Container& parent); // joins the end of the parent's paint list
    virtual ~Control();                  // leaves it; safe while events are being handled
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // Geometry in the parent's client coordinates.
    int left() const;
    int top() const;
    int width() const;
    int height() const;
    int right() const { return left() + width(); }
    int bottom() const { return top() + height(); }
    Rect boundsRect() const { return Rect::ofSize(left(), top(), width(), height()); }
    void setLeft(int v);
    void setTop(int v);
    void setWidth(int v);
    void setHeight(int v);
    void setBounds(int left, int top, int width, int height);

    bool visible() const { return visible_; }
    void setVisible(bool v);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    // Disabled controls get no mouse events (the control beneath does) and show no hover shape.
    bool enabled() const { return enabled_; }
    void setEnabled(bool v);

    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    int cursor() const { return cursor_; }
    void setCursor(int shape); // takes effect at once when the pointer is over the control
    const std::string& hint() const { return hint_; }
    void setHint(std::string text);

    Container& parent() const { return *parent_; }
    Form& form() const { return parent_->form(); }
    Point originInForm() const; // top-left in the form's client coordinates

    void bringToFront(); // to the end of the parent's paint list
    void sendToBack();   // to its start
    void invalidate();   // repaint the control's area at the next flush

    // Events. Coordinates are relative to the control. A press captures the pointer: moves and
    // the release go to the control that got the press until every button is up. Enter and
    // leave follow the control under the pointer. onClick: a left press and release on it.
    std::function<void(Control&, MouseButton, ShiftState, int x, int y)> onMouseDown;
    std::function<void(Control&, MouseButton, ShiftState, int x, int y)> onMouseUp;
    std::function<void(Control&, ShiftState, int x, int y)> onMouseMove;
    std::function<void(Control&)> onMouseEnter;
    std::function<void(Control&)> onMouseLeave;
    std::function<void(Control&)> onClick;

    // Dispatch entry points used by the form; the defaults raise the events above.
    virtual void mouseDown(MouseButton b, ShiftState s, int x, int y);
    virtual void mouseUp(MouseButton b, ShiftState s, int x, int y);
    virtual void mouseMove(ShiftState s, int x, int y);
    virtual void mouseEnter();
    virtual void mouseLeave();
    virtual void click();

    // Paints the control; the canvas has its origin at the control's top-left and is clipped
    // to the control's bounds (and to the form).
    virtual void paint(Canvas& canvas) = 0;
    virtual bool isPanel() const { return false; }
    // True when the control's look changed without a property call (e.g. its picture's pixels).
    virtual bool contentChanged() const { return false; }
    virtual void markPainted() {}

protected:
    virtual void resized() {}        // after width or height changed
    virtual void visibleChanged() {} // after it was shown or hidden
    friend class Form;
    virtual void formHidden() {}               // its window was hidden: let go of what can be remade
    virtual void syncGeometry() const {}       // auto-sizing controls update their size here
    void setSizeInternal(int w, int h) const;  // for syncGeometry
    void setPlaceInternal(int l, int t) const; // for syncGeometry

private:
    Container* parent_;
    mutable int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    int tag_ = 0;
    int cursor_ = cursorDefault;
    std::string hint_;
    friend class Container;
};

// A picture. With autoSize it takes its picture's size whenever that changes (reads of its
// geometry see it at once); with stretch the picture fills the control; with transparent
// its picture's key colour is see-through.
class Image : public Control {
public:
    explicit Image(Container& parent);

    Bitmap& picture(); // changes to its pixels or size are picked up
    const Bitmap& picture() const;
    void setPicture(const Bitmap& bmp); // copies; keeps this image's transparency
    void setPicture(Bitmap&& bmp);      // takes the pixels over; likewise
    // A bitmap resource; false if missing. Decoded when first painted or asked for.
    bool loadPicture(std::string_view resourceName);
    // A picture of this size that `make` draws into the image's bitmap (in place, so its
    // transparency stays) only when it is first painted or asked for.
    void setPictureSource(Size size, std::function<void(Bitmap&)> make);
    Size pictureSize() const { return pending_ ? pendingSize_ : picture_.size(); }

    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    bool stretch() const { return stretch_; }
    void setStretch(bool on);
    bool transparent() const { return picture_.transparent(); }
    void setTransparent(bool on);

    void paint(Canvas& canvas) override;
    bool contentChanged() const override;
    void markPainted() override;

protected:
    void syncGeometry() const override;

private:
    void makePending() const;
    void formHidden() override;

    mutable Bitmap picture_;
    mutable std::function<void(Bitmap&)> pending_; // the picture not made yet
    Size pendingSize_;
    // How the picture was made, while it is as made: it can be let go and made again.
    mutable std::function<void(Bitmap&)> source_;
    mutable std::uint64_t madeGeneration_ = 0;
    bool autoSize_ = false;
    bool stretch_ = false;
    std::uint64_t paintedGeneration_ = ~0ull;
};

// An animated picture (GIF): frames composited exactly (transparent index, "restore previous"
// disposal), advanced by the frames' own delays while animate() is on. It plays once; the last
// frame stays. Switching animate off and on restarts it from the first frame.
class AnimatedImage : public Control {
public:
    explicit AnimatedImage(Container& parent);
    ~AnimatedImage() override;
    // Sizes the control to the picture; the frames are decoded when first needed.
    bool load(std::string_view gifResourceName);
    bool loadGif(std::span<const std::uint8_t> data);
    bool animate() const;
    void setAnimate(bool on);
    int frameCount() const;
    int currentFrame() const;
    const Bitmap& frame(int i) const; // composited full frame, key = transparent pixels
    void paint(Canvas& canvas) override;

private:
    void decodePending() const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Text. autoSize (the default) sizes it to its caption; a carriage return breaks the line.
class Label : public Control {
public:
    explicit Label(Container& parent);

    const std::string& caption() const { return caption_; }
    void setCaption(std::string utf8);
    const Font& font() const { return font_; }
    void setFont(const Font& f);
    void setFontColor(Color c);
    Color color() const { return color_; } // background when not transparent
    void setColor(Color c);
    bool transparent() const { return transparent_; }
    void setTransparent(bool on);
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);

    void paint(Canvas& canvas) override;

protected:
    void resized() override; // an auto-sized label keeps the size of its text

private:
    void fit();
    std::string caption_;
    Font font_;
    Color color_ = clWhite;
    bool transparent_ = false;
    bool autoSize_ = true;
};

// A windowed container: lies above the graphic controls of its parent; with alignClient it
// fills the parent's client area.
class Panel : public Control, public Container {
public:
    explicit Panel(Container& parent);
    ~Panel() override;
    Color color() const { return color_; }
    void setColor(Color c);
    void setAlignClient(bool on);
    bool alignClient() const { return alignClient_; }
    Form& form() override { return Control::form(); }
    Form& form() const { return Control::form(); }
    void paint(Canvas& canvas) override; // its colour, then its children in their order
    bool isPanel() const override { return true; }

protected:
    void syncGeometry() const override; // fills the parent with alignClient

private:
    Color color_ = 0x00C0C0C0;
    bool alignClient_ = false;
};

// The pressed look of the game's buttons: one pixel right and down while held, back on release.
void showPressed(Control& c);
void showReleased(Control& c);

} // namespace platform
