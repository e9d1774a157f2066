// Sound through SDL2_mixer on one channel (a new sound cuts the old one off) with a post-mix
// step that applies the program's own volume, so nothing else on the machine is touched.
#include "platform/sdl/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace platform {

namespace {

constexpr int outputRate = 44100;
constexpr int outputChannels = 2;
constexpr int bufferFrames = 1024;
constexpr int channel = 0;

// The mixer's end-of-channel callback carries no user pointer; there is one player per process.
std::mutex endMutex;
std::condition_variable endSignal;

// Runs on the audio thread with the device locked: it must not take a lock that the waiting
// thread holds while it asks the mixer, so it only signals.
void channelEnded(int)
{
    endSignal.notify_all();
}

void silent(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card ALSA writes its complaints to standard error while SDL looks for a
// device; running silent is no error of the program's, so they are not shown. SDL loads the
// same library later and finds the handler set.
void quietAlsa()
{
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return;
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(lib, "snd_lib_error_set_handler"))) set(&silent);
}

void postMix(void* self, Uint8* stream, int bytes)
{
    static_cast<const SdlSound*>(self)->scale(stream, bytes);
}

} // namespace

SdlSound::SdlSound()
{
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    subsystem_ = true;
    // No format changes allowed: the volume step relies on signed 16-bit stereo.
    if (Mix_OpenAudioDevice(outputRate, AUDIO_S16SYS, outputChannels, bufferFrames, nullptr, 0) != 0) return;
    open_ = true;
    Mix_AllocateChannels(1);
    Mix_ChannelFinished(channelEnded);
    Mix_SetPostMix(postMix, this);
}

SdlSound::~SdlSound()
{
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_SetPostMix(nullptr, nullptr);
        Mix_ChannelFinished(nullptr);
        if (chunk_) Mix_FreeChunk(chunk_);
        Mix_CloseAudio();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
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

void SdlSound::stop()
{
    if (!open_) return;
    Mix_HaltChannel(channel);
}

void SdlSound::play(std::span<const std::uint8_t> wave, bool synchronous)
{
    if (!open_ || wave.empty()) return;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wave.data(), int(wave.size())), 1);
    if (!chunk) return;
    Mix_HaltChannel(channel);
    if (chunk_) Mix_FreeChunk(chunk_);
    chunk_ = chunk;
    if (Mix_PlayChannel(channel, chunk_, 0) < 0) return;
    if (!synchronous) return;
    // Bytes per millisecond of the converted chunk, for a bound on the wait.
    const std::uint32_t lengthMs = chunk_->alen / (outputRate / 1000 * outputChannels * 2);
    waitForEnd(lengthMs + 1000);
}

void SdlSound::waitForEnd(std::uint32_t maxMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    // The end callback wakes the wait; the short bound covers an end signalled between the
    // check and the wait.
    while (Mix_Playing(channel) && std::chrono::steady_clock::now() < deadline) {
        std::unique_lock lock(endMutex);
        endSignal.wait_for(lock, std::chrono::milliseconds(20));
    }
}

} // namespace platform
