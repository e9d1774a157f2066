// The program's sound output, beside the windows: what the host hands out for the sounds
// (SDL's audio device on the desktop, a record of every sound in the tests).
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    // One sound at a time; a new one cuts the old one off. `wave` is a complete RIFF WAVE file;
    // `name` is its resource name (for records). Synchronous play returns when it ended.
    virtual void playSound(const std::string& name, std::span<const std::uint8_t> wave, bool synchronous) = 0;
    virtual void stopSound() = 0;
    // The program's own output volume: low 16 bits left, high 16 bits right, 0 to 65535 each.
    virtual std::uint32_t waveVolume() = 0;
    virtual void setWaveVolume(std::uint32_t value) = 0;
};

} // namespace platform
