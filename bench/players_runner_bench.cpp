// Twelve real players of solo survival through the lockstep runner: every hero
// driven by its player's scripted input (runs, weapon and skill presses), one
// tick per update, on the real rules and the built content. What a device
// pays per tick beside what the bots' match costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/lockstep/runner/runner.h"
#include "sim/core/frame/frame.h"
#include "tools/sim/scripted_player.h"
#include "tools/sim/sim_match.h"

namespace {

using namespace Lockstep;

struct QuietLog final : SimLog {
    int errors = 0;
    void Error(std::string_view) override { ++errors; }
};

std::string BuiltFile(const char* relative) {
    // Found from the running executable, not the working directory: /out/bin/bench resolves
    // "content/files/maps" to /out/content/files/maps.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    return (self.parent_path().parent_path() / relative).string();
}

constexpr int32_t kPlayers = 12;

SimOptions TwelvePlayers() {
    SimOptions options;
    options.mode = InGameMode::SOLO_SURVIVAL;
    options.seed = 7;
    options.players = kPlayers;
    options.contentPath = BuiltFile("content/files/sim/assets.json");
    options.mapFolder = BuiltFile("content/files/maps");
    return options;
}

// Every local slot's own scripted hand.
class Hands final : public InputProvider {
public:
    Hands() {
        // Slot p's hand is built from 900 + p, so the slots get 900 to 911, the same in each
        // match.
        for (int32_t p = 0; p < kPlayers; ++p) hands_.emplace_back(900 + static_cast<uint32_t>(p));
    }
    // A player outside 0 to 11 makes at() throw std::out_of_range.
    PolledInput PollInput(int player) override { return hands_.at(static_cast<size_t>(player)).PollInput(player); }

private:
    std::vector<ScriptedPlayer> hands_;
};

// Member order matters: the runner is given pointers to the match's assets and to the hands, so it
// is declared last and destroyed first.
struct PlayedMatch {
    QuietLog log;
    HeadlessMatch match{TwelvePlayers(), log};
    Hands hands;
    std::unique_ptr<Runner> runner;

    PlayedMatch() {
        RunnerSettings s;
        s.Mode = RunnerMode::Local;
        s.PlayerCount = kPlayers;
        s.CreateFrame = match.Factory();
        s.Assets = &match.Assets();
        s.Input = &hands;
        runner = std::make_unique<Runner>(std::move(s));
        for (int32_t p = 0; p < kPlayers; ++p) runner->SetPlayerData(p, match.PlayerData(p));
    }
    bool Over() const {
        // A cast to a reference throws std::bad_cast if the verified frame is of another type.
        return dynamic_cast<const Frame&>(*runner->Verified()).Global().gameController.State == GameState::GameOver;
    }
};

void BM_TwelvePlayersRunnerTick(benchmark::State& state) {
    std::unique_ptr<PlayedMatch> m;
    try {
        m = std::make_unique<PlayedMatch>();
    } catch (const std::exception& e) {
        // A match that can't be set up skips this case with its message, and the other benchmarks
        // still run.
        state.SkipWithError(e.what());
        return;
    }
    constexpr double kTick = 1.0 / 60.0;
    std::vector<double> micros;
    micros.reserve(1 << 16);
    int64_t ticks = 0;
    for (auto _ : state) {
        if (m->Over()) {
            // Building the replacement match is kept off the benchmark's clock, and off the
            // samples too, since they start further down.
            state.PauseTiming();
            m = std::make_unique<PlayedMatch>();
            state.ResumeTiming();
        }
        const int32_t before = m->runner->VerifiedTick();
        const auto start = std::chrono::steady_clock::now();
        m->runner->Update(kTick);
        // The elapsed time is computed before push_back stores it, so a growing vector doesn't
        // lengthen the sample.
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        // Counts the ticks really verified, as an update need not advance exactly one.
        ticks += m->runner->VerifiedTick() - before;
    }
    std::sort(micros.begin(), micros.end());
    // Takes the sample at the rounded-down rank, so the vector must be sorted and not empty: of
    // 1000 samples, at(0.5) reads index 499 and at(0.999) index 998.
    const auto at = [&](double q) { return micros[static_cast<size_t>(q * static_cast<double>(micros.size() - 1))]; };
    state.counters["ticks_per_update"] = static_cast<double>(ticks) / static_cast<double>(micros.size());
    state.counters["p99.9_us"] = at(0.999);
    state.counters["max_us"] = micros.back();
    // A tick's 16,667 us of game time over the median update: a median of 100 us gives about 167.
    state.counters["x_real_time"] = (1e6 / 60.0) / at(0.5);
    // Errors of the last match built, since each match has its own log.
    state.counters["sim_errors"] = m->log.errors;
}
BENCHMARK(BM_TwelvePlayersRunnerTick)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
