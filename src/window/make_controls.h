// The two controls every game window makes again and again: a caption in a font, drawn over
// what lies below it, and a picture that takes its own size.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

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

} // namespace window
