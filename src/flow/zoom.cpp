// Zoom requests, the fitted factor and the zoom keys' steps.
#include "flow/zoom.h"

#include <algorithm>
#include <charconv>

namespace flow {

// Reads and writes zoom requests, finds the largest factor at which a window fits an area, and
// steps through the factors. The fitted factor from fitPercent is meant as the upper end of the
// list that zoomSteps builds and nextZoomStep searches. Nothing is stored between calls.
std::optional<ZoomRequest> parseZoom(std::string_view text)
{
    if (text == "fit") return ZoomRequest{true, 100};
    if (text.ends_with('%')) text.remove_suffix(1);
    int percent = 0;
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, percent);
    // "%" alone leaves an empty text, and p != end turns down trailing characters as in "150x".
    if (text.empty() || ec != std::errc() || p != end || percent < minZoom || percent > maxZoom) return std::nullopt;
    return ZoomRequest{false, percent};
}

std::string zoomText(const ZoomRequest& r) { return r.fit ? std::string("fit") : std::to_string(r.percent); }

int zoomedLength(int length, int percent)
{
    // Rounded to the nearest pixel, as platform::Zoom::toScreen does.
    return int((2LL * length * percent + 100) / 200);
}

bool fitsAt(int percent, Extent window, Extent area)
{
    return zoomedLength(window.width, percent) <= area.width && zoomedLength(window.height, percent) <= area.height;
}

int fitPercent(Extent area, Extent window)
{
    if (window.width <= 0 || window.height <= 0) return 100;
    // The tighter side decides: a window of 800 x 600 in an area of 1000 x 700 gives min(125, 116)
    // = 116.
    int p = int(std::min(100LL * area.width / window.width, 100LL * area.height / window.height));
    p = std::clamp(p, minZoom, maxZoom);
    // The rounding of the zoomed size may still overshoot by a pixel.
    while (p > minZoom && !fitsAt(p, window, area)) --p;
    return p;
}

std::vector<int> zoomSteps(int fitted)
{
    static constexpr int ladder[] = {25, 33, 50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300, 400};
    std::vector<int> steps;
    for (int s : ladder)
        if (s < fitted) steps.push_back(s);
    // For fitted = 120 the list runs 25 ... 100, 110, 120.
    steps.push_back(std::clamp(fitted, minZoom, maxZoom));
    return steps;
}

int nextZoomStep(int current, int direction, int fitted)
{
    const std::vector<int> steps = zoomSteps(fitted);
    if (direction > 0) {
        for (int s : steps)
            if (s > current) return s;
    } else if (direction < 0) {
        // Searched from the top, so the first smaller step is the nearest one below.
        for (auto it = steps.rbegin(); it != steps.rend(); ++it)
            if (*it < current) return *it;
    }
    return current;
}

} // namespace flow
