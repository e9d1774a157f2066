// Tables of the game's choices.
#include "flow/tabellen.h"

#include "rules/spielstand.h"

namespace flow {

namespace {
// Answers questions about the player's choices from fixed tables and small conditionals, and keeps
// no state. zeile and spalte turn a difficulty and a level into a row and a column from 0 to 2,
// and zeitlimit and startpunkte index their tables with these. An unexpected choice therefore
// lands in the last row or column and not outside the table.
int zeile(int grad) { return grad == 0 ? 0 : grad == 1 ? 1 : 2; }
int spalte(int level) { return level == 1 ? 0 : level == 2 ? 1 : 2; }

constexpr std::int32_t limits[3][3] = {{120, 150, 210}, {150, 180, 240}, {180, 210, 270}};
constexpr std::int32_t punkte[3][3] = {{100, 120, 150}, {110, 130, 160}, {120, 150, 200}};
} // namespace

std::int32_t zeitlimit(int grad, int level) { return limits[zeile(grad)][spalte(level)]; }
std::int32_t startpunkte(int grad, int level) { return punkte[zeile(grad)][spalte(level)]; }

Variante variante(std::int32_t varianz) {
    switch (varianz) {
    case 0: return {" A ", "Variante 1", 1350};
    case 1: return {" B ", "Variante 2", 222};
    default: return {" C ", "Variante 3", 155};
    }
}

std::int32_t naechsteVarianz(std::int32_t varianz, std::int32_t v) {
    // Wraps at both ends: from 2, v = 1 gives 3 > 2 and so 0; from 0, v = 2 gives -1 < 0 and so 2.
    if (v == 1) return varianz + 1 > 2 ? 0 : varianz + 1;
    if (v == 2) return varianz - 1 < 0 ? 2 : varianz - 1;
    return varianz;
}

std::uint32_t levelTint(int level) {
    return level == 1 ? 0x006680FFu : level == 2 ? 0x0080FF66u : 0x008066FFu;
}

std::uint32_t levelZiffernFarbe(int level) {
    return level == 1 ? 0x0000FF00u : level == 2 ? 0x0000FFFFu : labf;
}

int naechsterLevel(int level) { return level + 1 > rules::maxlevel ? 1 : level + 1; }
int vorigerLevel(int level) { return level - 1 < 1 ? rules::maxlevel : level - 1; }

} // namespace flow
