// The page's keeper: the page has one thread, so what the desktop's keeper thread does runs on
// the caller's: a request at once, and the rest (closing the device, and with it the browser's
// audio processing, once the output has been quiet for a while) when the host's loop tends it.
#include <SDL.h>
#include <emscripten.h>

#include "platform/sound/quiet_driver.h"
#include "platform/sound/sdl_sound.h"

namespace platform {

namespace {

// While a sound plays the loop looks for its end this often.
constexpr std::uint32_t endPollMs = 50;
// How long after its length a sound that did not end is given up.
constexpr std::uint32_t giveUpAfterMs = 1000;

std::uint32_t nowMs() { return SDL_GetTicks(); }

} // namespace

SdlSound::SdlSound()
{
    quietSoundDriver();
    subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    ready_ = subsystem_ ? 1 : -1;
    silent_ = !subsystem_;
    quietSinceMs_ = nowMs();
}

SdlSound::~SdlSound() { shutDown(); }

void SdlSound::wakeKeeper()
{
    std::shared_ptr<const Clip> clip;
    std::uint64_t id = 0;
    {
        std::lock_guard lock(mutex_);
        if (!requested_) return;
        requested_ = false;
        clip = std::move(next_);
        id = lastId_;
    }
    if (!clip) {
        stopClip(id);
        quietSinceMs_ = nowMs();
    } else if (const std::uint32_t length = lengthMs(*clip); startClip(std::move(clip), id)) {
        endSeen_ = false;
        givenUpAtMs_ = nowMs() + length + giveUpAfterMs;
    } else {
        quietSinceMs_ = nowMs();
    }
}

void SdlSound::tend()
{
    if (!subsystem_) return;
    const std::uint32_t now = nowMs();
    if (sounding_.load() && std::int32_t(now - givenUpAtMs_) < 0) {
        quietSinceMs_ = now;
        return;
    }
    if (sounding_.load()) {
        // The page's audio did not run (it waits for the player's first gesture): the device
        // closes as after any sound, and the next sound opens it anew.
        stopClip(currentId_);
        endSeen_ = true;
        quietSinceMs_ = now;
    }
    if (!endSeen_) {
        // It ended since the last look: the rest counts from here.
        endSeen_ = true;
        quietSinceMs_ = now;
    }
    if (std::int32_t(now - (quietSinceMs_ + restAfterMs)) >= 0) shutDown();
}

std::optional<std::uint32_t> SdlSound::tendInMs() const
{
    if (!subsystem_) return std::nullopt; // at rest: nothing to look after
    if (sounding_.load() || !endSeen_) return endPollMs;
    const std::int32_t left = std::int32_t(quietSinceMs_ + restAfterMs - nowMs());
    return left > 0 ? std::uint32_t(left) : 0u;
}

void SdlSound::awaitEnd(std::uint64_t id, std::uint32_t lengthMs)
{
    // The page's audio runs between the program's own steps: this waits by giving the page
    // back its turn. Bound: the sound's length, and time for the output to start.
    const std::uint32_t deadline = nowMs() + lengthMs + 1000;
    while (finished_.load() < id && std::int32_t(deadline - nowMs()) > 0) emscripten_sleep(20);
}

} // namespace platform
