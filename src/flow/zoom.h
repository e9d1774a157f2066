// The zoom factors the game offers: what a request ("150", "fit") means, the largest factor at
// which the main window fits an area, and the steps the zoom keys go through.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace flow {

// Smallest and largest zoom factor in percent.
constexpr int minZoom = 25;
constexpr int maxZoom = 400;

// A zoom asked for: a factor in percent, or the largest that fits the work area.
struct ZoomRequest {
    bool fit = false;
    int percent = 100;
    bool operator==(const ZoomRequest&) const = default;
};

// "PERCENT" (an integer from minZoom to maxZoom, a trailing "%" allowed) or "fit"; none for
// anything else.
std::optional<ZoomRequest> parseZoom(std::string_view text);
// How the settings keep a request: "fit" or the percentage.
std::string zoomText(const ZoomRequest& r);

// A width and a height in pixels (the window's at 100 %, or an area of the screen).
struct Extent {
    int width = 0;
    int height = 0;
};

// The window's length at `percent`, rounded as the windows are.
int zoomedLength(int length, int percent);
// Whether a window of `window` pixels at 100 % fits `area` at `percent`.
bool fitsAt(int percent, Extent window, Extent area);
// The largest factor (within minZoom and maxZoom) at which the window fits `area`; minZoom
// when it fits at none.
int fitPercent(Extent area, Extent window);

// The factors the zoom keys step through, ascending: a fixed ladder up to the fitted factor,
// with 100 % (where it fits) and the fitted factor itself among them.
std::vector<int> zoomSteps(int fitted);
// The step after (direction > 0) or before (< 0) `current`; `current` itself at either end.
int nextZoomStep(int current, int direction, int fitted);

} // namespace flow
