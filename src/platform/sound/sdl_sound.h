// The program's sound output on SDL2's audio device: one sound at a time, and the program's
// own two-channel output volume applied to every sample it outputs. The device is open only
// while something sounds, so that at rest no thread of the sound output runs or wakes.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/sound_output.h"

namespace platform {

class SdlSound : public SoundOutput {
public:
    // On the desktop starts the sound output's keeper thread; the audio subsystem comes up
    // there, so that the caller need not wait for it. In the page (one thread) it comes up
    // here. Without a device the program stays silent.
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

    // In the page the host's loop is the keeper: it calls tend() when tendInMs() (none: not
    // before the next sound) has passed. On the desktop the keeper thread does it all.
    void tend();
    std::optional<std::uint32_t> tendInMs() const;

private:
    using Clip = std::vector<std::uint8_t>; // converted to the output format

    void keep();
    static void fill(void* self, std::uint8_t* stream, int bytes);
    bool bringUp();
    void shutDown();
    // The keeper's steps: a sound started (false: no device, it is skipped) or stopped.
    bool startClip(std::shared_ptr<const Clip> clip, std::uint64_t id);
    void stopClip(std::uint64_t id);
    // Tells the keeper of a request (in the page: carries it out).
    void wakeKeeper();
    // Returns when sound `id` has ended, or a while after its length.
    void awaitEnd(std::uint64_t id, std::uint32_t lengthMs);
    // A converted clip's playing time.
    static std::uint32_t lengthMs(const Clip& clip);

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
    // The page's keeper (the loop's): since when the output is quiet, and whether the end of
    // the last sound started was seen.
    std::uint32_t quietSinceMs_ = 0;
    bool endSeen_ = true;
    // When the sound playing now is over at the latest: a page that has not let its audio run
    // yet (no gesture so far) plays nothing, and the sound counts as cut off then.
    std::uint32_t givenUpAtMs_ = 0;
    // A synchronous caller waits for its sound's end; the callback signals without a lock.
    static std::mutex endMutex_;
    static std::condition_variable endSignal_;
    std::thread keeper_; // the desktop's keeper; never started in the page
};

} // namespace platform
