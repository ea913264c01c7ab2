#include "client/match/flow/lockstep_game_manager.h"

#include "platform/base/log.h"
#include "platform/engine/time/time.h"
#include "sim/core/modes/star_game_data.h"

namespace Game {

bool UseFirstBattlesTemplate(Lockstep::MatchAssembly& match, const std::string& templateGuid,
                             const BattlesGameDataConfig& battles, int32_t battlesPlayed) {
    if (battlesPlayed < 0 || static_cast<size_t>(battlesPlayed) >= battles.battles.size()) return false;
    auto* data = match.EditAsset<Lockstep::BaseGameData>(templateGuid);
    if (!data) {
        Base::Log::Error("the first battles' game data \"{}\" is not in the content", templateGuid);
        return false;
    }
    // The template is one mode's; a first battle of another mode keeps that mode's own data.
    if (data->gameMode != match.Mode()) return false;
    const GameDataRemoteConfig& entry = battles.battles[static_cast<size_t>(battlesPlayed)];
    if (entry.battleLengths > 0) data->PlayingTime = Lockstep::FP::FromInt(entry.battleLengths);
    if (auto* star = dynamic_cast<Lockstep::TeamSuperStarGameData*>(data);
        star && data->gameMode == Lockstep::InGameMode::TEAM_COLLECT_STAR && entry.timeSpawnSuperStars > 0)
        star->TimeSpawnSuperStar = Lockstep::FP::FromInt(entry.timeSpawnSuperStars);
    match.Config().gameConfig.Guid = templateGuid;
    return true;
}

LockstepGameManager::~LockstepGameManager() = default;

void LockstepGameManager::Prepare(std::unique_ptr<Lockstep::MatchAssembly> match, Lockstep::InputProvider& input,
                                  Lockstep::RuntimePlayer localPlayer) {
    match_ = std::move(match);
    input_ = &input;
    masterPlayer_ = std::move(localPlayer);
}

bool LockstepGameManager::StartTutorialGame(Lockstep::SimLog& log) {
    if (!match_ || started_) return false;
    started_ = true;
    UseFirstBattlesTemplate(*match_, tempGameData, firstBattles, battlesPlayed);
    match_->Start(log);
    Lockstep::RunnerSettings settings;
    settings.Mode = Lockstep::RunnerMode::Local;
    settings.PlayerCount = 1;
    settings.LocalPlayers = {0};
    settings.RuntimeConfig = Lockstep::RuntimeConfig::ToByteArray(match_->Config());
    settings.CreateFrame = match_->Factory();
    settings.Input = input_;
    settings.Assets = &match_->Assets();
    runner_ = std::make_unique<Lockstep::Runner>(std::move(settings));
    runner_->AddCallbacks(*this);
    return true;
}

bool LockstepGameManager::StartGameMulti(Lockstep::SimLog& log, Lockstep::Transport& link, int32_t slot,
                                         int32_t playerCount, std::vector<uint8_t> runtimeConfig,
                                         std::function<void()> service, std::vector<uint8_t> snapshot) {
    if (!match_ || started_) return false;
    started_ = true;
    match_->Start(log);
    Lockstep::RunnerSettings settings;
    settings.Mode = Lockstep::RunnerMode::Multiplayer;
    settings.PlayerCount = playerCount;
    settings.LocalPlayers = {slot};
    settings.RuntimeConfig = std::move(runtimeConfig);
    settings.CreateFrame = match_->Factory();
    settings.Input = input_;
    settings.Link = &link;
    settings.Assets = &match_->Assets();
    settings.RecordInputs = true;
    settings.Snapshot = std::move(snapshot);
    runner_ = std::make_unique<Lockstep::Runner>(std::move(settings));
    runner_->AddCallbacks(*this);
    service_ = std::move(service);
    return true;
}

void LockstepGameManager::OnGameStart(Lockstep::Runner& runner) {
    // The local player's hero joins the match with its record, as a peer's would through the room. The record
    // is the one the road found by the player's own index, so a namesake never takes another's hero.
    // The runner knows its local players from its start, so there is nothing to wait for: without one the
    // match has no place for this device.
    if (runner.LocalPlayers().empty()) {
        if (!handOverFailure_.empty()) return;
        handOverFailure_ = "DIALOG_819: the match gave this device no player";
        Base::Log::Warn("{}", handOverFailure_);
        if (onHandOverFailed) onHandOverFailed();
        return;
    }
    runner.SetPlayerData(runner.LocalPlayers().front(), masterPlayer_.ToByteArray());
}

void LockstepGameManager::OnGameStartFromSnapshot(Lockstep::Runner& runner, int32_t /*tick*/) {
    // The snapshot holds this player's hero already; handing the record over again tells the hero its
    // player is back.
    OnGameStart(runner);
}

void LockstepGameManager::OnUpdate() {
    if (service_) service_();
    if (runner_ && runner_->IsRunning()) runner_->Update(GetTime().Delta());
}

void LockstepGameManager::OnDestroyed() {
    if (runner_) runner_->Shutdown();
}

}  // namespace Game
