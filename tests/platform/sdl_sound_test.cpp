// Sound through SDL's disk audio driver, which writes the mixed output (signed 16-bit stereo,
// 44100 Hz) to a file: what was played, what cut it off, how the volume scales it.
#include "platform/os/places.h"
#include "platform/sound/sdl_sound.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using platform::SdlSound;
using namespace std::chrono_literals;

namespace {

constexpr int rate = 44100;
// A sound that still plays however late the test goes on, or that a wait for it would show.
constexpr int longMs = 10000;

// A mono 16-bit WAVE at the output rate holding one constant level, so that each of its
// samples can be recognised in the output exactly.
std::vector<std::uint8_t> wave(std::int16_t level, int ms)
{
    const std::uint32_t frames = std::uint32_t(rate) * std::uint32_t(ms) / 1000;
    const std::uint32_t data = frames * 2;
    std::vector<std::uint8_t> w(44 + data);
    std::size_t at = 0;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) w[at++] = std::uint8_t(v >> (8 * i));
    };
    auto u16 = [&](std::uint16_t v) {
        w[at++] = std::uint8_t(v);
        w[at++] = std::uint8_t(v >> 8);
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) w[at++] = std::uint8_t(t[i]);
    };
    tag("RIFF");
    u32(36 + data);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(data);
    for (std::uint32_t i = 0; i < frames; ++i) u16(std::uint16_t(level));
    return w;
}

struct Frame {
    std::int16_t left, right;
};

// Each test runs its player against a disk file of its own and reads it when the player closed.
class DiskSound : public ::testing::Test {
protected:
    void SetUp() override
    {
        file_ = fs::temp_directory_path() / ("kalotta-sound-" + std::to_string(getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".raw");
        platform::setEnvironmentValue("SDL_AUDIODRIVER", "disk");
        platform::setEnvironmentValue("SDL_DISKAUDIOFILE", file_.string());
    }
    void TearDown() override { fs::remove(file_); }

    std::vector<Frame> output() const
    {
        std::ifstream in(file_, std::ios::binary);
        std::vector<Frame> f;
        Frame x;
        while (in.read(reinterpret_cast<char*>(&x), sizeof x)) f.push_back(x);
        return f;
    }
    // Frames at this level; the mixer's format conversion may round a level down by one.
    static bool near(int got, int want) { return got == want || (want != 0 && std::abs(got - want) <= 1); }
    static std::size_t count(const std::vector<Frame>& out, std::int16_t l, std::int16_t r)
    {
        std::size_t n = 0;
        for (const Frame& f : out) n += near(f.left, l) && near(f.right, r);
        return n;
    }

    fs::path file_;
};

// Threads of this process whose name starts with SDL's audio thread name.
int audioThreads()
{
    int n = 0;
    for (const auto& t : fs::directory_iterator("/proc/self/task")) {
        std::ifstream comm(t.path() / "comm");
        std::string name;
        std::getline(comm, name);
        n += name.rfind("SDLAudio", 0) == 0;
    }
    return n;
}

// Waits until `reached` holds, however slow the machine. False only after a minute, which no
// wait here takes but a hang: the caller reports it as one.
template <class Condition>
bool eventually(Condition reached)
{
    const auto hang = std::chrono::steady_clock::now() + 60s;
    while (!reached()) {
        if (std::chrono::steady_clock::now() > hang) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// Plays the sound and waits until it has ended (not through synchronous play, which gives up
// after a margin that a loaded machine may need).
void playWhole(SdlSound& s, const std::vector<std::uint8_t>& sound)
{
    s.play(sound, false);
    ASSERT_TRUE(eventually([&] { return s.quiet(); })) << "hangs: the sound never ended";
}

} // namespace

// At rest nothing of the sound output runs: the device is closed and SDL's audio thread gone.
// The next sound opens it again and reaches the output from its first sample on.
TEST_F(DiskSound, TheDeviceRestsWhileSilentAndWakesWithTheWholeNextSound)
{
    SdlSound s;
    s.setVolume(0x80008000u);
    // It closes a rest after the end, not right at it, where the last buffer may not have been
    // heard yet: so no sooner than the rest after the play began.
    auto began = std::chrono::steady_clock::now();
    s.play(wave(12000, 100), true);
    ASSERT_TRUE(eventually([&] { return !s.deviceOpen(); })) << "hangs: the device stays open while nothing sounds";
    EXPECT_GE(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(SdlSound::restAfterMs))
        << "closed right at the end: the last buffer may be cut off";
    // The thread ends a moment after it was joined.
    EXPECT_TRUE(eventually([] { return audioThreads() == 0; })) << "hangs: SDL's audio thread stays at rest";

    // The disk driver starts a new file each time the device opens.
    began = std::chrono::steady_clock::now();
    s.play(wave(14000, 100), true);
    ASSERT_TRUE(eventually([&] { return !s.deviceOpen(); })) << "hangs: the device stays open while nothing sounds";
    EXPECT_GE(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(SdlSound::restAfterMs));
    const auto out = output();
    EXPECT_EQ(count(out, 7000, 7000), std::size_t(rate / 10))
        << "the sound after the rest is not whole or not at the volume";
    // Whole from its first sample on: one unbroken run at the level. (How soon it starts is
    // the machine's matter: SDL writes silence while a device just opened is still paused.)
    std::size_t first = 0;
    while (first < out.size() && out[first].left == 0) ++first;
    std::size_t run = 0;
    while (first + run < out.size() && near(out[first + run].left, 7000)) ++run;
    EXPECT_EQ(run, std::size_t(rate / 10)) << "the sound after the rest lost its start or was broken up";

    s.stop(); // stopping at rest opens nothing
    ASSERT_TRUE(eventually([&] { return s.quiet(); })) << "hangs: the stop was never carried out";
    EXPECT_FALSE(s.deviceOpen());
}

TEST_F(DiskSound, SynchronousPlayReturnsWhenTheWholeSoundWasOutput)
{
    {
        SdlSound s;
        ASSERT_TRUE(s.available());
        const auto t0 = std::chrono::steady_clock::now();
        s.play(wave(12000, 200), true);
        EXPECT_GE(std::chrono::steady_clock::now() - t0, 180ms) << "returned before the sound ended";
    }
    EXPECT_EQ(count(output(), 12000, 12000), std::size_t(rate / 5));
}

TEST_F(DiskSound, ANewSoundCutsTheOldOneOff)
{
    std::vector<Frame> out;
    {
        SdlSound s;
        s.play(wave(10000, longMs), false);
        ASSERT_TRUE(eventually([&] { return s.framesOutput() > 0; })) << "hangs: the first sound was never output";
        playWhole(s, wave(20000, 100));
    }
    out = output();
    EXPECT_LT(count(out, 10000, 10000), std::size_t(rate) * longMs / 1000) << "the first sound played on";
    EXPECT_EQ(count(out, 20000, 20000), std::size_t(rate / 10));
    std::size_t firstNew = 0;
    while (firstNew < out.size() && !near(out[firstNew].left, 20000)) ++firstNew;
    for (std::size_t i = firstNew; i < out.size(); ++i)
        ASSERT_FALSE(near(out[i].left, 10000)) << "the old sound came back at frame " << i;
}

TEST_F(DiskSound, VolumeScalesEachChannelLinearly)
{
    struct Case {
        std::uint32_t volume;
        std::int16_t left, right;
    };
    // level 16000 x channel / 65535, truncated; 36025 is the game's middle position 55.
    const Case cases[] = {
        {0xFFFFFFFFu, 16000, 16000},
        {0x80004000u, 4000, 8000},
        {36025u * 65536u + 36025u, 8795, 8795},
        {0x0000FFFFu, 16000, 0},
        {0u, 0, 0},
    };
    for (const Case& c : cases) {
        {
            SdlSound s;
            s.setVolume(c.volume);
            EXPECT_EQ(s.volume(), c.volume);
            playWhole(s, wave(16000, 100));
        }
        const auto out = output();
        if (c.left || c.right)
            EXPECT_EQ(count(out, c.left, c.right), std::size_t(rate / 10)) << std::hex << c.volume;
        else
            EXPECT_EQ(count(out, 0, 0), out.size()) << "volume 0 must be silent";
    }
}

TEST_F(DiskSound, StopPurgesTheSoundAtOnce)
{
    std::uint64_t atStop = 0;
    {
        SdlSound s;
        s.play(wave(10000, longMs), false);
        ASSERT_TRUE(eventually([&] { return s.framesOutput() > 0; })) << "hangs: the sound was never output";
        s.stop();
        ASSERT_TRUE(eventually([&] { return s.quiet(); })) << "hangs: the stop was never carried out";
        atStop = s.framesOutput();
        s.stop(); // stopping with nothing playing is harmless
        // The device goes on, with silence if the sound was purged, until it rests.
        ASSERT_TRUE(eventually([&] { return !s.deviceOpen(); })) << "hangs: the device stays open after the stop";
    }
    const std::size_t played = count(output(), 10000, 10000);
    EXPECT_GT(played, 0u);
    EXPECT_LE(played, atStop) << "the sound played on after the stop";
}

TEST_F(DiskSound, DataThatIsNoWaveIsSkipped)
{
    SdlSound s;
    const std::vector<std::uint8_t> junk(100, 7);
    s.play(junk, true);
    s.play({}, true);
    SUCCEED();
}

TEST(NoSoundDevice, SoundsAreSkippedAndSynchronousPlayReturnsAtOnce)
{
    platform::setEnvironmentValue("SDL_AUDIODRIVER", "no-such-driver");
    SdlSound s;
    EXPECT_FALSE(s.available());
    // Waiting for the sound would take its whole length; returning takes no time at all.
    const auto t0 = std::chrono::steady_clock::now();
    s.play(wave(10000, longMs), true);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(longMs))
        << "waited for a sound that cannot play";
    s.stop();
    s.setVolume(0x12345678u);
    EXPECT_EQ(s.volume(), 0x12345678u);
}
