// The clock's texts and tick.
#include "flow/uhr.h"

#include <cstdio>

namespace flow {

// Turns seconds into clock text and moves the clock on by one tick. uhrTick counts diff up without
// a time limit and zeit down with one. When the countdown runs out while s.drine is set, it only
// marks the expiry in ablaufOffen, and nachDemSchuss later turns that mark into abgelaufen.
std::string countdownText(std::int32_t sekunden) {
    const std::int32_t m = sekunden / 60;
    // 125 seconds give m = 2 and s = 5, so "02:05".
    const std::int32_t s = sekunden - 60 * m;
    char text[32];
    std::snprintf(text, sizeof text, "%.2d:%.2d", static_cast<int>(m), static_cast<int>(s));
    return text;
}

std::string elapsedText(std::uint32_t sekunden) {
    const std::uint32_t h = sekunden / 3600;
    const std::uint32_t r = sekunden - 3600 * h;
    const std::uint32_t m = r / 60;
    const std::uint32_t s = r - 60 * m;
    char text[40];
    std::snprintf(text, sizeof text, "%.2u:%.2u:%.2u", static_cast<unsigned>(h), static_cast<unsigned>(m),
                  static_cast<unsigned>(s));
    return text;
}

bool imSpiel(const rules::Spielstand& s, const Ablauf& a) { return s.lauf && !a.geschafft && !a.abgelaufen; }

bool uhrDarfWeiter(const rules::Spielstand& s, const Ablauf& a) { return s.zeitmerk > 0 && imSpiel(s, a); }

Tick uhrTick(rules::Spielstand& s, Ablauf& a) {
    // A pending expiry also rests the clock, so zeit is not lowered further before nachDemSchuss
    // settles it.
    if (!imSpiel(s, a) || a.ablaufOffen) return Tick::ruht;
    if (!s.zeitein) {
        ++s.diff;
        return Tick::gezaehlt;
    }
    --s.zeit;
    if (s.zeit >= 1) return Tick::gezaehlt;
    s.frei = false;
    if (s.drine) {
        a.ablaufOffen = true;
        return Tick::aufgeschoben;
    }
    a.abgelaufen = true;
    return Tick::abgelaufen;
}

bool nachDemSchuss(rules::Spielstand& s, Ablauf& a) {
    if (a.ablaufOffen && s.lauf && !a.geschafft) {
        a.ablaufOffen = false;
        a.abgelaufen = true;
        s.frei = false;
        return true;
    }
    if (a.abgelaufen) s.frei = false;
    return false;
}

} // namespace flow
