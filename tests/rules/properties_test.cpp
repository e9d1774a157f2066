// Random games from every variant, level and difficulty: what must hold between any two
// shots, and that the same shots from the same start give the same game.
#include <gtest/gtest.h>

#include <random>
#include <tuple>

#include "fake_stage.h"

namespace rules::test {
namespace {

struct Zug {
    Side side;
    int col;
    bool erzwingen; // make the first ball met match, so that explosions and level ends happen
};

// Gives the column's first ball from above the feed ball's colour, keeping the run unbroken.
void passend(GameState& s, int w) {
    int o = 1;
    while (o < azr && s.gitter[o][w] == emptyCell) ++o;
    if (o == azr || s.gitter[o][w] == schwarz) o -= 1;
    if (o >= 1) s.gitter[o][w] = s.gitter[0][w];
}

void passendUnten(GameState& s, int w) {
    int o = azr - 1;
    while (o > 0 && s.gitter[o][w] == emptyCell) --o;
    if (o == 0 || s.gitter[o][w] == schwarz) o += 1;
    if (o <= azr - 1) s.gitter[o][w] = s.gitter[azr][w];
}

void pruefeZwischenSchuessen(const GameState& s, const std::string& wo) {
    const int farben = 3 + s.level + s.grad;
    for (int row : {0, azr})
        for (int i = 0; i < boardColumns; ++i) {
            const auto v = s.gitter[row][i];
            ASSERT_TRUE(v >= 0 && v < farben && v <= 7) << wo << " feed row " << row << " col " << i << " = " << v;
        }
    for (int c = 0; c < boardColumns; ++c) {
        int y = 1;
        while (y < azr && s.gitter[y][c] == emptyCell) ++y;
        while (y < azr && s.gitter[y][c] != emptyCell) ++y;
        while (y < azr && s.gitter[y][c] == emptyCell) ++y;
        ASSERT_EQ(y, azr) << wo << " column " << c << " has a broken run";
    }
}

void pruefeStart(const GameState& s, const std::string& wo) {
    for (int row : {0, azr})
        for (int i = 1; i < boardColumns; ++i)
            ASSERT_NE(s.gitter[row][i], s.gitter[row][i - 1]) << wo << " set-up row " << row << " col " << i;
    pruefeZwischenSchuessen(s, wo);
}

void spiele(Partie& p, const Zug& z) {
    if (z.erzwingen) (z.side == Side::top ? passend : passendUnten)(p.state, z.col);
    p.schiesse(z.side, z.col);
}

class Zufallsspiele : public ::testing::TestWithParam<std::tuple<int, int, int>> {};

TEST_P(Zufallsspiele, InvariantsHoldAndReplaysAreEqual) {
    const auto [varianz, level, grad] = GetParam();
    for (unsigned game = 0; game < 6; ++game) {
        std::mt19937 gen(1000u * game + 100u * static_cast<unsigned>(varianz) + 10u * static_cast<unsigned>(level) +
                         static_cast<unsigned>(grad));
        std::vector<Zug> zuege(1000);
        for (auto& z : zuege) {
            z.side = gen() % 2 ? Side::top : Side::bottom;
            z.col = static_cast<int>(gen() % boardColumns);
            z.erzwingen = gen() % 2 == 0;
        }
        Partie a, b;
        a.stage.aufzeichnen = b.stage.aufzeichnen = false;
        a.starte(varianz, level, grad);
        b.starte(varianz, level, grad);
        ASSERT_NO_FATAL_FAILURE(pruefeStart(a.state, "start"));
        int levels = 0;
        for (std::size_t k = 0; k < zuege.size(); ++k) {
            const std::string wo = "game " + std::to_string(game) + " shot " + std::to_string(k);
            spiele(a, zuege[k]);
            spiele(b, zuege[k]);
            ASSERT_GE(a.state.pkt, 0) << wo;
            ASSERT_EQ(a.state.gitter, b.state.gitter) << wo;
            ASSERT_EQ(a.state.RandSeed, b.state.RandSeed) << wo;
            ASSERT_EQ(a.state.pkt, b.state.pkt) << wo;
            ASSERT_EQ(a.state.mu, b.state.mu) << wo;
            ASSERT_FALSE(a.state.drine) << wo;
            if (a.state.frei) {
                ASSERT_NO_FATAL_FAILURE(pruefeZwischenSchuessen(a.state, wo));
            } else {
                // The level was cleared: the board is idle until the next start.
                for (const auto& zeile : a.state.gitter)
                    for (auto v : zeile) ASSERT_EQ(v, emptyCell) << wo;
                ++levels;
                a.starte(varianz, a.state.level, grad);
                b.starte(varianz, b.state.level, grad);
                ASSERT_NO_FATAL_FAILURE(pruefeStart(a.state, wo));
            }
        }
        EXPECT_GE(levels, 1) << "the forced explosions should clear at least one level";
    }
}

INSTANTIATE_TEST_SUITE_P(AlleStarts, Zufallsspiele,
                         ::testing::Combine(::testing::Values(0, 1, 2), ::testing::Values(1, 2, 3),
                                            ::testing::Values(0, 1, 2)));

} // namespace
} // namespace rules::test
