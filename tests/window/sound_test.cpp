// Sound and volume through the real main window: the saved loudness at start, the volume
// value of a position, saving on the slider's release, which sound each window event asks
// for and how, and silence while the sound is off.
#include "main_window_fixture.h"

namespace windowtest {
namespace {

constexpr std::uint32_t bothChannels(std::uint32_t i) { return i * 65536u + i; }

struct Loudness {
    const char* name;
    std::vector<std::string> settingsLines;
    int position;
    // The channel values set while the window is built: the designed 50 before the factor is
    // known (0), then what the volume read back gives (clamped to 10), then the saved loudness
    // when that moves the slider.
    std::vector<std::uint32_t> sequence;
};
// Test listings name the case, not the bytes of the table row.
void PrintTo(const Loudness& l, std::ostream* os) { *os << l.name; }
class StartLoudness : public MainWindowTest, public ::testing::WithParamInterface<Loudness> {};

TEST_P(StartLoudness, SliderVolumeAndValue)
{
    settingsBefore = GetParam().settingsLines;
    startGame();
    const int p = GetParam().position;
    EXPECT_EQ(ui->volume.Trackbar1->Position(), p);
    EXPECT_EQ(host.waveVolume(), bothChannels(std::uint32_t(p) * 655u));
    EXPECT_EQ(ui->volume.Label7->caption(), std::to_string(p));
    EXPECT_EQ(ui->volume.Label7->left(), panelCentred(ui->volume.Label7->width()));
    EXPECT_EQ(ui->volume.Label7->top(), ui->volume.Trackbar1->top() - ui->volume.Label7->height() - 3);
    std::vector<std::uint32_t> volumes;
    for (const std::uint32_t v : GetParam().sequence) volumes.push_back(bothChannels(v));
    EXPECT_EQ(host.volumesSet, volumes);
    // The start sound comes after the volume is set, and nothing was saved.
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"start"});
    if (GetParam().settingsLines.empty()) {
        EXPECT_FALSE(settingsFileExists());
    } else {
        EXPECT_EQ(settingsFileText(), GetParam().settingsLines[0] + "\r\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Sound, StartLoudness,
                         ::testing::Values(Loudness{"none", {}, 55, {0, 6550, 36025}},
                                           Loudness{"five", {"Laut=5"}, 10, {0, 6550}},
                                           Loudness{"ten", {"Laut=10"}, 10, {0, 6550}},
                                           Loudness{"hundred", {"Laut=100"}, 100, {0, 6550, 65500}},
                                           Loudness{"twohundredfifty", {"Laut=250"}, 100, {0, 6550, 65500}},
                                           Loudness{"abc", {"Laut=abc"}, 55, {0, 6550, 36025}},
                                           Loudness{"empty", {"Laut="}, 55, {0, 6550, 36025}},
                                           Loudness{"seventy", {"laut=70"}, 70, {0, 6550, 45850}},
                                           Loudness{"negative", {"Laut=-20"}, 10, {0, 6550}}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(MainWindowTest, PositionToVolume)
{
    startGame();
    struct Case {
        int position;
        std::uint32_t channel;
    };
    for (const Case tc : {Case{55, 36025}, Case{100, 65500}, Case{10, 6550}, Case{11, 7205}}) {
        slideTo(tc.position);
        EXPECT_EQ(host.waveVolume(), bothChannels(tc.channel)) << tc.position;
        EXPECT_EQ(ui->volume.Label7->caption(), std::to_string(tc.position));
    }
}

TEST_F(MainWindowTest, SliderReleaseSavesTheLoudness)
{
    startGame();
    host.clearSounds();
    // Press at the start of the track, drag to its end, let go.
    host.movePointer(pointIn(*ui->volume.Trackbar1, 1, 5));
    host.press();
    run(5);
    EXPECT_EQ(ui->volume.Trackbar1->Position(), 10);
    EXPECT_FALSE(settingsFileExists());
    host.movePointer(pointIn(*ui->volume.Trackbar1, ui->volume.Trackbar1->width() + 40, 5));
    run(5);
    EXPECT_EQ(ui->volume.Trackbar1->Position(), 100);
    EXPECT_EQ(host.waveVolume(), bothChannels(65500));
    host.release();
    run(5);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"blub"});
    EXPECT_EQ(settingsFileText(), "Laut=100\r\n");
}

TEST_F(MainWindowTest, CatalogueOfTheWindowsOwnEvents)
{
    startGame();
    host.setOpenDocumentResult([](const std::string&) { return true; });
    struct Step {
        const char* what;
        std::function<void()> tun;
        std::vector<std::string> soundsPlayed; // "!" marks a synchronous sound
        bool stops;
    };
    const std::vector<Step> steps = {
        {"sound off", [&] { click(*ui->title.tonb); }, {}, true},
        {"sound on", [&] { click(*ui->title.tonb); }, {"blub"}, false},
        {"info", [&] { click(*ui->title.frage); }, {"blub"}, false},
        {"minimise", [&] { click(*ui->title.mini); }, {"blub!"}, false},
        {"restore",
         [&] {
             host.restore();
             run(10);
         },
         {"blub!"},
         false},
        {"volume value",
         [&] {
             slideTo(70);
             host.clearSounds(); // the slider's own release sound
             click(*ui->volume.Label7);
         },
         {"blub"},
         false},
        {"slider release", [&] { click(*ui->volume.Trackbar1); }, {"blub"}, false},
        {"close", [&] { click(*ui->title.aus); }, {"ende!"}, true},
    };
    for (const Step& s : steps) {
        host.clearSounds();
        s.tun();
        EXPECT_EQ(soundsPlayed(), s.soundsPlayed) << s.what;
        EXPECT_EQ(!host.stopRequests().empty(), s.stops) << s.what;
    }
}

TEST_F(MainWindowTest, NothingIsHeardWhileTheSoundIsOff)
{
    writeSettingsFile({"Ton=aus"});
    startGame();
    EXPECT_FALSE(ui->volume.soundOn());
    EXPECT_TRUE(soundsPlayed().empty()); // not even "start"
    EXPECT_FALSE(ui->volume.Label7->visible());
    EXPECT_FALSE(ui->volume.Trackbar1->enabled());
    EXPECT_EQ(ui->title.tonb->hint(), "Ton einschalten");
    host.setOpenDocumentResult([](const std::string&) { return true; });

    click(*ui->title.frage);
    click(*ui->title.mini);
    host.restore();
    run(10);
    click(*ui->volume.Trackbar1); // disabled: no release handler either
    startLevel();
    click(*ui->lifecycle.start); // abandon the level
    run(10);
    EXPECT_TRUE(soundsPlayed().empty());
    EXPECT_EQ(settingsFileText(), "Ton=aus\r\n");
}

} // namespace
} // namespace windowtest
