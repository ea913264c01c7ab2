// The game's own cost in a busy match: twelve heroes of solo survival on screen, with the views, the HUD and
// the controls, run by the same GameApp the fracas program runs, headless on the virtual clock.
//   - a frame's own work with no drawing (simulation, views, interface): what the game asks of a phone's CPU
//     before the GL driver is called;
//   - a drawn frame at 1280 x 720 in the machine's GL (software rendering where there is no GPU): frames a
//     second, draw calls and triangles;
//   - launch to the match's intro, on the wall clock; the road's own timed waits pass on the virtual clock and
//     are reported beside it;
//   - the resident memory the match adds, and what the GL context alone took.
// Cases that open the game are meant to be run on their own (--benchmark_filter), so that the process's peak
// memory is theirs.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "client/app/game_app.h"
#include "client/match/flow/new_game_controller.h"
#include "client/match/match_scene.h"
#include "client/match/view/player_entity.h"
#include "platform/engine/device/data_folder.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Fighting is under way some seconds after the start signal.
constexpr double kFightSeconds = 20.0;

std::string BuiltFolder(const char* relative) {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    return (self.parent_path().parent_path() / relative).string();
}

// Kilobytes of a line of /proc/self/status ("VmRSS", "VmHWM").
double StatusMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024.0;
    }
    return 0.0;
}

// The game's progress goes to a folder of the bench's own, never the player's.
void UseScratchDataFolder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("fracas_bench_" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    Engine::SetDataFolder(folder.string());
}

Game::GameOptions SoloOptions() {
    Game::GameOptions options;
    options.headless = true;
    options.content = BuiltFolder("content/bundles");
    options.width = 1280;
    options.height = 720;
    options.match.mode = Lockstep::InGameMode::SOLO_SURVIVAL;
    options.match.seed = 7;
    options.straightToMatch = true;
    return options;
}

Lockstep::GameState StateOf(const Game::GameApp& app) {
    return app.Match() ? app.Match()->Controller().MatchState() : Lockstep::GameState::NONE;
}

// Steps frames until the match has reached `state`; false if it has not within `limitSeconds` of game time.
bool StepUntil(Game::GameApp& app, Lockstep::GameState state, double limitSeconds) {
    for (double t = 0; t < limitSeconds; t += kFrame) {
        if (StateOf(app) >= state) return true;
        app.Step(kFrame);
    }
    return StateOf(app) >= state;
}

// The player walks its hero about, turning slowly, as a player on the stick does: a hero left standing would
// bring up the idle warning's dialogs and the loading screen over the fight.
void StepPlaying(Game::GameApp& app) {
    static double clock = 0.0;
    clock += kFrame;
    if (Game::MatchScene* match = app.Match(); match && match->Controller().localPlayer) {
        const double turn = clock * 0.7;
        match->Controller().localPlayer->SetDirection(
            {static_cast<float>(std::sin(turn)), 0.0f, static_cast<float>(std::cos(turn))});
    }
    app.Step(kFrame);
}

// A game whose match is in the thick of its fight.
std::unique_ptr<Game::GameApp> OpenFighting(benchmark::State& state, bool draw) {
    UseScratchDataFolder();
    auto app = std::make_unique<Game::GameApp>(SoloOptions());
    app->Open();
    if (!StepUntil(*app, Lockstep::GameState::PLAYING, 60.0)) {
        state.SkipWithError("the match never started");
        return nullptr;
    }
    for (double t = 0; t < kFightSeconds; t += kFrame) StepPlaying(*app);
    app->GetDisplay().DrawEveryFrame(draw);
    return app;
}

void BM_GameFrameWithoutDrawing(benchmark::State& state) {
    auto app = OpenFighting(state, false);
    if (!app) return;
    for (auto _ : state) StepPlaying(*app);
    if (app->Failed()) state.SkipWithError("the game reported an error");
}
BENCHMARK(BM_GameFrameWithoutDrawing)->Unit(benchmark::kMillisecond)->Iterations(1800)->UseRealTime();

void BM_GameFrameDrawn(benchmark::State& state) {
    auto app = OpenFighting(state, true);
    if (!app) return;
    double drawCalls = 0, triangles = 0;
    int mostDrawCalls = 0, mostTriangles = 0, overBudget = 0;
    for (auto _ : state) {
        StepPlaying(*app);
        const Engine::FrameStats& cost = app->GetDisplay().LastFrame();
        drawCalls += cost.drawCalls;
        triangles += cost.triangles;
        mostDrawCalls = std::max(mostDrawCalls, cost.drawCalls);
        mostTriangles = std::max(mostTriangles, cost.triangles);
        if (!cost.WithinBudget()) ++overBudget;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = drawCalls / frames;
    state.counters["draw_calls_max"] = mostDrawCalls;
    state.counters["triangles"] = triangles / frames;
    state.counters["triangles_max"] = mostTriangles;
    state.counters["frames_over_budget"] = overBudget;
}
BENCHMARK(BM_GameFrameDrawn)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();

// From nothing to the match's intro: the bundles, the display, the interface, the loading screen, the road
// and the match's own loading. The virtual seconds are the road's timed waits, which a device spends waiting.
void BM_LaunchToIntro(benchmark::State& state) {
    double wall = 0, waited = 0, memoryBefore = 0, memoryDisplay = 0, memoryFighting = 0;
    for (auto _ : state) {
        UseScratchDataFolder();
        memoryBefore = StatusMegabytes("VmRSS");
        const auto start = std::chrono::steady_clock::now();
        Game::GameApp app(SoloOptions());
        memoryDisplay = StatusMegabytes("VmRSS");
        app.Open();
        double virtualSeconds = 0;
        while (StateOf(app) < Lockstep::GameState::START && virtualSeconds < 60.0) {
            app.Step(kFrame);
            virtualSeconds += kFrame;
        }
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        waited = virtualSeconds;
        if (StateOf(app) < Lockstep::GameState::START) state.SkipWithError("the match never reached its intro");
        state.PauseTiming();
        StepUntil(app, Lockstep::GameState::PLAYING, 60.0);
        for (double t = 0; t < kFightSeconds; t += kFrame) app.Step(kFrame);
        memoryFighting = StatusMegabytes("VmRSS");
        state.ResumeTiming();
    }
    state.counters["launch_s"] = wall;
    state.counters["virtual_s"] = waited;
    state.counters["rss_start_MB"] = memoryBefore;
    state.counters["rss_with_display_MB"] = memoryDisplay;
    state.counters["rss_fighting_MB"] = memoryFighting;
    state.counters["rss_peak_MB"] = StatusMegabytes("VmHWM");
}
BENCHMARK(BM_LaunchToIntro)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
