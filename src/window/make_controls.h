// The controls every game window makes again and again: a caption in a font, drawn over what
// lies below it, a picture that takes its own size, and a frame laid over a launcher.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/controls.h"

namespace window {

inline std::unique_ptr<platform::Label> makeLabel(platform::Container& parent, std::string caption,
                                                  const platform::Font& font)
{
    auto l = std::make_unique<platform::Label>(parent);
    l->setFont(font);
    l->setTransparent(true);
    l->setCaption(std::move(caption));
    return l;
}

// An empty picture name leaves the picture to be set later.
inline std::unique_ptr<platform::Image> makeImage(platform::Container& parent, std::string_view picture,
                                                  bool transparent)
{
    auto i = std::make_unique<platform::Image>(parent);
    i->setAutoSize(true);
    if (!picture.empty()) i->loadPicture(picture);
    i->setTransparent(transparent);
    return i;
}

// A frame the size of `launcher`, see-through (white) but for the rings `rings` draws with a
// clear brush on its canvas of width x height; the mouse passes through it to the launcher
// beneath. Made hidden.
inline std::unique_ptr<platform::Image>
makeLauncherFrame(platform::Container& parent, const platform::Image& launcher,
                  const std::function<void(platform::Canvas& c, int width, int height)>& rings)
{
    constexpr platform::Color seeThrough = platform::clWhite;
    auto frame = std::make_unique<platform::Image>(parent);
    frame->setAutoSize(true);
    platform::Bitmap& p = frame->picture();
    p.canvas().brushColor = seeThrough;
    p.setSize(launcher.width(), launcher.height());
    p.fill(seeThrough);
    auto& c = p.canvas();
    c.brushStyle = platform::BrushStyle::Clear;
    rings(c, p.width(), p.height());
    c.brushStyle = platform::BrushStyle::Solid;
    frame->setTransparent(true);
    frame->setEnabled(false);
    frame->hide();
    return frame;
}

} // namespace window
