// Keyboard play on the real main window: every key against the mouse click it stands for (same
// board, points, sounds, choices, settings file), a level played to its end by keys alone
// against the same shots by mouse, the launcher cursor's moves and what the selected launcher
// shows.
#include <functional>
#include <sstream>

#include "lifecycle_fixture.h"

namespace windowtest {
namespace {

using platform::keyDown;
using platform::keyEnd;
using platform::keyHome;
using platform::keyLeft;
using platform::keyRight;
using platform::keySpace;
using platform::keyUp;
using rules::Side;
using window::LauncherRef;

constexpr int keyF2 = platform::keyF1 + 1;

bool samePicture(const platform::Bitmap& a, std::string_view resource) {
    platform::Bitmap b;
    if (!b.loadFromResource(resource) || a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

class Keys : public GameTest {
public:
    window::TestView& form() { return *ui; }

protected:
    // A fresh program on the same desktop, the pointer away from its window.
    void neuesSpiel() {
        TearDown();
        SetUp();
        host.movePointer({2, 2});
        run(1);
    }

    void taste(int key, platform::ShiftState shift = 0) {
        host.keyDown(key, shift);
        host.keyUp(key, shift);
        run(1);
    }

    platform::Image& feder(LauncherRef l) {
        return *(l.side == Side::top ? ui->federo : ui->federu)[std::size_t(l.col)];
    }
    // The keys that take the cursor from where it is to l: Up or Down, then Home or End, or
    // the shorter way round with Left or Right.
    std::vector<int> weg(LauncherRef l) const {
        const LauncherRef von = ui->keyboard.selected();
        std::vector<int> keys;
        if (von.side != l.side) keys.push_back(l.side == Side::top ? keyUp : keyDown);
        if (l.col == 0 && von.col != 0) return keys.push_back(keyHome), keys;
        if (l.col == rules::spalten - 1 && von.col != l.col) return keys.push_back(keyEnd), keys;
        const int rechts = (l.col - von.col + rules::spalten) % rules::spalten;
        const int links = rules::spalten - rechts;
        if (rechts <= links)
            keys.insert(keys.end(), std::size_t(rechts), keyRight);
        else
            keys.insert(keys.end(), std::size_t(links), keyLeft);
        return keys;
    }
    void waehle(LauncherRef l) {
        for (int k : weg(l)) taste(k);
        ASSERT_EQ(ui->keyboard.selected(), l);
    }

    // An explosion if there is one, else a landing in the emptiest column.
    LauncherRef naechsterSchuss() const {
        LauncherRef best{};
        int wert = -1000;
        for (Side side : {Side::top, Side::bottom})
            for (int w = 0; w < rules::spalten; ++w) {
                const LauncherRef l{side, w};
                if (!ui->spiel.wouldShoot(side, w)) continue;
                const rules::Treffer t = side == Side::top ? ui->spiel.findo(w) : ui->spiel.findu(w);
                const int platz = side == Side::top ? t.o - 1 : rules::azr - 1 - t.o;
                const int v = t.exp ? 100 + platz : platz;
                if (v > wert) wert = v, best = l;
            }
        return best;
    }

    std::string brett() const {
        std::ostringstream o;
        for (const auto& zeile : ui->stand.gitter) {
            for (auto v : zeile) o << v << ' ';
            o << '\n';
        }
        o << "pkt " << ui->stand.pkt << " mu " << ui->stand.mu << '\n';
        return o.str();
    }
    // Everything a click or a key may change, in one text so that a difference reads plainly.
    std::string zustand() {
        std::ostringstream o;
        const auto& s = ui->stand;
        o << brett() << "grad " << int(s.grad) << " varianz " << s.varianz << " level " << int(s.level)
          << " zeitein " << s.zeitein << " ton " << s.ton << " lauf " << s.lauf << " frei " << s.frei << " los "
          << s.los << " zeit " << s.zeit << " diff " << s.diff << '\n';
        for (const platform::Label* l : {ui->Label5.get(), ui->Label12.get(), ui->Label13.get(), ui->Label15.get()})
            o << '"' << l->caption() << "\" " << l->visible() << ' ';
        o << "start hint " << ui->start->hint() << " tonb hint " << ui->tonb->hint() << '\n';
        for (const platform::Control* c : {static_cast<const platform::Control*>(ui->Label9.get()),
                                           static_cast<const platform::Control*>(ui->Label10.get()),
                                           static_cast<const platform::Control*>(ui->Label11.get()),
                                           static_cast<const platform::Control*>(ui->Label15.get()),
                                           static_cast<const platform::Control*>(ui->zahl.get()),
                                           static_cast<const platform::Control*>(ui->zeitb.get()),
                                           static_cast<const platform::Control*>(ui->start.get()),
                                           static_cast<const platform::Control*>(ui->tonb.get()),
                                           static_cast<const platform::Control*>(ui->glow.get())})
            o << c->left() << ',' << c->top() << ' ';
        o << "\ncover " << ui->Panel1->visible() << " pointer hidden " << host.pointerHidden() << " level done "
          << form2().visible() << "\nsounds";
        for (const auto& n : host.soundNames()) o << ' ' << n;
        o << "\nsettings " << settingsFileText() << '\n';
        return o.str();
    }
};

// ---- every key against its click ----

enum class Lage { idle, slideIn, playing, covered };

struct Fall {
    const char* name;
    Lage lage;
    int key;
    platform::ShiftState shift;
    // What the mouse clicks instead, and with which button.
    std::function<platform::Control&(Keys&)> ziel;
    MouseButton knopf;
    bool wirkt; // the click changes something (a refusal's "no" counts)
    std::function<void(Keys&)> before = {};
};

std::ostream& operator<<(std::ostream& o, const Fall& c) { return o << c.name; }

class KeyAsClick : public Keys, public ::testing::WithParamInterface<Fall> {
protected:
    // Brings the fresh game into the case's situation; the keys that move the cursor (when the
    // click is on a launcher) come afterwards and cost the mouse run the same time.
    void lage(const Fall& c) {
        if (c.lage != Lage::idle) click(*ui->start);
        if (c.lage == Lage::playing || c.lage == Lage::covered) {
            ASSERT_TRUE(runUntil([&] { return ui->stand.frei; }, 2000));
        }
        if (c.lage == Lage::covered) {
            ui->abdecken();
        }
        if (c.before) c.before(*this);
        run(5);
    }
    std::optional<LauncherRef> launcherOf(const platform::Control& c) const {
        for (int i = 0; i < rules::spalten; ++i) {
            if (ui->federo[std::size_t(i)].get() == &c) return LauncherRef{Side::top, i};
            if (ui->federu[std::size_t(i)].get() == &c) return LauncherRef{Side::bottom, i};
        }
        return std::nullopt;
    }
    enum class Art { maus, tasten, nichts };
    // Runs the case once by mouse, by key or with neither; the state before and after.
    std::pair<std::string, std::string> spiele(const Fall& c, Art art) {
        lage(c);
        platform::Control& ziel = c.ziel(*this);
        if (auto l = launcherOf(ziel)) {
            const std::vector<int> keys = weg(*l);
            if (art == Art::tasten) {
                waehle(*l);
            } else {
                run(std::uint32_t(keys.size()));
            }
        }
        host.clearSounds();
        const std::string before = zustand();
        switch (art) {
        case Art::maus: click(ziel, c.knopf); break;
        case Art::tasten: taste(c.key, c.shift); break;
        case Art::nichts: run(1); break;
        }
        run(3000);
        return {before, zustand()};
    }
};

TEST_P(KeyAsClick, SameOutcomeAsTheMouse) {
    const Fall& c = GetParam();
    const auto [vorMaus, maus] = spiele(c, Art::maus);
    neuesSpiel();
    const auto [vorTasten, tasten] = spiele(c, Art::tasten);
    EXPECT_EQ(vorTasten, vorMaus);
    EXPECT_EQ(tasten, maus);
    // Against the same time passing without either: the case shows what it claims.
    neuesSpiel();
    const auto [vorNichts, nichts] = spiele(c, Art::nichts);
    if (c.wirkt) {
        EXPECT_NE(maus, nichts) << "the click changes nothing here: the case tests nothing";
    } else {
        EXPECT_EQ(maus, nichts);
    }
}

// The named control of the main window, looked up when the case runs.
#define CONTROL(name) [](Keys& k) -> platform::Control& { return *k.form().name; }
std::function<platform::Control&(Keys&)> oben(std::function<int(window::TestView&)> col) {
    return [col](Keys& k) -> platform::Control& {
        auto& f = k.form();
        return *f.federo[std::size_t(col(f))];
    };
}
std::function<platform::Control&(Keys&)> unten(std::function<int(window::TestView&)> col) {
    return [col](Keys& k) -> platform::Control& {
        auto& f = k.form();
        return *f.federu[std::size_t(col(f))];
    };
}
int fest(int c) { return c; }
// The first column whose shot from above (below) explodes or lands, as asked.
std::function<int(window::TestView&)> spalte(Side side, bool explodiert) {
    return [side, explodiert](window::TestView& f) {
        for (int w = 0; w < rules::spalten; ++w) {
            const rules::Treffer t = side == Side::top ? f.spiel.findo(w) : f.spiel.findu(w);
            if (t.gefunden && t.exp == explodiert) return w;
        }
        return 0;
    };
}
// Column 2 full up to the first field row with another colour: the release is refused.
void verstopft(Keys& k) {
    auto& g = k.form().stand.gitter;
    g[1][2] = (g[0][2] + 1) % 4;
}

using W = window::TestView;
const MouseButton L = MouseButton::Left, R = MouseButton::Right;
constexpr platform::ShiftState S = platform::ssShift;

INSTANTIATE_TEST_SUITE_P(
    Keyboard, KeyAsClick,
    ::testing::Values(
        Fall{"M_chooses_medium", Lage::idle, 'M', 0, CONTROL(Label10), L, true},
        Fall{"H_chooses_high", Lage::idle, 'H', 0, CONTROL(Label11), L, true},
        Fall{"N_already_chosen_does_nothing", Lage::idle, 'N', 0, CONTROL(Label9), L, false},
        Fall{"V_next_variant", Lage::idle, 'V', 0, CONTROL(Label15), L, true},
        Fall{"ShiftV_previous_variant", Lage::idle, 'V', S, CONTROL(Label15), R, true},
        Fall{"L_next_level", Lage::idle, 'L', 0, CONTROL(zahl), L, true},
        Fall{"ShiftL_previous_level", Lage::idle, 'L', S, CONTROL(zahl), R, true},
        Fall{"Z_time_limit", Lage::idle, 'Z', 0, CONTROL(zeitb), L, true},
        Fall{"T_sound_off", Lage::idle, 'T', 0, CONTROL(tonb), L, true},
        Fall{"F2_starts", Lage::idle, keyF2, 0, CONTROL(start), L, true},
        Fall{"Space_while_idle", Lage::idle, keySpace, 0, oben([](W&) { return fest(0); }), L, false},
        Fall{"F2_aborts_the_slide_in", Lage::slideIn, keyF2, 0, CONTROL(start), L, true},
        Fall{"Space_during_the_slide_in", Lage::slideIn, keySpace, 0, oben([](W&) { return fest(3); }), L, false},
        Fall{"F2_aborts_the_level", Lage::playing, keyF2, 0, CONTROL(start), L, true},
        Fall{"N_refused_while_playing", Lage::playing, 'N', 0, CONTROL(Label9), L, true},
        Fall{"M_refused_while_playing", Lage::playing, 'M', 0, CONTROL(Label10), L, true},
        Fall{"V_refused_while_playing", Lage::playing, 'V', 0, CONTROL(Label15), L, true},
        Fall{"L_refused_while_playing", Lage::playing, 'L', 0, CONTROL(zahl), L, true},
        Fall{"Z_refused_while_playing", Lage::playing, 'Z', 0, CONTROL(zeitb), L, true},
        Fall{"T_while_playing", Lage::playing, 'T', 0, CONTROL(tonb), L, true},
        Fall{"Space_lands_from_above", Lage::playing, keySpace, 0, oben(spalte(Side::top, false)), L, true},
        Fall{"Return_explodes_from_above", Lage::playing, platform::keyReturn, 0, oben(spalte(Side::top, true)), L, true},
        Fall{"Space_from_below", Lage::playing, keySpace, 0, unten([](W&) { return fest(7); }), L, true},
        Fall{"Space_refused", Lage::playing, keySpace, 0, oben([](W&) { return fest(2); }), L, true, verstopft},
        Fall{"M_under_the_cover", Lage::covered, 'M', 0, CONTROL(Label10), L, false},
        Fall{"F2_under_the_cover", Lage::covered, keyF2, 0, CONTROL(start), L, false},
        Fall{"Space_under_the_cover", Lage::covered, keySpace, 0, oben([](W&) { return fest(0); }), L, false}),
    [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

// ---- a level to its end ----

TEST_F(Keys, LevelPlayedByKeysMatchesTheSameShotsByMouse) {
    host.movePointer({2, 2});
    startLevel();
    std::vector<LauncherRef> schuesse;
    std::vector<std::string> spurMaus;
    for (int n = 0; n < 400 && !form2().visible(); ++n) {
        const LauncherRef l = naechsterSchuss();
        schuesse.push_back(l);
        click(feder(l));
        ASSERT_TRUE(runUntil([&] { return ui->stand.frei || form2().visible(); }, 10000));
        spurMaus.push_back(brett());
    }
    ASSERT_TRUE(form2().visible()) << "the level was not cleared by mouse";
    const std::vector<std::string> toeneMaus = host.soundNames();

    neuesSpiel();
    taste(keyF2);
    ASSERT_TRUE(runUntil([&] { return ui->stand.frei; }, 2000));
    std::vector<std::string> spurTasten;
    for (const LauncherRef& l : schuesse) {
        ASSERT_FALSE(form2().visible());
        waehle(l);
        taste(keySpace);
        ASSERT_TRUE(runUntil([&] { return ui->stand.frei || form2().visible(); }, 10000));
        spurTasten.push_back(brett());
    }
    EXPECT_EQ(spurTasten, spurMaus);
    EXPECT_TRUE(form2().visible());
    // The start sound, "start" and "einf", and every shot's "click", "expl", "lev" alike.
    EXPECT_EQ(host.soundNames(), toeneMaus);
}

// ---- the cursor ----

TEST_F(Keys, CursorMovesAndItsFrameFollows) {
    struct Weg {
        std::vector<int> keys;
        LauncherRef ziel;
    };
    const std::vector<Weg> wege = {
        {{}, {Side::top, 0}},
        {{keyLeft}, {Side::top, 12}}, // round from the first column to the last
        {{keyRight, keyRight}, {Side::top, 2}},
        {{keyEnd, keyRight}, {Side::top, 0}},
        {{keyRight, keyRight, keyRight, keyRight, keyRight, keyHome}, {Side::top, 0}},
        {{keyDown}, {Side::bottom, 0}},
        {{keyDown, keyEnd, keyLeft}, {Side::bottom, 11}},
        {{keyDown, keyRight, keyUp}, {Side::top, 1}},
        {{keyUp, keyUp}, {Side::top, 0}},
    };
    for (const Weg& w : wege) {
        neuesSpiel();
        for (int k : w.keys) taste(k);
        const LauncherRef l = ui->keyboard.selected();
        EXPECT_EQ(l, w.ziel) << "after " << w.keys.size() << " keys";
        const platform::Image* frame = ui->keyboard.frame();
        ASSERT_TRUE(frame && frame->visible());
        EXPECT_EQ(frame->left(), feder(w.ziel).left());
        EXPECT_EQ(frame->top(), w.ziel.side == Side::top ? feder(w.ziel).top() : rules::brettUnten);
    }
    // Keys with Ctrl or Alt belong to the desktop.
    neuesSpiel();
    taste(keyRight, platform::ssCtrl);
    taste('M', platform::ssAlt);
    EXPECT_EQ(ui->keyboard.selected(), (LauncherRef{Side::top, 0}));
    EXPECT_EQ(ui->stand.grad, 0);
}

TEST_F(Keys, SelectedLauncherShowsArmedOnlyWhileItCouldFire) {
    host.movePointer({2, 2});
    run(1);
    auto zeigt = [&](LauncherRef l, std::string_view bild) { return samePicture(feder(l).picture(), bild); };
    const LauncherRef erste{Side::top, 0};
    EXPECT_TRUE(zeigt(erste, "FED")) << "idle: nothing can fire";

    taste(keyF2);
    EXPECT_TRUE(zeigt(erste, "FED")) << "during the slide-in";
    ASSERT_TRUE(runUntil([&] { return ui->stand.frei; }, 2000));
    run(1);
    EXPECT_TRUE(zeigt(erste, "FEDG"));

    // Moving on leaves the old launcher at rest; below, the new one arms at its resting place.
    taste(keyDown);
    const LauncherRef unten{Side::bottom, 0};
    EXPECT_TRUE(zeigt(erste, "FED"));
    EXPECT_TRUE(zeigt(unten, "FEDG"));
    EXPECT_EQ(feder(unten).top(), rules::brettUnten);

    // Held, it shows pressed and the pointer hides, as under a held mouse button.
    host.keyDown(keySpace);
    run(1);
    EXPECT_TRUE(zeigt(unten, "ZUS"));
    EXPECT_EQ(feder(unten).top(), rules::brettUnten + rules::federDruck);
    EXPECT_TRUE(host.pointerHidden());
    // The cursor stays with the held launcher.
    taste(keyRight);
    EXPECT_EQ(ui->keyboard.selected(), unten);
    const int pkt = ui->stand.pkt;
    host.keyUp(keySpace);
    run(1);
    ASSERT_TRUE(runUntil([&] { return ui->stand.frei; }, 10000));
    run(1);
    EXPECT_NE(ui->stand.pkt, pkt) << "the release fired";
    EXPECT_FALSE(host.pointerHidden());
    EXPECT_TRUE(zeigt(unten, "FEDG")) << "armed again after its shot";

    // While a shot by mouse runs elsewhere, the selected launcher cannot fire and shows so.
    taste(keyUp);
    ASSERT_TRUE(zeigt(erste, "FEDG"));
    const int w = columnAbove(true);
    ASSERT_GT(w, 0);
    std::vector<bool> unterwegs;
    platform::Timer probe;
    probe.onTimer = [&] {
        if (!ui->stand.frei) unterwegs.push_back(zeigt(erste, "FED"));
    };
    probe.setInterval(100);
    shootAbove(w);
    waitForShotEnd();
    probe.setInterval(0);
    ASSERT_FALSE(unterwegs.empty());
    EXPECT_EQ(std::count(unterwegs.begin(), unterwegs.end(), false), 0);
    run(1);
    EXPECT_TRUE(zeigt(erste, "FEDG"));

    // A pointer resting on the launcher the cursor leaves keeps it armed by its own rules.
    taste(keyRight);
    host.movePointer(centreOf(*ui->federo[1]));
    run(1);
    taste(keyRight);
    run(1);
    EXPECT_TRUE(zeigt({Side::top, 1}, "FEDG"));
    EXPECT_TRUE(zeigt({Side::top, 2}, "FEDG"));

    // Aborted: nothing can fire any more.
    taste(keyF2);
    run(1);
    EXPECT_TRUE(zeigt({Side::top, 2}, "FED"));
    EXPECT_EQ(ui->keyboard.selected(), (LauncherRef{Side::top, 2}));
}

} // namespace
} // namespace windowtest
