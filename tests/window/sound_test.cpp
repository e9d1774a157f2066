// Sound and volume through the real main window: the saved loudness at start, the volume
// value of a position, saving on the slider's release, which sound each window event asks
// for and how, and silence while the sound is off.
#include "main_window_fixture.h"

namespace windowtest {
namespace {

constexpr std::uint32_t beideKanaele(std::uint32_t i) { return i * 65536u + i; }

struct Laut {
    const char* name;
    std::vector<std::string> datei;
    int position;
    // The channel values set while the window is built: the designed 50 before the factor is
    // known (0), then what the volume read back gives (clamped to 10), then the saved loudness
    // when that moves the slider.
    std::vector<std::uint32_t> folge;
};
// Test listings name the case, not the bytes of the table row.
void PrintTo(const Laut& l, std::ostream* os) { *os << l.name; }
class StartLautstaerke : public MainWindowTest, public ::testing::WithParamInterface<Laut> {};

TEST_P(StartLautstaerke, SliderVolumeAndValue)
{
    if (!GetParam().datei.empty()) writeSettingsFile(GetParam().datei);
    startGame();
    const int p = GetParam().position;
    EXPECT_EQ(ui->Trackbar1->Position(), p);
    EXPECT_EQ(host.waveVolume(), beideKanaele(std::uint32_t(p) * 655u));
    EXPECT_EQ(ui->Label7->caption(), std::to_string(p));
    const int rechts = ui->hig->right();
    EXPECT_EQ(ui->Label7->left(), rechts + (f->clientWidth() - 2 * ui->rand - rechts - ui->Label7->width()) / 2);
    EXPECT_EQ(ui->Label7->top(), ui->Trackbar1->top() - ui->Label7->height() - 3);
    std::vector<std::uint32_t> gesetzt;
    for (const std::uint32_t v : GetParam().folge) gesetzt.push_back(beideKanaele(v));
    EXPECT_EQ(host.volumesSet, gesetzt);
    // The start sound comes after the volume is set, and nothing was saved.
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"start"});
    if (GetParam().datei.empty()) {
        EXPECT_FALSE(settingsFileExists());
    } else {
        EXPECT_EQ(settingsFileText(), GetParam().datei[0] + "\r\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sound, StartLautstaerke,
    ::testing::Values(Laut{"none", {}, 55, {0, 6550, 36025}}, Laut{"five", {"Laut=5"}, 10, {0, 6550}},
                      Laut{"ten", {"Laut=10"}, 10, {0, 6550}}, Laut{"hundred", {"Laut=100"}, 100, {0, 6550, 65500}},
                      Laut{"twohundredfifty", {"Laut=250"}, 100, {0, 6550, 65500}},
                      Laut{"abc", {"Laut=abc"}, 55, {0, 6550, 36025}}, Laut{"empty", {"Laut="}, 55, {0, 6550, 36025}},
                      Laut{"seventy", {"laut=70"}, 70, {0, 6550, 45850}}, Laut{"negative", {"Laut=-20"}, 10, {0, 6550}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(MainWindowTest, PositionToVolume)
{
    startGame();
    struct Fall {
        int position;
        std::uint32_t kanal;
    };
    for (const Fall fall : {Fall{55, 36025}, Fall{100, 65500}, Fall{10, 6550}, Fall{11, 7205}}) {
        ui->Trackbar1->setPosition(fall.position);
        EXPECT_EQ(host.waveVolume(), beideKanaele(fall.kanal)) << fall.position;
        EXPECT_EQ(ui->Label7->caption(), std::to_string(fall.position));
    }
}

TEST_F(MainWindowTest, SliderReleaseSavesTheLoudness)
{
    startGame();
    host.clearSounds();
    // Press at the start of the track, drag to its end, let go.
    host.movePointer(pointIn(*ui->Trackbar1, 1, 5));
    host.press();
    run(5);
    EXPECT_EQ(ui->Trackbar1->Position(), 10);
    EXPECT_FALSE(settingsFileExists());
    host.movePointer(pointIn(*ui->Trackbar1, ui->Trackbar1->width() + 40, 5));
    run(5);
    EXPECT_EQ(ui->Trackbar1->Position(), 100);
    EXPECT_EQ(host.waveVolume(), beideKanaele(65500));
    host.release();
    run(5);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"blub"});
    EXPECT_EQ(settingsFileText(), "Laut=100\r\n");
}

TEST_F(MainWindowTest, CatalogueOfTheWindowsOwnEvents)
{
    startGame();
    host.setOpenDocumentResult([](const std::string&) { return true; });
    struct Schritt {
        const char* was;
        std::function<void()> tun;
        std::vector<std::string> soundsPlayed; // "!" marks a synchronous sound
        bool stopp;
    };
    const std::vector<Schritt> schritte = {
        {"sound off", [&] { click(*ui->tonb); }, {}, true},
        {"sound on", [&] { click(*ui->tonb); }, {"blub"}, false},
        {"info", [&] { click(*ui->frage); }, {"blub"}, false},
        {"minimise", [&] { click(*ui->mini); }, {"blub!"}, false},
        {"restore", [&] { host.restore(); run(10); }, {"blub!"}, false},
        {"volume value", [&] { ui->Trackbar1->setPosition(70); click(*ui->Label7); }, {"blub"}, false},
        {"slider release", [&] { click(*ui->Trackbar1); }, {"blub"}, false},
        {"close", [&] { click(*ui->aus); }, {"ende!"}, true},
    };
    for (const Schritt& s : schritte) {
        host.clearSounds();
        s.tun();
        EXPECT_EQ(soundsPlayed(), s.soundsPlayed) << s.was;
        EXPECT_EQ(!host.stopRequests().empty(), s.stopp) << s.was;
    }
}

TEST_F(MainWindowTest, NothingIsHeardWhileTheSoundIsOff)
{
    writeSettingsFile({"Ton=aus"});
    startGame();
    EXPECT_FALSE(ui->stand.ton);
    EXPECT_TRUE(soundsPlayed().empty()); // not even "start"
    EXPECT_FALSE(ui->Label7->visible());
    EXPECT_FALSE(ui->Trackbar1->enabled());
    EXPECT_EQ(ui->tonb->hint(), "Ton einschalten");
    host.setOpenDocumentResult([](const std::string&) { return true; });

    click(*ui->frage);
    click(*ui->mini);
    host.restore();
    run(10);
    click(*ui->Trackbar1); // disabled: no release handler either
    startLevel();
    click(*ui->start); // abandon the level
    run(10);
    EXPECT_TRUE(soundsPlayed().empty());
    EXPECT_EQ(settingsFileText(), "Ton=aus\r\n");
}

} // namespace
} // namespace windowtest
