// A whole game on the headless backend, played the way a player would: the main window built
// in SetUp from the settings lines a test sets in its constructor, and a few moves of play on
// top of the shared main-window fixture.
#pragma once

#include "flow/choices.h"
#include "main_window_fixture.h"
#include "platform/timer.h"
#include "rules/game_state.h"
#include "rules/tables.h"

namespace windowtest {

class GameTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        startGame();
        host.clearSounds();
    }

    // A column whose shot from above explodes (or lands, with explodes false).
    int columnAbove(bool explodes) const
    {
        for (int w = 0; w < rules::boardColumns; ++w) {
            if (ui->state.gitter[0][w] == rules::emptyCell) continue;
            const rules::Hit t = ui->game.findo(w);
            if (t.found && t.exp == explodes) return w;
        }
        return -1;
    }
    // Fires the launcher above column w (moving onto it arms it).
    void shootAbove(int w) { click(*ui->board.federo[static_cast<std::size_t>(w)]); }
    // Clears the running level with one explosion from pointsLeft points still to clear, and
    // waits for the level-done window.
    void clearLevelWithOneExplosion(int pointsLeft = 1)
    {
        ui->setPointsLeft(pointsLeft);
        const int explodes = columnAbove(true);
        ASSERT_GE(explodes, 0);
        shootAbove(explodes);
        ASSERT_TRUE(runUntil([&] { return form2().visible(); }, 5000));
    }
    void waitForShotEnd()
    {
        ASSERT_TRUE(runUntil([&] { return ui->state.frei || !ui->run.lauf; }, 10000));
    }

    bool boardEmpty() const
    {
        for (const auto& row : ui->state.gitter)
            for (auto v : row)
                if (v != rules::emptyCell) return false;
        return true;
    }
    static bool hasColour(const platform::Bitmap& b, platform::Color c)
    {
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                if (b.pixel(x, y) == c) return true;
        return false;
    }
};

// The same with the time limit switched on.
class TimedGameTest : public GameTest {
protected:
    TimedGameTest() { settingsBefore = {"Zeit=1"}; }
};

} // namespace windowtest
