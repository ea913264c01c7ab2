/*
 * OnStart hands over to StartReplay, which checks what it was given, takes the built match and
 * makes a runner on it. OnUpdate then advances that runner by the scene's frame time, and the
 * first update that finds the replay finished emits OnFinishWatchReplay. Prepare has to come
 * before OnStart, since the start reads its setup. While runner_ is null, updates do nothing.
 */
#include "client/match/flow/replay/lockstep_replay_manager.h"

#include <exception>
#include <stdexcept>

#include "client/match/flow/new_game_controller.h"
#include "client/match/flow/replay/replay_controller.h"
#include "client/match/flow/replay/replay_match_manager.h"
#include "platform/base/log.h"
#include "platform/engine/time/time.h"
#include "sim/match/match_assembly.h"

namespace Game {

// Defined here because the header only forward-declares MatchAssembly, and match_ needs the
// complete type to delete it. Members are destroyed in reverse order, so runner_ goes before the
// match whose assets it points to.
LockstepReplayManager::~LockstepReplayManager() = default;

void LockstepReplayManager::Prepare(Setup setup) { setup_ = std::move(setup); }

void LockstepReplayManager::OnStart() { StartReplay(); }

void LockstepReplayManager::StartReplay() {
    if (!setup_.matches) {
        Base::Log::Error("the replay scene has no replay to play");
        return;
    }
    ReplayMatchManager& matches = *setup_.matches;
    if (runner_ || (setup_.runnerExists && setup_.runnerExists())) {
        Base::Log::Error("a runner exists already; the replay is not played");
        matches.WatchReplayError();
        return;
    }
    timeStart = Now();
    if (!matches.MatchToReplay()) {
        Base::Log::Error("Match replay is not valid");
        matches.WatchReplayError();
        return;
    }
    if (!matches.Replay()) {
        Base::Log::Error("the replay of match '{}' is not loaded", matches.MatchToReplay()->MatchID);
        matches.WatchReplayError();
        return;
    }
    try {
        // The entry is copied first: the controls' setup below dereferences it, and player names
        // are still looked up in it after OnFinishReplay has released the replay.
        curMatchReplay = matches.MatchToReplay();
        if (setup_.controller && setup_.replayController)
            setup_.replayController->SetUpWachingReplayMode(*setup_.controller, *curMatchReplay, *this);
        match_ = matches.TakeMatch();
        // Throwing here shares the catch below with failures inside the match or runner start, so
        // each ends in the same log and WatchReplayError.
        if (!match_) throw std::runtime_error("the replay's match is not built");
        if (!setup_.log) throw std::runtime_error("the replay has no log for its match");
        const Lockstep::Replay& replay = *matches.Replay();
        matchRuntimeConfig = match_->Config();
        match_->Start(*setup_.log);
        Lockstep::RunnerSettings settings;
        settings.Mode = Lockstep::RunnerMode::Replay;
        settings.ReplayToPlay = replay;
        settings.CreateFrame = match_->Factory();
        settings.Assets = &match_->Assets();
        runner_ = std::make_unique<Lockstep::Runner>(std::move(settings));
        runner_->AddCallbacks(*this);
        if (setup_.controller) runner_->AddCallbacks(*setup_.controller);
        Base::Log::Info("replay of match '{}' started in {:.3f} s", curMatchReplay->MatchID, Now() - timeStart);
    } catch (const std::exception& e) {
        Base::Log::Error("the replay does not start: {}", e.what());
        // Drops a runner made before a later step threw; OnUpdate and OnDestroyed both test for
        // null.
        runner_.reset();
        matches.WatchReplayError();
    }
}

void LockstepReplayManager::OnGameStart(Lockstep::Runner& /*runner*/) {
    Base::Log::Info("the replay's game started {:.3f} s after its scene", Now() - timeStart);
    if (setup_.replayController) setup_.replayController->OnStarReplay();
}

void LockstepReplayManager::OnUpdate() {
    if (!runner_ || !runner_->IsRunning()) return;
    runner_->Update(GetTime().Delta());
    if (runner_->ReplayFinished() && !isFinished) {
        // Set before the signal goes out. Updates keep running the runner afterwards, and this
        // flag stops the end from being raised again.
        isFinished = true;
        OnFinishReplay();
    }
}

void LockstepReplayManager::OnFinishReplay() {
    if (setup_.matches) setup_.matches->Replay().reset();
    OnFinishWatchReplay.Emit();
}

void LockstepReplayManager::OnDestroyed() {
    if (runner_) runner_->Shutdown();
}

std::string LockstepReplayManager::GetPlayerNameByIndex(int32_t index) const {
    if (curMatchReplay)
        for (const PlayerReplayCachedInfo& info : curMatchReplay->playerInfo)
            if (info.Index == index) return info.PlayerName;
    return "??????";
}

const Lockstep::RuntimePlayer* LockstepReplayManager::GetRuntimPlayerByIndex(int32_t index) const {
    // Iterates over pointers so neither list is copied; the returned address lies inside
    // matchRuntimeConfig and holds only while that stays unchanged.
    for (const auto* list : {&matchRuntimeConfig.players, &matchRuntimeConfig.bots})
        for (const Lockstep::RuntimePlayer& player : *list)
            if (player.index == index) return &player;
    return nullptr;
}

int32_t LockstepReplayManager::GetPlayerLength() const {
    return curMatchReplay ? static_cast<int32_t>(curMatchReplay->playerInfo.size()) : 0;
}

}  // namespace Game
