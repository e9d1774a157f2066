// Sound and volume through the real main window: the saved loudness at start, the volume
// value of a position, saving on the slider's release, which sound each window event asks
// for and how, and silence while the sound is off.
#include "chrome_fixture.h"

namespace chrometest {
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
class StartLautstaerke : public Fenster, public ::testing::WithParamInterface<Laut> {};

TEST_P(StartLautstaerke, SliderVolumeAndValue)
{
    if (!GetParam().datei.empty()) schreibeDatei(GetParam().datei);
    starte();
    const int p = GetParam().position;
    EXPECT_EQ(ui->Trackbar1->Position(), p);
    EXPECT_EQ(host.waveVolume(), beideKanaele(std::uint32_t(p) * 655u));
    EXPECT_EQ(ui->Label7->caption(), std::to_string(p));
    const int rechts = ui->hig->right();
    EXPECT_EQ(ui->Label7->left(), rechts + (f->clientWidth() - 2 * ui->rand - rechts - ui->Label7->width()) / 2);
    EXPECT_EQ(ui->Label7->top(), ui->Trackbar1->top() - ui->Label7->height() - 3);
    std::vector<std::uint32_t> gesetzt;
    for (const std::uint32_t v : GetParam().folge) gesetzt.push_back(beideKanaele(v));
    EXPECT_EQ(host.lautstaerken, gesetzt);
    // The start sound comes after the volume is set, and nothing was saved.
    EXPECT_EQ(gespielt(), std::vector<std::string>{"start"});
    if (GetParam().datei.empty()) {
        EXPECT_FALSE(dateiDa());
    } else {
        EXPECT_EQ(datei(), GetParam().datei[0] + "\r\n");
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

TEST_F(Fenster, PositionToVolume)
{
    starte();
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

TEST_F(Fenster, SliderReleaseSavesTheLoudness)
{
    starte();
    host.clearSounds();
    // Press at the start of the track, drag to its end, let go.
    host.movePointer(bei(*ui->Trackbar1, 1, 5));
    host.press();
    laufen(5);
    EXPECT_EQ(ui->Trackbar1->Position(), 10);
    EXPECT_FALSE(dateiDa());
    host.movePointer(bei(*ui->Trackbar1, ui->Trackbar1->width() + 40, 5));
    laufen(5);
    EXPECT_EQ(ui->Trackbar1->Position(), 100);
    EXPECT_EQ(host.waveVolume(), beideKanaele(65500));
    host.release();
    laufen(5);
    EXPECT_EQ(gespielt(), std::vector<std::string>{"blub"});
    EXPECT_EQ(datei(), "Laut=100\r\n");
}

TEST_F(Fenster, CatalogueOfTheWindowsOwnEvents)
{
    starte();
    host.setOpenDocumentResult([](const std::string&) { return true; });
    struct Schritt {
        const char* was;
        std::function<void()> tun;
        std::vector<std::string> gespielt; // "!" marks a synchronous sound
        bool stopp;
    };
    const std::vector<Schritt> schritte = {
        {"sound off", [&] { klick(*ui->tonb); }, {}, true},
        {"sound on", [&] { klick(*ui->tonb); }, {"blub"}, false},
        {"info", [&] { klick(*ui->frage); }, {"blub"}, false},
        {"minimise", [&] { klick(*ui->mini); }, {"blub!"}, false},
        {"restore", [&] { host.restore(); laufen(10); }, {"blub!"}, false},
        {"volume value", [&] { ui->Trackbar1->setPosition(70); klick(*ui->Label7); }, {"blub"}, false},
        {"slider release", [&] { klick(*ui->Trackbar1); }, {"blub"}, false},
        {"close", [&] { klick(*ui->aus); }, {"ende!"}, true},
    };
    for (const Schritt& s : schritte) {
        host.clearSounds();
        s.tun();
        EXPECT_EQ(gespielt(), s.gespielt) << s.was;
        EXPECT_EQ(!host.stopRequests().empty(), s.stopp) << s.was;
    }
}

TEST_F(Fenster, NothingIsHeardWhileTheSoundIsOff)
{
    schreibeDatei({"Ton=aus"});
    starte();
    EXPECT_FALSE(ui->stand.ton);
    EXPECT_TRUE(gespielt().empty()); // not even "start"
    EXPECT_FALSE(ui->Label7->visible());
    EXPECT_FALSE(ui->Trackbar1->enabled());
    EXPECT_EQ(ui->tonb->hint(), "Ton einschalten");
    host.setOpenDocumentResult([](const std::string&) { return true; });

    klick(*ui->frage);
    klick(*ui->mini);
    host.restore();
    laufen(10);
    klick(*ui->Trackbar1); // disabled: no release handler either
    starteLevel();
    klick(*ui->start); // abandon the level
    laufen(10);
    EXPECT_TRUE(gespielt().empty());
    EXPECT_EQ(datei(), "Ton=aus\r\n");
}

} // namespace
} // namespace chrometest
