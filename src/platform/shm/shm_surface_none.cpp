// Without our Wayland client (Windows, the browser, KALOTTA_WAYLAND=OFF) no surface takes
// shared-memory pictures: none is ever made.
#include "platform/shm/shm_surface.h"

namespace platform::shm {

struct ShmSurface::Impl {};

std::unique_ptr<ShmSurface> ShmSurface::create(wl_display*, wl_surface*) { return nullptr; }
ShmSurface::ShmSurface(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ShmSurface::~ShmSurface() = default;
bool ShmSurface::present(int, int, std::span<const Rect>, const Draw&) { return false; }
void ShmSurface::forget() {}
void ShmSurface::setTranslucent(bool) {}
void ShmSurface::setInputRegion(std::span<const Rect>) {}
void ShmSurface::clearInputRegion() {}

} // namespace platform::shm
