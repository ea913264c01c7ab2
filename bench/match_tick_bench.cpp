// The simulation's cost in a busy match: twelve bots in solo survival, the
// largest line-up, ticked on the real rules and the built content. A tick's
// mean and tail, its heap allocations (in the warm-up too), and a rollback of ten ticks (copy the
// frame back, simulate again) beside a plain copy of the frame; and the same
// mode with twelve real players instead, each hero driven by its player's
// scripted input through the lockstep runner, as a device plays it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "platform/lockstep/runner/runner.h"
#include "sim/core/frame/frame.h"
#include "tools/sim/scripted_player.h"
#include "tools/sim/sim_match.h"

namespace {

using namespace Lockstep;

// Errors of the match are counted, not printed: the bench times, the tests judge.
struct QuietLog final : SimLog {
    int errors = 0;
    void Error(std::string_view) override { ++errors; }
};

std::string BuiltFile(const char* relative) {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    return (self.parent_path().parent_path() / relative).string();
}

SimOptions SoloOptions() {
    SimOptions options;
    options.mode = InGameMode::SOLO_SURVIVAL;
    options.seed = 7;
    options.botLevel = BotLevel::MASTER;
    options.contentPath = BuiltFile("content/files/sim/assets.json");
    options.mapFolder = BuiltFile("content/files/maps");
    return options;
}

// A match ticked past its start, where the fighting is.
struct RunningMatch {
    QuietLog log;
    HeadlessMatch match{SoloOptions(), log};
    std::unique_ptr<Frame> frame = match.NewFrame();
    int32_t tick = 0;
    uint64_t warmUpAllocations = 0;  // made by the warm-up's ticks, the match's first

    explicit RunningMatch(int32_t warmUpTicks) {
        const uint64_t before = Bench::AllocationCount();
        while (tick < warmUpTicks) Step();
        warmUpAllocations = Bench::AllocationCount() - before;
    }
    bool Over() const { return frame->Global().gameController.State == GameState::GameOver; }
    void Step() {
        ++tick;
        frame->Reset();
        frame->Simulate(HeadlessMatch::Input(tick), true);
    }
};

constexpr int32_t kWarmUp = 20 * 60;

// A match past its warm-up, or null with the case skipped (no built content, say).
std::unique_ptr<RunningMatch> StartOrSkip(benchmark::State& state) {
    try {
        return std::make_unique<RunningMatch>(kWarmUp);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return nullptr;
    }
}

void BM_SoloSurvivalTick(benchmark::State& state) {
    std::unique_ptr<RunningMatch> m = StartOrSkip(state);
    if (!m) return;
    std::vector<double> micros;
    micros.reserve(1 << 16);
    uint64_t allocations = 0;
    state.counters["warm_up_allocs"] = static_cast<double>(m->warmUpAllocations);
    for (auto _ : state) {
        if (m->Over()) {
            state.PauseTiming();
            m = std::make_unique<RunningMatch>(kWarmUp);
            state.ResumeTiming();
        }
        const uint64_t before = Bench::AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        m->Step();
        const auto end = std::chrono::steady_clock::now();
        allocations += Bench::AllocationCount() - before;  // the tick's own, not the bench's bookkeeping
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) { return micros[static_cast<size_t>(q * static_cast<double>(micros.size() - 1))]; };
    state.counters["p99.9_us"] = at(0.999);
    state.counters["max_us"] = micros.back();
    state.counters["allocs_per_tick"] = static_cast<double>(allocations) / static_cast<double>(micros.size());
    state.counters["x_real_time"] = (1e6 / 60.0) / at(0.5);
    state.counters["sim_errors"] = m->log.errors;
}
BENCHMARK(BM_SoloSurvivalTick)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_SoloSurvivalRollback10(benchmark::State& state) {
    std::unique_ptr<RunningMatch> m = StartOrSkip(state);
    if (!m) return;
    std::unique_ptr<Frame> saved = m->match.NewFrame();
    saved->CopyFrom(*m->frame);
    const int32_t from = m->tick;
    for (auto _ : state) {
        m->frame->CopyFrom(*saved);
        m->tick = from;
        for (int i = 0; i < 10; ++i) m->Step();
    }
}
BENCHMARK(BM_SoloSurvivalRollback10)->Unit(benchmark::kMicrosecond);

// The rollback a late input of a second ago costs: the frame copied back and 60 ticks of twelve heroes
// simulated again. Its goal is 1 ms; `us_per_tick` is the share of one tick in it.
void BM_SoloSurvivalRollback60(benchmark::State& state) {
    std::unique_ptr<RunningMatch> m = StartOrSkip(state);
    if (!m) return;
    constexpr int kTicks = 60;
    std::unique_ptr<Frame> saved = m->match.NewFrame();
    saved->CopyFrom(*m->frame);
    const int32_t from = m->tick;
    double micros = 0.0;
    int64_t rollbacks = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        m->frame->CopyFrom(*saved);
        m->tick = from;
        for (int i = 0; i < kTicks; ++i) m->Step();
        micros += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        ++rollbacks;
    }
    int heroes = 0;
    for (const Hero& hero : saved->Entities().Hero_) heroes += hero._entity.IsLive() ? 1 : 0;
    state.counters["heroes"] = heroes;
    state.counters["us_per_tick"] = rollbacks ? micros / static_cast<double>(rollbacks * kTicks) : 0.0;
    state.counters["sim_errors"] = m->log.errors;
}
BENCHMARK(BM_SoloSurvivalRollback60)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// What a peer pays each verified tick to compare frames.
void BM_SoloSurvivalChecksum(benchmark::State& state) {
    std::unique_ptr<RunningMatch> m = StartOrSkip(state);
    if (!m) return;
    for (auto _ : state) benchmark::DoNotOptimize(m->frame->CalculateChecksum());
    state.counters["frame_bytes"] = static_cast<double>(sizeof(_entities_) + sizeof(_globals_));
    state.counters["stream_bytes"] = static_cast<double>(m->frame->Serialize().size());
    // The bytes of the slots in use: a free slot holds nothing but its header.
    size_t live = 0;
    const _entities_& e = m->frame->Entities();
#define BENCH_LIVE_BYTES(T) \
    for (const auto& slot : e.T##_) live += slot._entity.IsFree() ? sizeof(Entity) : sizeof(T);
    LOCKSTEP_FOR_EACH_ENTITY_TYPE(BENCH_LIVE_BYTES)
#undef BENCH_LIVE_BYTES
    state.counters["used_slot_bytes"] = static_cast<double>(live);
    state.counters["globals_bytes"] = static_cast<double>(sizeof(_globals_));
}
BENCHMARK(BM_SoloSurvivalChecksum)->Unit(benchmark::kMicrosecond);

void BM_SoloSurvivalFrameCopy(benchmark::State& state) {
    std::unique_ptr<RunningMatch> m = StartOrSkip(state);
    if (!m) return;
    std::unique_ptr<Frame> copy = m->match.NewFrame();
    for (auto _ : state) {
        copy->CopyFrom(*m->frame);
        benchmark::DoNotOptimize(copy.get());
    }
}
BENCHMARK(BM_SoloSurvivalFrameCopy)->Unit(benchmark::kMicrosecond);

constexpr int32_t kPlayers = 12;

// Every local slot's own scripted hand.
class Hands final : public InputProvider {
public:
    Hands() {
        for (int32_t p = 0; p < kPlayers; ++p) hands_.emplace_back(900 + static_cast<uint32_t>(p));
    }
    PolledInput PollInput(int player) override { return hands_.at(static_cast<size_t>(player)).PollInput(player); }

private:
    std::vector<ScriptedPlayer> hands_;
};

SimOptions TwelvePlayersOptions() {
    SimOptions options = SoloOptions();
    options.players = kPlayers;
    return options;
}

// Twelve players of solo survival on a local runner: one tick an update.
struct PlayedMatch {
    QuietLog log;
    HeadlessMatch match{TwelvePlayersOptions(), log};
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
        return dynamic_cast<const Frame&>(*runner->Verified()).Global().gameController.State == GameState::GameOver;
    }
};

void BM_TwelvePlayersRunnerTick(benchmark::State& state) {
    std::unique_ptr<PlayedMatch> m;
    try {
        m = std::make_unique<PlayedMatch>();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    constexpr double kTick = 1.0 / 60.0;
    std::vector<double> micros;
    micros.reserve(1 << 16);
    int64_t ticks = 0;
    for (auto _ : state) {
        if (m->Over()) {
            state.PauseTiming();
            m = std::make_unique<PlayedMatch>();
            state.ResumeTiming();
        }
        const int32_t before = m->runner->VerifiedTick();
        const auto start = std::chrono::steady_clock::now();
        m->runner->Update(kTick);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        ticks += m->runner->VerifiedTick() - before;
    }
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) { return micros[static_cast<size_t>(q * static_cast<double>(micros.size() - 1))]; };
    state.counters["ticks_per_update"] = static_cast<double>(ticks) / static_cast<double>(micros.size());
    state.counters["p99.9_us"] = at(0.999);
    state.counters["max_us"] = micros.back();
    state.counters["x_real_time"] = (1e6 / 60.0) / at(0.5);
    state.counters["sim_errors"] = m->log.errors;
}
BENCHMARK(BM_TwelvePlayersRunnerTick)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
