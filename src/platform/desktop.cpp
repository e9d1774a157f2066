// The desktop backends' shared bookkeeping.
#include "platform/desktop.h"

#include <algorithm>
#include <mutex>

#include "platform/os/services.h"
#include "platform/os/start_watch.h"

namespace platform {

namespace {

// Where a stop signal goes (the signal's callback takes no argument).
std::mutex stopMutex;
std::function<void()> stopAsk;

void askToStop()
{
    std::function<void()> ask;
    {
        std::lock_guard lock(stopMutex);
        ask = stopAsk;
    }
    if (ask) ask();
}

} // namespace

bool DesktopDocuments::openDocument(const std::string& path)
{
    std::function<void(std::string)> failed = failed_;
    return openWithDesktop(path, [failed, path] {
        if (failed) failed(path);
    });
}

DesktopHost::~DesktopHost() { endStopSignals(); }

void DesktopHost::setZoom(int percent)
{
    askedZoom_ = percent;
    // The compositor enlarges every window by its output scale already (pixel for pixel, as
    // the windows draw at the screen's resolution); only the rest is ours.
    zoom_ = Zoom(std::max(1, (percent + outputScale_ / 2) / outputScale_));
}

bool DesktopHost::rezoom(int percent)
{
    const int before = zoom_.percent();
    setZoom(percent);
    return zoom_.percent() != before;
}

Size DesktopHost::screenSize()
{
    const Size s = screenPixels();
    return {zoom_.fitting(s.width), zoom_.fitting(s.height)};
}

void DesktopHost::takeStopSignals(std::function<void()> ask)
{
    if (takingStopSignals_) return;
    takingStopSignals_ = true;
    {
        std::lock_guard lock(stopMutex);
        stopAsk = std::move(ask);
    }
    askOnStopSignals(askToStop);
}

void DesktopHost::endStopSignals()
{
    endOnStopSignals(); // the loop that took them is over
    std::lock_guard lock(stopMutex);
    stopAsk = nullptr;
}

} // namespace platform
