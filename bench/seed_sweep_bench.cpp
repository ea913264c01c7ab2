// Whole bot matches of one mode over many seeds in a row, as fracas-sim plays them: the time a match takes,
// and whether any of them logged an error or found a pool without room for what a rule asked. A sweep
// with an error is reported as one (the case fails), naming the first seed and line, so that the bench
// doubles as the long check the tests keep short.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "sim/match/match_assembly.h"
#include "tools/sim/sim_match.h"

namespace {

using namespace Lockstep;

constexpr int32_t kSeeds = 200;

std::string BuiltFile(const char* relative) {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    return (self.parent_path().parent_path() / relative).string();
}

void BM_SeedSweep(benchmark::State& state) {
    const auto mode = static_cast<InGameMode>(state.range(0));
    SimOptions options;
    options.mode = mode;
    options.contentPath = BuiltFile("content/files/sim/assets.json");
    options.mapFolder = BuiltFile("content/files/maps");
    state.SetLabel(ModeName(mode));
    int64_t matches = 0, dry = 0, failed = 0;
    std::string first;
    for (auto _ : state) {
        for (int32_t seed = 1; seed <= kSeeds; ++seed) {
            options.seed = seed;
            const MatchReport report = PlayMatch(options);
            ++matches;
            dry += report.poolDry;
            if (report.errors.empty() && report.gameOver) continue;
            ++failed;
            if (first.empty())
                first = "seed " + std::to_string(seed) + ": " +
                        (report.errors.empty() ? std::string("no game over") : report.errors.front());
        }
    }
    state.counters["matches"] = static_cast<double>(matches);
    state.counters["failed"] = static_cast<double>(failed);
    state.counters["pool_dry"] = static_cast<double>(dry);
    if (failed > 0) state.SkipWithError((std::to_string(failed) + " matches failed, first " + first).c_str());
}
BENCHMARK(BM_SeedSweep)
    ->ArgName("mode")
    ->Arg(static_cast<int>(InGameMode::TEAM_COLLECT_STAR))
    ->Arg(static_cast<int>(InGameMode::KING))
    ->Arg(static_cast<int>(InGameMode::SOLO_SURVIVAL))
    ->Arg(static_cast<int>(InGameMode::DUAL_SURVIVAL))
    ->Arg(static_cast<int>(InGameMode::SQUAD_SURVIVAL))
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
