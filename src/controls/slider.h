// TSlider: the game's own slider. A thin windowless control with a rounded, bevelled track and a
// small tinted picture as thumb; horizontal or vertical, an integer range Min..Max, further
// limited by two stops, and one listener that hears every change of the position.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/controls.h"
#include "platform/input.h"

namespace controls {

// Bevel colours: a channel lightened by 50 (at most 255) or darkened by 36 (at least 0), and
// the same for each of red, green and blue of a colour.
int hell(int c);
int dunkel(int c);
platform::Color Aufhellen(platform::Color c);
platform::Color Abdunkeln(platform::Color c);

class TSlider : public platform::Control {
public:
    using PositionEvent = std::function<void(TSlider& sender)>;
    using MouseEvent = std::function<void(TSlider& sender, platform::MouseButton, platform::ShiftState, int x, int y)>;

    // A new slider: horizontal, 113 x 10, range 0..100, position 0, thumb at 2.
    explicit TSlider(platform::Container& parent);
    ~TSlider() override;

    // The owning window sets the slider's designed properties between these two calls. In between,
    // the setters skip their cross-checks and size changes leave the geometry alone; loaded()
    // then reports the position once, whether or not it changed. A slider that is configured
    // in code without these calls is simply used as it is.
    void beginConfigure();
    void loaded();
    bool configuring() const { return configuring_; }

    // Each property is read by its name and set by its given setter.
    bool Waagerecht() const { return wg; }
    void setwaagsenk(bool b);
    int Position() const { return posi; }
    void setpo(int i);
    int Min() const { return mi; }
    void setmi(int i);
    int Max() const { return ma; }
    void setma(int i);
    platform::Color Schieberfarbe() const { return sf; }
    void setbFarbe(platform::Color c);
    platform::Color Randfarbe() const { return bc; }
    void setbc(platform::Color c);
    platform::Color Farbe() const { return hig; }
    void setFarbe(platform::Color c);
    bool Aktiv() const { return a; }
    void seta(bool b);
    int UntererAnschlag() const { return au; }
    void setau(int i);
    int ObererAnschlag() const { return ao; }
    void setao(int i);

    // Raised when the position differs from the one last reported, and once after loading.
    PositionEvent OnPosition;
    // Raised after a press has been handled (only while enabled and Aktiv), and on every release.
    // The base's onMouseDown/onMouseUp are not raised by a slider.
    MouseEvent OnMouseDown;
    MouseEvent OnMouseUp;

    // The thumb's leading edge along the track, and the two thumb pictures as they are now
    // (tinted), for whoever needs to look.
    int thumbPlace() const { return stelle; }
    bool dragging() const { return down; }
    const platform::Bitmap& horizontalThumb() const { return bmw; }
    const platform::Bitmap& verticalThumb() const { return bms; }

    void paint(platform::Canvas& canvas) override;
    void mouseDown(platform::MouseButton b, platform::ShiftState s, int x, int y) override;
    void mouseUp(platform::MouseButton b, platform::ShiftState s, int x, int y) override;
    void mouseMove(platform::ShiftState s, int x, int y) override;

protected:
    void resized() override;

private:
    void laden();
    void faerben();
    void setstelle();
    void schieben(int x, int y);
    void ev(bool b);
    int length() const;

    platform::Bitmap bmw; // horizontal thumb, 9 x 10
    platform::Bitmap bms; // vertical thumb, 10 x 9
    bool wg = true;
    bool down = false;
    bool a = true;
    int posi = 0;
    int mi = 0;
    int ma = 100;
    int stelle = 2;
    int diff = 0;
    int merk = 0;
    int au = -2147483647;
    int ao = 2147483647;
    platform::Color bc = 0x00666666;
    platform::Color sf = 0x00FFFFFF;
    platform::Color fh = 0;
    platform::Color fd = 0;
    platform::Color hig = 0;

    bool configuring_ = false;
    bool inResize_ = false;
};

} // namespace controls
