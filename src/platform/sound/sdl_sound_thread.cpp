// The desktop's keeper: a thread of its own that opens the device when a sound comes and closes
// it, with the audio subsystem, when the output has been quiet for a while. At rest no audio
// thread exists and the keeper sleeps until the next request; opening on the keeper also keeps
// the caller from waiting for the device.
#include <SDL.h>

#include <chrono>

#include "platform/sound/quiet_driver.h"
#include "platform/sound/sdl_sound.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// While a sound plays the keeper looks for its end this often (the audio callback cannot
// take the keeper's lock to tell it).
constexpr auto endPoll = std::chrono::milliseconds(50);

} // namespace

SdlSound::SdlSound() : keeper_([this] { keep(); }) {}

SdlSound::~SdlSound()
{
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    keeper_.join();
}

void SdlSound::wakeKeeper() { wake_.notify_all(); }

void SdlSound::tend() {}

std::optional<std::uint32_t> SdlSound::tendInMs() const { return std::nullopt; }

void SdlSound::awaitEnd(std::uint64_t id, std::uint32_t lengthMs)
{
    // Bound: the sound's length plus time for the device to open (the callback signals
    // without a lock).
    const auto deadline = Clock::now() + std::chrono::milliseconds(lengthMs + 1000);
    while (finished_.load() < id && Clock::now() < deadline) {
        std::unique_lock lock(endMutex_);
        endSignal_.wait_for(lock, std::chrono::milliseconds(20));
    }
}

void SdlSound::keep()
{
    quietSoundDriver();
    subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    {
        std::lock_guard lock(mutex_);
        ready_ = subsystem_ ? 1 : -1;
        silent_ = !subsystem_;
    }
    wake_.notify_all();
    Clock::time_point quietSince = Clock::now();
    bool endSeen = true; // the end of the last sound started was seen: the rest counts from there
    for (;;) {
        enum class Action { Quit, Rest, Play, Stop } action;
        std::shared_ptr<const Clip> clip;
        std::uint64_t id = 0;
        {
            std::unique_lock lock(mutex_);
            for (;;) {
                if (quit_) {
                    action = Action::Quit;
                    break;
                }
                if (requested_) {
                    requested_ = false;
                    clip = std::move(next_);
                    id = lastId_;
                    action = clip ? Action::Play : Action::Stop;
                    break;
                }
                if (!subsystem_) {
                    wake_.wait(lock); // at rest: nothing is open and nothing wakes
                    continue;
                }
                if (sounding_.load()) {
                    wake_.wait_for(lock, endPoll);
                    quietSince = Clock::now();
                    continue;
                }
                if (!endSeen) {
                    // A sound shorter than the keeper's way back here ended unseen: the rest
                    // counts from now, not from before it began.
                    endSeen = true;
                    quietSince = Clock::now();
                }
                const auto restAt = quietSince + std::chrono::milliseconds(restAfterMs);
                if (Clock::now() >= restAt) {
                    action = Action::Rest;
                    break;
                }
                wake_.wait_until(lock, restAt);
            }
        }
        switch (action) {
        case Action::Quit:
            shutDown();
            SDL_TLSCleanup(); // SDL's per-thread data of a thread that SDL did not start
            return;
        case Action::Rest: shutDown(); break;
        case Action::Stop:
            stopClip(id);
            quietSince = Clock::now();
            break;
        case Action::Play:
            if (startClip(std::move(clip), id))
                endSeen = false;
            else
                quietSince = Clock::now();
            break;
        }
    }
}

} // namespace platform
