// Shots per second of the game rules alone, on a stage that shows nothing and never waits.
#include <benchmark/benchmark.h>

#include <array>
#include <random>

#include "rules/game.h"
#include "rules/tables.h"
#include "silent_stage.h"

namespace {

// A silent stage that still advances the level and refills the points, as the window does.
class LevelStage : public rules::test::SilentStage {
public:
    rules::Game* game = nullptr;
    void levelCleared(int) override
    {
        auto& s = game->state();
        s.level = static_cast<std::uint8_t>(rules::nextLevel(s.level));
        s.pkt = 150;
    }
};

// Random releases on random launchers (hover, press, release); a game is started afresh
// after 300 releases or when its level is cleared, cycling through every start.
void BM_RandomShots(benchmark::State& state)
{
    rules::GameState gameState;
    LevelStage stage;
    rules::Game game(gameState, stage, stage.events());
    stage.game = &game;
    std::mt19937 gen(12345);
    int start = 0, moves = 0;
    auto restart = [&] {
        const int v = start % 3, l = 1 + (start / 3) % 3, g = (start / 9) % 3;
        ++start;
        gameState.zuf = rules::seedBase(v);
        gameState.level = static_cast<std::uint8_t>(l);
        gameState.grad = static_cast<std::uint8_t>(g);
        gameState.pkt = 150;
        game.grund(true);
        gameState.frei = true;
        moves = 0;
    };
    restart();
    for (auto _ : state) {
        const auto r = static_cast<std::uint32_t>(gen());
        const int col = static_cast<int>(r % rules::boardColumns);
        const rules::Side side = (r >> 8) & 1u ? rules::Side::top : rules::Side::bottom;
        game.fire(side, col);
        benchmark::DoNotOptimize(gameState.gitter);
        if (!gameState.frei || ++moves >= 300) restart();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["shots/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RandomShots);

} // namespace

BENCHMARK_MAIN();
