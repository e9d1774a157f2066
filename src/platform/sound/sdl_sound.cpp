// Sound on SDL2's own audio device, one sound at a time, with the program's own volume applied
// in the output callback, so nothing else on the machine is touched. The keeper (a thread of
// its own on the desktop, sdl_sound_thread.cpp; the caller's own loop in the page,
// sdl_sound_inline.cpp) opens the device when a sound comes and closes it, with the audio
// subsystem, when the output has been quiet for a while. Here: what both keepers do.
#include "platform/sound/sdl_sound.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/sound/quiet_driver.h"

namespace platform {

std::mutex SdlSound::endMutex_;
std::condition_variable SdlSound::endSignal_;

namespace {

constexpr int outputRate = 44100;
constexpr int outputChannels = 2;
constexpr int bufferFrames = 1024;
constexpr int bytesPerMs = outputRate / 1000 * outputChannels * 2;
constexpr std::size_t bytesPerFrame = outputChannels * 2;
} // namespace

std::uint32_t SdlSound::lengthMs(const Clip& clip) { return std::uint32_t(clip.size() / bytesPerMs); }

bool SdlSound::quiet() const
{
    std::lock_guard lock(mutex_);
    return finished_.load() >= lastId_;
}

bool SdlSound::available() const
{
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return ready_ != 0; });
    return ready_ > 0 && !silent_;
}

void SdlSound::scale(std::uint8_t* stream, int bytes) const
{
    const std::uint32_t v = volume_.load(std::memory_order_relaxed);
    const std::int64_t left = v & 0xFFFF;
    const std::int64_t right = v >> 16;
    if (left == 0xFFFF && right == 0xFFFF) return;
    auto* s = reinterpret_cast<Sint16*>(stream);
    const int samples = bytes / int(sizeof(Sint16));
    for (int i = 0; i + 1 < samples; i += 2) {
        s[i] = Sint16(s[i] * left / 0xFFFF);
        s[i + 1] = Sint16(s[i + 1] * right / 0xFFFF);
    }
}

// Runs on SDL's audio thread with the device locked.
void SdlSound::fill(void* self, std::uint8_t* stream, int bytes)
{
    auto& s = *static_cast<SdlSound*>(self);
    std::size_t n = 0;
    if (s.current_) {
        n = std::min(std::size_t(bytes), s.current_->size() - s.position_);
        std::memcpy(stream, s.current_->data() + s.position_, n);
        s.position_ += n;
        s.scale(stream, int(n));
        s.framesOutput_.fetch_add(n / bytesPerFrame, std::memory_order_relaxed);
    }
    std::memset(stream + n, 0, std::size_t(bytes) - n);
    if (s.current_ && s.position_ >= s.current_->size()) {
        s.current_.reset();
        s.finished_.store(s.currentId_);
        s.sounding_.store(false);
        endSignal_.notify_all();
    }
}

bool SdlSound::bringUp()
{
    if (!subsystem_) {
        quietSoundDriver();
        subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!subsystem_) return false;
    }
    if (device_) return true;
    SDL_AudioSpec want{};
    want.freq = outputRate;
    want.format = AUDIO_S16SYS;
    want.channels = outputChannels;
    want.samples = bufferFrames;
    want.callback = &SdlSound::fill;
    want.userdata = this;
    // No format changes allowed: the clips and the volume step are signed 16-bit stereo.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!device_) return false;
    everOpened_ = true;
    deviceOpen_.store(true);
    return true;
}

void SdlSound::shutDown()
{
    if (device_) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
        current_.reset();
        sounding_.store(false);
        deviceOpen_.store(false);
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
}

bool SdlSound::startClip(std::shared_ptr<const Clip> clip, std::uint64_t id)
{
    if (!bringUp()) {
        // A machine that never had a device stays silent without trying each time.
        if (!everOpened_) {
            std::lock_guard lock(mutex_);
            silent_ = true;
        }
        finished_.store(id);
        endSignal_.notify_all();
        return false;
    }
    SDL_LockAudioDevice(device_);
    current_ = std::move(clip);
    position_ = 0;
    currentId_ = id;
    sounding_.store(true);
    SDL_UnlockAudioDevice(device_);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlSound::stopClip(std::uint64_t id)
{
    if (device_) {
        SDL_LockAudioDevice(device_);
        current_.reset();
        sounding_.store(false);
        SDL_UnlockAudioDevice(device_);
    }
    finished_.store(id);
    endSignal_.notify_all();
}

void SdlSound::stop()
{
    {
        std::lock_guard lock(mutex_);
        if (silent_) return;
        next_.reset();
        requested_ = true;
        ++lastId_;
    }
    wakeKeeper();
}

void SdlSound::play(std::span<const std::uint8_t> wave, bool synchronous)
{
    if (wave.empty()) return;
    {
        std::lock_guard lock(mutex_);
        if (silent_) return;
    }
    // Decoding and conversion need no audio subsystem: done here, so that bad data is
    // skipped at once and the keeper only starts what is ready.
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(wave.data(), int(wave.size())), 1, &spec, &data, &length)) return;
    SDL_AudioCVT cvt{};
    const int needed =
        SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, outputChannels, outputRate);
    if (needed < 0) {
        SDL_FreeWAV(data);
        return;
    }
    auto clip = std::make_shared<Clip>(std::size_t(length) * std::size_t(std::max(1, cvt.len_mult)));
    std::memcpy(clip->data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = clip->data();
    cvt.len = int(length);
    if (needed && SDL_ConvertAudio(&cvt) != 0) return;
    clip->resize(needed ? std::size_t(cvt.len_cvt) : std::size_t(length));
    clip->resize(clip->size() / 4 * 4); // whole stereo frames
    if (clip->empty()) return;
    const std::uint32_t playing = lengthMs(*clip);
    std::uint64_t id = 0;
    {
        std::lock_guard lock(mutex_);
        if (silent_) return;
        next_ = std::move(clip);
        requested_ = true;
        id = ++lastId_;
    }
    wakeKeeper();
    if (synchronous) awaitEnd(id, playing);
}

} // namespace platform
