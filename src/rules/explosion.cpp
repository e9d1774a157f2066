// What a shot earns: an explosion of two balls of one colour (-5), otherwise +1, and the end
// of the level when the points run out.
#include <charconv>
#include <cstdint>
#include <limits>

#include "rules/game.h"
#include "rules/running_shot.h"
#include "rules/timings.h"

namespace rules {

bool Game::explosion(int s, int r, bool exp)
{
    bool finished = false;
    if (!exp) {
        punkte(+1);
    } else {
        RunningShot shot(s_);
        s_.drine = true;
        s_.frei = false;
        events_.sounds.sound("expl", 1);
        stage_.showBomb(boardLeft + s * bmw, boardTop + r * bmh - 15);
        s_.gitter[r][s] = emptyCell;
        feld(s, r);
        stage_.runEventsFor(explosionMs);
        stage_.sendBombToBack();
        // A reset during the explosion already set the points of the next start: leave them.
        if (!shot.abandoned()) {
            punkte(-5);
            if (s_.pkt < 1) {
                events_.clock.stopClock();
                stage_.processEvents();
                if (!shot.abandoned()) {
                    finished = true;
                    events_.level.levelCleared(s_.level);
                    grund(false);
                }
            }
        }
    }
    if (s_.unt) {
        stage_.setLauncherPicture(Side::bottom, s, LauncherPicture::fed);
        stage_.setLauncherTop(Side::bottom, s, boardBottom);
    } else {
        stage_.setLauncherPicture(Side::top, s, LauncherPicture::fed);
    }
    Kursor();
    s_.drine = false;
    return finished;
}

void Game::feld(int s, int r)
{
    stage_.setStripVisible(Strip::bottom, false);
    stage_.clearCellToBoard(r, s);
}

void Game::punkte(std::int32_t p)
{
    std::int64_t sum = static_cast<std::int64_t>(s_.pkt) + p;
    if (sum < 0) sum = 0;
    if (sum > std::numeric_limits<std::int32_t>::max()) sum = std::numeric_limits<std::int32_t>::max();
    s_.pkt = static_cast<std::int32_t>(sum);
    const std::uint32_t colour = s_.grad == 0 ? 0x0000FF00u : s_.grad == 1 ? 0x0000FFFFu : 0x00E5FFFFu;
    char text[16];
    const auto ende = std::to_chars(text, text + sizeof text, s_.pkt).ptr;
    events_.points.showPoints(std::string_view(text, static_cast<std::size_t>(ende - text)), colour);
}

} // namespace rules
