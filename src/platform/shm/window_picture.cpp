// A window's image into its shared-memory pictures, at the screen's own resolution, so that an
// integer product of zoom and output scale is drawn pixel for pixel.
#include "platform/shm/window_picture.h"

#include <cstdint>
#include <utility>

#include "platform/keyed_picture.h"

namespace platform::shm {

bool presentWindow(ShmSurface& surface, const Bitmap& image, std::span<const Rect> dirty, const WindowPicture& how)
{
    std::vector<Rect> areas;
    if (dirty.empty()) areas.push_back(Rect::ofSize(0, 0, how.pixels.width, how.pixels.height));
    for (const Rect& d : dirty)
        if (const Rect r = how.zoom.screenArea(d, image.size()); !r.empty()) areas.push_back(r);
    const std::optional<Color> key = how.key;
    if (key && how.inputAreas) { // pending until the picture below is committed with it
        std::vector<Rect> input = opaqueAreas(image, how.unitZoom, *key);
        if (input != *how.inputAreas) {
            if (how.takesPointer) surface.setInputRegion(input);
            *how.inputAreas = std::move(input);
        }
    }
    return surface.present(how.pixels.width, how.pixels.height, areas,
                           [&](const Rect& r, std::uint8_t* pixels, int pitch) {
                               drawZoomed(image, how.zoom, r, pixels, pitch, PixelLayout{});
                               if (key) seeThrough(image, how.zoom, *key, r, pixels, pitch);
                           });
}

void reshapeWindow(ShmSurface& surface, std::optional<Color> key, const WindowPicture& how)
{
    surface.setTranslucent(bool(key));
    if (how.inputAreas) how.inputAreas->clear();
    if (!key && how.takesPointer) surface.clearInputRegion();
}

} // namespace platform::shm
