// The clock's texts and tick.
#include "flow/clock.h"

#include <cstdio>

namespace flow {

// Formats the clock's two texts and decides what each second does to a level in play. clockTick
// counts up or down; at zero it either ends the level or, while drine is set, parks the expiry in
// expiryPending. afterShot later turns a parked expiry into timeUp. It must run after frei was set
// again, or its switching off would be undone.
std::string countdownText(std::int32_t seconds)
{
    const std::int32_t m = seconds / 60;
    const std::int32_t s = seconds - 60 * m;
    char text[32];
    std::snprintf(text, sizeof text, "%.2d:%.2d", static_cast<int>(m), static_cast<int>(s));
    return text;
}

std::string elapsedText(std::uint32_t seconds)
{
    const std::uint32_t h = seconds / 3600;
    const std::uint32_t r = seconds - 3600 * h;
    const std::uint32_t m = r / 60;
    const std::uint32_t s = r - 60 * m;
    char text[40];
    std::snprintf(text, sizeof text, "%.2u:%.2u:%.2u", static_cast<unsigned>(h), static_cast<unsigned>(m),
                  static_cast<unsigned>(s));
    return text;
}

bool inPlay(const LevelRun& r, const LevelOutcome& a) { return r.lauf && !a.cleared && !a.timeUp; }

bool clockMayResume(const ClockState& c, const LevelRun& r, const LevelOutcome& a)
{
    return c.zeitmerk > 0 && inPlay(r, a);
}

Tick clockTick(ClockState& c, const LevelRun& r, rules::GameState& s, LevelOutcome& a)
{
    if (!inPlay(r, a) || a.expiryPending) return Tick::idle;
    if (!c.zeitein) {
        ++c.diff;
        return Tick::counted;
    }
    --c.zeit;
    // The step from 1 to 0 is the expiry itself: 2 becomes 1 and counts, 1 becomes 0 and ends.
    if (c.zeit >= 1) return Tick::counted;
    s.frei = false;
    if (s.drine) {
        a.expiryPending = true;
        return Tick::deferred;
    }
    a.timeUp = true;
    return Tick::expired;
}

bool afterShot(const LevelRun& r, rules::GameState& s, LevelOutcome& a)
{
    // A shot that cleared the level wins over the parked expiry, which is then not announced.
    if (a.expiryPending && r.lauf && !a.cleared) {
        a.expiryPending = false;
        a.timeUp = true;
        s.frei = false;
        return true;
    }
    if (a.timeUp) s.frei = false;
    return false;
}

} // namespace flow
