// The program's sound output on SDL2_mixer: one sound at a time on a single channel, and the
// program's own two-channel output volume applied to every sample it mixes.
#pragma once

#include <atomic>
#include <cstdint>
#include <span>

struct Mix_Chunk;

namespace platform {

class SdlSound {
public:
    // Opens the default output device; without one the program stays silent.
    SdlSound();
    ~SdlSound();
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    bool available() const { return open_; }

    // Plays a complete RIFF WAVE file, cutting off the sound that plays now. Synchronous play
    // returns when the sound has ended; without a device (or with data that is no WAVE) the
    // call returns at once.
    void play(std::span<const std::uint8_t> wave, bool synchronous);
    void stop();

    // Low 16 bits left, high 16 bits right, 0 to 65535 each; 65535 leaves the samples as they are.
    std::uint32_t volume() const { return volume_.load(); }
    void setVolume(std::uint32_t value) { volume_.store(value); }

    // Mixer callback: scales the mixed stereo samples by the volume.
    void scale(std::uint8_t* stream, int bytes) const;

private:
    void waitForEnd(std::uint32_t maxMs);

    bool open_ = false;
    bool subsystem_ = false;
    Mix_Chunk* chunk_ = nullptr;
    std::atomic<std::uint32_t> volume_{0xFFFFFFFFu};
};

} // namespace platform
