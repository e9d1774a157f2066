// The grey cover over the whole main window: a snapshot of the window in grey values times a
// tint, laid while the game is not played (a message window, the player away, the pause). A
// click on it is handed on (onClick); the tint follows the level shown or is plain grey.
#pragma once

#include <functional>

#include "platform/geometry.h"

#include "platform/bitmap.h"
#include "platform/color.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "window/owned.h"

namespace window {

class Cover {
public:
    explicit Cover(platform::Form& window) : window_(window) {}

    // Made last, over every other control of the window; onClick runs for a press on it.
    void create(std::function<void()> onClick);
    // Over the whole client area of the window as it is laid out now.
    void prepare();

    void abdecken();   // the grey cover from the window's picture in the tint Farbe
    void coverPlain(); // the same in plain grey (white-tinted), as under a message window
    // The pause: plain grey, and over `board` (window coordinates) an opaque ground with
    // "Pause" on it, so that the position cannot be studied while the clock stands.
    void coverPause(const platform::Rect& board);
    void setTint(platform::Color c) { Farbe = c; }
    void hide() { Panel1->hide(); }
    bool visible() const { return Panel1->visible(); }

    // ---- The controls, under their given names ----
    Owned<platform::Panel> Panel1; // the cover
    Owned<platform::Image> grau;   // its picture (child of Panel1)

private:
    void grauMouseDown();
    void graustufen(platform::Bitmap& Source);

    platform::Form& window_;
    std::function<void()> onClick_;
    platform::Color Farbe = 0; // tint of graustufen
};

} // namespace window
