// Plays the first level of a fresh game (variant A, difficulty low, level 1) on the rules
// alone and prints the releases that clear it, one per line: "o <column>" for a launcher
// above, "u <column>" for one below, and "x" or "-" after it for an explosion or not. The
// real game replays the same deal for the same releases, so a script can play them.
#include <array>
#include <cstdio>

#include "rules/spiel.h"
#include "silent_stage.h"

namespace {

class StilleBuehne : public rules::test::StilleBuehne {
public:
    void showLevelDoneWindow() override { fertig = true; }
    bool fertig = false;
};

// The release fires (it is not refused): the first field row is free or of the feed's colour.
bool feuert(const rules::Spiel& spiel, rules::Side side, int w) {
    const auto& g = spiel.stand().gitter;
    const int feed = side == rules::Side::top ? 0 : rules::azr;
    const int vorne = side == rules::Side::top ? 1 : rules::azr - 1;
    if (g[feed][w] == rules::leer) return false;
    const rules::Treffer t = side == rules::Side::top ? spiel.findo(w) : spiel.findu(w);
    return t.gefunden && (g[vorne][w] == rules::leer || g[vorne][w] == g[feed][w]);
}

} // namespace

int main() {
    rules::Spielstand stand;
    StilleBuehne buehne;
    rules::Spiel spiel(stand, buehne);
    stand.zuf = 1350;
    stand.level = 1;
    stand.grad = 0;
    stand.pkt = 100;
    spiel.grund(true);
    stand.frei = true;
    for (int zug = 0; zug < 400 && !buehne.fertig; ++zug) {
        // An explosion if there is one; otherwise a landing in the emptiest column.
        int bester = -1, wert = -1000;
        rules::Side seite = rules::Side::top;
        for (rules::Side side : {rules::Side::top, rules::Side::bottom})
            for (int w = 0; w < rules::spalten; ++w) {
                if (!feuert(spiel, side, w)) continue;
                const rules::Treffer t = side == rules::Side::top ? spiel.findo(w) : spiel.findu(w);
                const int frei = side == rules::Side::top ? t.o - 1 : rules::azr - 1 - t.o;
                const int v = t.exp ? 100 + frei : frei;
                if (v > wert) {
                    wert = v;
                    bester = w;
                    seite = side;
                }
            }
        if (bester < 0) return 1;
        const bool knall = wert >= 100;
        spiel.myMouseEnter(seite, bester);
        if (seite == rules::Side::top) {
            spiel.MouseDownO(bester, rules::MouseButton::left);
            spiel.MouseUpO(bester, rules::MouseButton::left);
        } else {
            spiel.MouseDownU(bester, rules::MouseButton::left);
            spiel.MouseUpU(bester, rules::MouseButton::left);
        }
        std::printf("%c %d %c\n", seite == rules::Side::top ? 'o' : 'u', bester, knall ? 'x' : '-');
    }
    return buehne.fertig ? 0 : 1;
}
