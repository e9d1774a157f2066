// Shots per second of the game rules alone, on a stage that shows nothing and never waits.
#include <benchmark/benchmark.h>

#include <array>
#include <random>

#include "rules/spiel.h"
#include "rules/tables.h"
#include "silent_stage.h"

namespace {

class StilleBuehne : public rules::test::StilleBuehne {
public:
    rules::Spiel* spiel = nullptr;
    void advanceLevel() override {
        auto& s = spiel->stand();
        s.level = static_cast<std::uint8_t>(rules::naechsterLevel(s.level));
    }
    void resetPoints() override { spiel->stand().pkt = 150; }
};

// Random releases on random launchers (hover, press, release); a game is started afresh
// after 300 releases or when its level is cleared, cycling through every start.
void BM_RandomShots(benchmark::State& state) {
    rules::Spielstand stand;
    StilleBuehne buehne;
    rules::Spiel spiel(stand, buehne);
    buehne.spiel = &spiel;
    std::mt19937 gen(12345);
    int start = 0, zuege = 0;
    auto neu = [&] {
        const int v = start % 3, l = 1 + (start / 3) % 3, g = (start / 9) % 3;
        ++start;
        stand.zuf = rules::seedBase(v);
        stand.level = static_cast<std::uint8_t>(l);
        stand.grad = static_cast<std::uint8_t>(g);
        stand.pkt = 150;
        spiel.grund(true);
        stand.frei = true;
        zuege = 0;
    };
    neu();
    for (auto _ : state) {
        const std::uint32_t r = gen();
        const int col = static_cast<int>(r % rules::spalten);
        const rules::Side side = (r >> 8) & 1u ? rules::Side::top : rules::Side::bottom;
        spiel.fire(side, col);
        benchmark::DoNotOptimize(stand.gitter);
        if (!stand.frei || ++zuege >= 300) neu();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["shots/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RandomShots);

} // namespace

BENCHMARK_MAIN();
