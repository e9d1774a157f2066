// The program's sound output on SDL2's audio device: one sound at a time, and the program's
// own two-channel output volume applied to every sample it outputs. The device is open only
// while something sounds, so that at rest no thread of the sound output runs or wakes.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/sound_output.h"

namespace platform {

class SdlSound : public SoundOutput {
public:
    // Starts the sound output's keeper thread; the audio subsystem comes up there, so that
    // the caller need not wait for it. Without a device the program stays silent.
    SdlSound();
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    // Whether sounds can be played (waits for the audio subsystem's first answer).
    bool available() const;

    // Plays a complete RIFF WAVE file, cutting off the sound that plays now. Synchronous play
    // returns when the sound has ended; without a device (or with data that is no WAVE) the
    // call returns at once.
    void play(std::span<const std::uint8_t> wave, bool synchronous);
    void stop();

    // Low 16 bits left, high 16 bits right, 0 to 65535 each; 65535 leaves the samples as they are.
    std::uint32_t volume() const { return volume_.load(); }
    void setVolume(std::uint32_t value) { volume_.store(value); }

    // The window layer's sound output (the name is for records only).
    void playSound(const std::string&, std::span<const std::uint8_t> wave, bool synchronous) override
    {
        play(wave, synchronous);
    }
    void stopSound() override { stop(); }
    std::uint32_t waveVolume() override { return volume(); }
    void setWaveVolume(std::uint32_t value) override { setVolume(value); }

    // Scales interleaved signed 16-bit stereo samples by the volume.
    void scale(std::uint8_t* stream, int bytes) const;

    // Whether the output device is open now. It closes, and the audio subsystem with it,
    // `restAfterMs` after the last sound ended or was stopped; the next sound opens it again.
    bool deviceOpen() const { return deviceOpen_.load(); }
    static constexpr std::uint32_t restAfterMs = 400;

    // Whether every play and stop asked for so far has been carried out to its end: the last
    // sound ended, was cut off or was skipped. What the keeper did for them is done by then.
    bool quiet() const;
    // How many frames of sounds (not of silence) the device has taken so far.
    std::uint64_t framesOutput() const { return framesOutput_.load(); }

private:
    using Clip = std::vector<std::uint8_t>; // converted to the output format

    void keep();
    static void fill(void* self, std::uint8_t* stream, int bytes);
    bool bringUp();
    void shutDown();

    // Requests from the caller to the keeper thread, under `mutex_`.
    mutable std::mutex mutex_;
    mutable std::condition_variable wake_;
    std::shared_ptr<const Clip> next_; // what the next request plays; none: stop
    bool requested_ = false;
    bool quit_ = false;
    int ready_ = 0;       // 0 until the subsystem first answered, then 1 (up) or -1 (no sound)
    bool silent_ = false; // no device could ever be opened: sounds are skipped
    std::uint64_t lastId_ = 0;

    // The keeper thread's own.
    bool subsystem_ = false;
    bool everOpened_ = false;
    std::uint32_t device_ = 0;

    // Shared with the audio callback, which runs with the device locked.
    std::shared_ptr<const Clip> current_;
    std::size_t position_ = 0;
    std::uint64_t currentId_ = 0;
    std::atomic<bool> sounding_{false};
    std::atomic<std::uint64_t> finished_{0}; // the last sound that ended, was cut off or skipped
    std::atomic<std::uint64_t> framesOutput_{0};

    std::atomic<bool> deviceOpen_{false};
    std::atomic<std::uint32_t> volume_{0xFFFFFFFFu};
    std::thread keeper_;
};

} // namespace platform
