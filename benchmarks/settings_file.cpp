// Reading and writing the settings file: the game's own few lines, and the largest file that
// is still read (so start-up stays quick even with a bloated file).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "flow/settings.h"

namespace {

// Times reading and writing small settings files and reading one filled up towards the size limit.
// Each benchmark makes its file name here, with a random number at the end so that runs side by
// side do not share a file. Preparing and removing the file stay outside the timed loop.
std::string tempFile(const char* name)
{
    return (std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(std::random_device{}())))
        .string();
}

void putFile(const std::string& p, const std::string& s)
{
    // Binary mode keeps the \r\n line ends as they are given on every platform.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << s;
}

void BM_ReadGameFile(benchmark::State& state)
{
    const std::string p = tempFile("kalotta-bench-");
    putFile(p, "Grad=2\r\nTon=aus\r\nVarianz=1\r\nLevel=3\r\nZeit=1\r\nLaut=80\r\n");
    for (auto _ : state) {
        // A new list in each pass, so nothing read earlier is carried over; its construction and
        // destruction are part of the figure.
        flow::SettingsList sl;
        benchmark::DoNotOptimize(sl.read(p));
        benchmark::DoNotOptimize(flow::readLoudness(sl));
    }
    std::filesystem::remove(p);
}
BENCHMARK(BM_ReadGameFile);

void BM_WriteGameFile(benchmark::State& state)
{
    const std::string p = tempFile("kalotta-bench-");
    flow::SettingsList sl;
    sl.parse(std::vector<std::uint8_t>{'G', 'r', 'a', 'd', '=', '2'});
    for (auto _ : state) {
        sl.dazu("Laut", "55");
        benchmark::DoNotOptimize(sl.write(p));
    }
    std::filesystem::remove(p);
}
BENCHMARK(BM_WriteGameFile);

void BM_ReadLargestFile(benchmark::State& state)
{
    const std::string p = tempFile("kalotta-bench-");
    std::string big;
    while (big.size() + 20 < flow::maxSettingsFileSize) big += "Unbekannt=xxxxxxxx\r\n";
    // The entry that is looked up stands behind all the filler.
    big += "Laut=70\r\n";
    putFile(p, big);
    for (auto _ : state) {
        flow::SettingsList sl;
        benchmark::DoNotOptimize(sl.read(p));
        benchmark::DoNotOptimize(flow::readLoudness(sl));
    }
    std::filesystem::remove(p);
}
BENCHMARK(BM_ReadLargestFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
