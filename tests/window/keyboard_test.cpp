// Keyboard play on the real main window: every key against the mouse click it stands for (same
// board, points, sounds, choices, settings file), a level played to its end by keys alone
// against the same shots by mouse, the launcher cursor's moves and what the selected launcher
// shows.
#include <functional>
#include <optional>
#include <sstream>

#include "best_shot.h"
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

using platform::keyF2;

class Keys : public GameTest {
public:
    window::TestView& form() { return *ui; }
    const platform::Image& launcher(LauncherRef l) const
    {
        return *(l.side == Side::top ? ui->board.federo : ui->board.federu)[std::size_t(l.col)];
    }

protected:
    // A fresh program on the same desktop, the pointer away from its window.
    void freshGame()
    {
        TearDown();
        SetUp();
        host.movePointer({2, 2});
        run(1);
    }

    void tap(int key, platform::ShiftState shift = 0)
    {
        host.keyDown(key, shift);
        host.keyUp(key, shift);
        run(1);
    }

    // The keys that take the cursor from where it is to l: Up or Down, then Home or End, or
    // the shorter way round with Left or Right.
    std::vector<int> keysTo(LauncherRef l) const
    {
        const LauncherRef from = ui->keyboard.selected();
        std::vector<int> keys;
        if (from.side != l.side) keys.push_back(l.side == Side::top ? keyUp : keyDown);
        if (l.col == 0 && from.col != 0) return keys.push_back(keyHome), keys;
        if (l.col == rules::boardColumns - 1 && from.col != l.col) return keys.push_back(keyEnd), keys;
        const int rightEdge = (l.col - from.col + rules::boardColumns) % rules::boardColumns;
        const int leftEdge = rules::boardColumns - rightEdge;
        if (rightEdge <= leftEdge)
            keys.insert(keys.end(), std::size_t(rightEdge), keyRight);
        else
            keys.insert(keys.end(), std::size_t(leftEdge), keyLeft);
        return keys;
    }
    void select(LauncherRef l)
    {
        for (int k : keysTo(l)) tap(k);
        ASSERT_EQ(ui->keyboard.selected(), l);
    }

    // An explosion if there is one, else a landing in the emptiest column.
    LauncherRef nextShot() const
    {
        const std::optional<rules::test::BestShot> shot = rules::test::bestShot(ui->game);
        return shot ? LauncherRef{shot->side, shot->col} : LauncherRef{};
    }

    std::string board() const
    {
        std::ostringstream o;
        for (const auto& row : ui->state.gitter) {
            for (auto v : row) o << v << ' ';
            o << '\n';
        }
        o << "pkt " << ui->state.pkt << " mu " << ui->state.mu << '\n';
        return o.str();
    }
    // Everything a click or a key may change, in one text so that a difference reads plainly.
    std::string state()
    {
        std::ostringstream o;
        const auto& s = ui->state;
        const flow::ClockState& t = ui->clock.state();
        o << board() << "grad " << int(s.grad) << " varianz " << ui->options.variant() << " level " << int(s.level)
          << " zeitein " << t.zeitein << " ton " << ui->volume.soundOn() << " lauf " << ui->run.lauf << " frei "
          << s.frei << " los " << ui->run.los << " zeit " << t.zeit << " diff " << t.diff << '\n';
        for (const platform::Label* l :
             {ui->panel.Label5.get(), ui->clock.Label12.get(), ui->clock.Label13.get(), ui->options.Label15.get()})
            o << '"' << l->caption() << "\" " << l->visible() << ' ';
        o << "start hint " << ui->lifecycle.start->hint() << " tonb hint " << ui->title.tonb->hint() << '\n';
        for (const platform::Control* c : {static_cast<const platform::Control*>(ui->options.Label9.get()),
                                           static_cast<const platform::Control*>(ui->options.Label10.get()),
                                           static_cast<const platform::Control*>(ui->options.Label11.get()),
                                           static_cast<const platform::Control*>(ui->options.Label15.get()),
                                           static_cast<const platform::Control*>(ui->options.zahl.get()),
                                           static_cast<const platform::Control*>(ui->options.zeitb.get()),
                                           static_cast<const platform::Control*>(ui->lifecycle.start.get()),
                                           static_cast<const platform::Control*>(ui->title.tonb.get()),
                                           static_cast<const platform::Control*>(ui->options.glow.get())})
            o << c->left() << ',' << c->top() << ' ';
        o << "\ncover " << ui->cover.Panel1->visible() << " pointer hidden " << host.pointerHidden() << " level done "
          << form2().visible() << "\nsounds";
        for (const auto& n : host.soundNames()) o << ' ' << n;
        o << "\nsettings " << settingsFileText() << '\n';
        return o.str();
    }
};

// ---- every key against its click ----

enum class Situation { idle, slideIn, playing, covered };

struct Case {
    const char* name;
    Situation situation;
    int key;
    platform::ShiftState shift;
    // What the mouse clicks instead, and with which button.
    std::function<const platform::Control&(Keys&)> target;
    MouseButton button;
    bool hasEffect; // the click changes something (a refusal's "no" counts)
    std::function<void(Keys&)> before = {};
};

std::ostream& operator<<(std::ostream& o, const Case& c) { return o << c.name; }

class KeyAsClick : public Keys, public ::testing::WithParamInterface<Case> {
protected:
    // Brings the fresh game into the case's situation; the keys that move the cursor (when the
    // click is on a launcher) come afterwards and cost the mouse run the same time.
    void situation(const Case& c)
    {
        if (c.situation != Situation::idle) click(*ui->lifecycle.start);
        if (c.situation == Situation::playing || c.situation == Situation::covered) {
            ASSERT_TRUE(runUntil([&] { return ui->state.frei; }, 2000));
        }
        if (c.situation == Situation::covered) {
            ui->abdecken();
        }
        if (c.before) c.before(*this);
        run(5);
    }
    std::optional<LauncherRef> launcherOf(const platform::Control& c) const
    {
        for (int i = 0; i < rules::boardColumns; ++i) {
            if (ui->board.federo[std::size_t(i)].get() == &c) return LauncherRef{Side::top, i};
            if (ui->board.federu[std::size_t(i)].get() == &c) return LauncherRef{Side::bottom, i};
        }
        return std::nullopt;
    }
    enum class Way { mouse, keys, nothing };
    // Runs the case once by mouse, by key or with neither; the state before and after.
    std::pair<std::string, std::string> play(const Case& c, Way way)
    {
        situation(c);
        const platform::Control& target = c.target(*this);
        if (auto l = launcherOf(target)) {
            const std::vector<int> keys = keysTo(*l);
            if (way == Way::keys) {
                select(*l);
            } else {
                run(std::uint32_t(keys.size()));
            }
        }
        host.clearSounds();
        const std::string before = state();
        switch (way) {
        case Way::mouse: click(target, c.button); break;
        case Way::keys: tap(c.key, c.shift); break;
        case Way::nothing: run(1); break;
        }
        run(3000);
        return {before, state()};
    }
};

TEST_P(KeyAsClick, SameOutcomeAsTheMouse)
{
    const Case& c = GetParam();
    const auto [beforeMouse, mouse] = play(c, Way::mouse);
    freshGame();
    const auto [beforeKeys, keys] = play(c, Way::keys);
    EXPECT_EQ(beforeKeys, beforeMouse);
    EXPECT_EQ(keys, mouse);
    // Against the same time passing without either: the case shows what it claims.
    freshGame();
    const auto [beforeNothing, nothing] = play(c, Way::nothing);
    if (c.hasEffect) {
        EXPECT_NE(mouse, nothing) << "the click changes nothing here: the case tests nothing";
    } else {
        EXPECT_EQ(mouse, nothing);
    }
}

// The named control of the main window, looked up when the case runs.
#define CONTROL(name) [](Keys& k) -> const platform::Control& { return *k.form().name; }
// The launcher above (below) the column that col gives, looked up when the case runs.
std::function<const platform::Control&(Keys&)> above(std::function<int(window::TestView&)> col)
{
    return [col](Keys& k) -> const platform::Control& { return k.launcher({Side::top, col(k.form())}); };
}
std::function<const platform::Control&(Keys&)> below(std::function<int(window::TestView&)> col)
{
    return [col](Keys& k) -> const platform::Control& { return k.launcher({Side::bottom, col(k.form())}); };
}
// The first column whose shot from above (below) explodes or lands, as asked.
std::function<int(window::TestView&)> column(Side side, bool explodes)
{
    return [side, explodes](window::TestView& f) {
        for (int w = 0; w < rules::boardColumns; ++w) {
            const rules::Hit t = side == Side::top ? f.game.findo(w) : f.game.findu(w);
            if (t.found && t.exp == explodes) return w;
        }
        return 0;
    };
}
// Column 2 full up to the first field row with another colour: the release is refused.
void blocked(Keys& k)
{
    const auto& g = k.form().state.gitter;
    k.form().setBoardCell(1, 2, (g[0][2] + 1) % 4);
}

using W = window::TestView;
const MouseButton L = MouseButton::Left, R = MouseButton::Right;
constexpr platform::ShiftState S = platform::ssShift;

INSTANTIATE_TEST_SUITE_P(
    Keyboard, KeyAsClick,
    ::testing::Values(
        Case{"M_chooses_medium", Situation::idle, 'M', 0, CONTROL(options.Label10), L, true},
        Case{"H_chooses_high", Situation::idle, 'H', 0, CONTROL(options.Label11), L, true},
        Case{"N_already_chosen_does_nothing", Situation::idle, 'N', 0, CONTROL(options.Label9), L, false},
        Case{"V_next_variant", Situation::idle, 'V', 0, CONTROL(options.Label15), L, true},
        Case{"ShiftV_previous_variant", Situation::idle, 'V', S, CONTROL(options.Label15), R, true},
        Case{"L_next_level", Situation::idle, 'L', 0, CONTROL(options.zahl), L, true},
        Case{"ShiftL_previous_level", Situation::idle, 'L', S, CONTROL(options.zahl), R, true},
        Case{"Z_time_limit", Situation::idle, 'Z', 0, CONTROL(options.zeitb), L, true},
        Case{"T_sound_off", Situation::idle, 'T', 0, CONTROL(title.tonb), L, true},
        Case{"F2_starts", Situation::idle, keyF2, 0, CONTROL(lifecycle.start), L, true},
        Case{"Space_while_idle", Situation::idle, keySpace, 0, above([](W&) { return 0; }), L, false},
        Case{"F2_aborts_the_slide_in", Situation::slideIn, keyF2, 0, CONTROL(lifecycle.start), L, true},
        Case{"Space_during_the_slide_in", Situation::slideIn, keySpace, 0, above([](W&) { return 3; }), L, false},
        Case{"F2_aborts_the_level", Situation::playing, keyF2, 0, CONTROL(lifecycle.start), L, true},
        Case{"N_refused_while_playing", Situation::playing, 'N', 0, CONTROL(options.Label9), L, true},
        Case{"M_refused_while_playing", Situation::playing, 'M', 0, CONTROL(options.Label10), L, true},
        Case{"V_refused_while_playing", Situation::playing, 'V', 0, CONTROL(options.Label15), L, true},
        Case{"L_refused_while_playing", Situation::playing, 'L', 0, CONTROL(options.zahl), L, true},
        Case{"Z_refused_while_playing", Situation::playing, 'Z', 0, CONTROL(options.zeitb), L, true},
        Case{"T_while_playing", Situation::playing, 'T', 0, CONTROL(title.tonb), L, true},
        Case{"Space_lands_from_above", Situation::playing, keySpace, 0, above(column(Side::top, false)), L, true},
        Case{"Return_explodes_from_above", Situation::playing, platform::keyReturn, 0, above(column(Side::top, true)),
             L, true},
        Case{"Space_from_below", Situation::playing, keySpace, 0, below([](W&) { return 7; }), L, true},
        Case{"Space_refused", Situation::playing, keySpace, 0, above([](W&) { return 2; }), L, true, blocked},
        Case{"M_under_the_cover", Situation::covered, 'M', 0, CONTROL(options.Label10), L, false},
        Case{"F2_under_the_cover", Situation::covered, keyF2, 0, CONTROL(lifecycle.start), L, false},
        Case{"Space_under_the_cover", Situation::covered, keySpace, 0, above([](W&) { return 0; }), L, false}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// ---- a level to its end ----

TEST_F(Keys, LevelPlayedByKeysMatchesTheSameShotsByMouse)
{
    host.movePointer({2, 2});
    startLevel();
    std::vector<LauncherRef> shots;
    std::vector<std::string> mouseTrace;
    for (int n = 0; n < 400 && !form2().visible(); ++n) {
        const LauncherRef l = nextShot();
        shots.push_back(l);
        click(launcher(l));
        ASSERT_TRUE(runUntil([&] { return ui->state.frei || form2().visible(); }, 10000));
        mouseTrace.push_back(board());
    }
    ASSERT_TRUE(form2().visible()) << "the level was not cleared by mouse";
    const std::vector<std::string> mouseSounds = host.soundNames();

    freshGame();
    tap(keyF2);
    ASSERT_TRUE(runUntil([&] { return ui->state.frei; }, 2000));
    std::vector<std::string> keyTrace;
    for (const LauncherRef& l : shots) {
        ASSERT_FALSE(form2().visible());
        select(l);
        tap(keySpace);
        ASSERT_TRUE(runUntil([&] { return ui->state.frei || form2().visible(); }, 10000));
        keyTrace.push_back(board());
    }
    EXPECT_EQ(keyTrace, mouseTrace);
    EXPECT_TRUE(form2().visible());
    // The start sound, "start" and "einf", and every shot's "click", "expl", "lev" alike.
    EXPECT_EQ(host.soundNames(), mouseSounds);
}

// ---- the cursor ----

TEST_F(Keys, CursorMovesAndItsFrameFollows)
{
    struct Path {
        std::vector<int> keys;
        LauncherRef target;
    };
    const std::vector<Path> paths = {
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
    for (const Path& w : paths) {
        freshGame();
        for (int k : w.keys) tap(k);
        const LauncherRef l = ui->keyboard.selected();
        EXPECT_EQ(l, w.target) << "after " << w.keys.size() << " keys";
        const platform::Image* frame = ui->keyboard.frame();
        ASSERT_TRUE(frame && frame->visible());
        EXPECT_EQ(frame->left(), launcher(w.target).left());
        EXPECT_EQ(frame->top(), w.target.side == Side::top ? launcher(w.target).top() : rules::boardBottom);
    }
    // Keys with Ctrl or Alt belong to the desktop.
    freshGame();
    tap(keyRight, platform::ssCtrl);
    tap('M', platform::ssAlt);
    EXPECT_EQ(ui->keyboard.selected(), (LauncherRef{Side::top, 0}));
    EXPECT_EQ(ui->state.grad, 0);
}

TEST_F(Keys, SelectedLauncherShowsArmedOnlyWhileItCouldFire)
{
    host.movePointer({2, 2});
    run(1);
    auto shows = [&](LauncherRef l, std::string_view picture) { return samePicture(launcher(l).picture(), picture); };
    const LauncherRef first{Side::top, 0};
    EXPECT_TRUE(shows(first, "FED")) << "idle: nothing can fire";

    tap(keyF2);
    EXPECT_TRUE(shows(first, "FED")) << "during the slide-in";
    ASSERT_TRUE(runUntil([&] { return ui->state.frei; }, 2000));
    run(1);
    EXPECT_TRUE(shows(first, "FEDG"));

    // Moving on leaves the old launcher at rest; below, the new one arms at its resting place.
    tap(keyDown);
    const LauncherRef below{Side::bottom, 0};
    EXPECT_TRUE(shows(first, "FED"));
    EXPECT_TRUE(shows(below, "FEDG"));
    EXPECT_EQ(launcher(below).top(), rules::boardBottom);

    // Held, it shows pressed and the pointer hides, as under a held mouse button.
    host.keyDown(keySpace);
    run(1);
    EXPECT_TRUE(shows(below, "ZUS"));
    EXPECT_EQ(launcher(below).top(), rules::boardBottom + rules::pressedLauncherDrop);
    EXPECT_TRUE(host.pointerHidden());
    // The cursor stays with the held launcher.
    tap(keyRight);
    EXPECT_EQ(ui->keyboard.selected(), below);
    const int pkt = ui->state.pkt;
    host.keyUp(keySpace);
    run(1);
    ASSERT_TRUE(runUntil([&] { return ui->state.frei; }, 10000));
    run(1);
    EXPECT_NE(ui->state.pkt, pkt) << "the release fired";
    EXPECT_FALSE(host.pointerHidden());
    EXPECT_TRUE(shows(below, "FEDG")) << "armed again after its shot";

    // While a shot by mouse runs elsewhere, the selected launcher cannot fire and shows so.
    tap(keyUp);
    ASSERT_TRUE(shows(first, "FEDG"));
    const int w = columnAbove(true);
    ASSERT_GT(w, 0);
    std::vector<bool> inFlight;
    platform::Timer probe;
    probe.onTimer = [&] {
        if (!ui->state.frei) inFlight.push_back(shows(first, "FED"));
    };
    probe.setInterval(100);
    shootAbove(w);
    waitForShotEnd();
    probe.setInterval(0);
    ASSERT_FALSE(inFlight.empty());
    EXPECT_EQ(std::count(inFlight.begin(), inFlight.end(), false), 0);
    run(1);
    EXPECT_TRUE(shows(first, "FEDG"));

    // A pointer resting on the launcher the cursor leaves keeps it armed by its own rules.
    tap(keyRight);
    host.movePointer(centreOf(*ui->board.federo[1]));
    run(1);
    tap(keyRight);
    run(1);
    EXPECT_TRUE(shows({Side::top, 1}, "FEDG"));
    EXPECT_TRUE(shows({Side::top, 2}, "FEDG"));

    // Aborted: nothing can fire any more.
    tap(keyF2);
    run(1);
    EXPECT_TRUE(shows({Side::top, 2}, "FED"));
    EXPECT_EQ(ui->keyboard.selected(), (LauncherRef{Side::top, 2}));
}

} // namespace
} // namespace windowtest
