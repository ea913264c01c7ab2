// The match controller on screen: each rendered frame it reads the runner's frames into the entity view
// updater (which makes, places and pools the views), keeps the hero views registered by their entity, finds
// the local player's hero and tells the match when play starts and ends. Views read the current predicted
// frame through CurrentFrame() during the frame only; nothing keeps a pointer into a frame across ticks.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "client/match/flow/game_mode_logic.h"
#include "client/match/view/entity_view_updater.h"
#include "client/match/view/game_data_sync_controller.h"
#include "client/match/view/player_entity.h"
#include "client/match/view/view_frame.h"
#include "client/ui_kit/sprite_configs.h"
#include "platform/engine/core/signal.h"
#include "platform/engine/scene/component.h"
#include "platform/lockstep/runner/runner.h"
#include "sim/core/frame/frame.h"

namespace Game {

class HeroModels;
class NewGameController;
class UserReplaysDataManager;
struct HeroViewContext;

// What the end of a match does beyond the flow: the scores' last pass, the result and its titles, the
// game-over record and the battle-end report. The match's end screens provide it; without one the flow
// still ends the match.
class MatchEndSteps {
public:
    virtual ~MatchEndSteps() = default;
    virtual void OnMatchOver(NewGameController& controller) = 0;
};

// Entity references in pool order, for the ordered tables of the view.
struct EntityRefOrder {
    bool operator()(const Lockstep::EntityRef& a, const Lockstep::EntityRef& b) const {
        return std::tie(a._type, a._index, a._version) < std::tie(b._type, b._index, b._version);
    }
};

// What decides that the loading screen may give way to the match.
struct LoadingEndFacts {
    // The state of the frame on screen (a prediction) and of the newest frame every player's input confirms.
    Lockstep::GameState shown = Lockstep::GameState::NONE;
    Lockstep::GameState confirmed = Lockstep::GameState::NONE;
    // Ticks this device knows and has not simulated yet. Time a full prediction window holds back is not among
    // them: it waits for the relay, and the frames on screen are as current as they can be meanwhile.
    int32_t backlogTicks = 0;
};

class NewGameController : public Engine::Component, public Lockstep::RunnerCallbacks {
public:
    NewGameController() = default;
    NewGameController(const NewGameController&) = delete;
    ~NewGameController() override;

    // The view side of a match about to start: the models and the view templates by their simulated ids.
    void Prepare(HeroModels& models, std::unique_ptr<EntityPrefabViewUpdater> updater, uint32_t heroTemplateId);

    // Chooses the mode's client logic; a mode without one leaves the match without phases on screen.
    void ProcessGameLoaded(Lockstep::InGameMode mode);

    // The runner's predicted frame of this rendered frame, or null before the first tick.
    Lockstep::Frame* CurrentFrame() const;
    // The predicted frame before it, from which views blend towards the current one; null when there is none.
    Lockstep::Frame* PreviousFrame() const;
    Lockstep::Runner* GetRunner() const { return runner_; }
    const EntityPrefabViewUpdater* Updater() const { return updater_.get(); }

    PlayerEntity* GetPlayerById(uint8_t playerId) const;
    // Every hero view but the local one and its teammates', in first-registration order.
    std::vector<PlayerEntity*> GetAllEnemy() const;
    Lockstep::GameState MatchState() const;

    // Entity to hero view, with the keys in first-registration order.
    std::map<Lockstep::EntityRef, Engine::Ref<PlayerEntity>, EntityRefOrder> characterViewDictionary;
    std::vector<Lockstep::EntityRef> characterViewKeys;
    Engine::Ref<PlayerEntity> localPlayer;
    int32_t localPlayerIndex = 0;
    Lockstep::TeamId localTeam = Lockstep::TeamId::BLUE;

    // Shared by every hero view of the match; the match scene owns it.
    const HeroViewContext* heroContext = nullptr;
    // The match's sprites and colours, filled when the match has loaded.
    SpriteConfigInGames spriteConfig;
    // Called at the end of every view update, once the views stand where this frame puts them.
    std::function<void()> onViewsUpdated;
    // The per-frame driver of the hero views, made with Prepare.
    std::unique_ptr<GameDataSyncController> dataSyncControler;
    // Steps the per-frame driver runs before the heroes; any may be left empty.
    std::function<void()> controlsStep, mapStep, starSpawnerStep;

    // A hero view was set up: its bullet pools are made now, before the fight.
    std::function<void(PlayerEntity& hero, const Lockstep::Hero& simulated, Lockstep::Frame& frame)> onHeroView;
    // Dresses a view other than a hero's that was just taken from its pool, from the frame it appeared in.
    std::function<void(Engine::Object& view, Lockstep::EntityRef ref, Lockstep::Frame& frame)> onOtherView;
    // Told before such a view goes back to its pool because its entity is gone.
    std::function<void(Engine::Object& view, Lockstep::EntityRef ref)> onOtherViewGone;

    Engine::Signal<> OnStartGameplay{"start gameplay"};
    Engine::Signal<> OnGameOver{"game over"};
    // The phases others show: the start effect, the end of loading and the end-of-match effect.
    Engine::Signal<> OnStartEffect{"start effect"};
    Engine::Signal<> OnLoadingDone{"loading done"};
    Engine::Signal<> OnEffectEndGame{"end effect"};
    Engine::Signal<> onLocalPlayerInstantiated{"local player found"};
    // The local player came into a running match: its controls catch up with its simulated hero.
    Engine::Signal<const Lockstep::Hero&> OnLocalJoinLate{"local join late"};
    // The local player came back into a survival match it is already out of: it watches the others.
    Engine::Signal<> OnLocalOutWhenJoinLate{"local out when join late"};
    // The local player of a live solo survival match is down for good in a verified frame: raised once.
    Engine::Signal<> OnLocalKnockedOut{"local knocked out"};

    GameControllerFlags gameCtrllerFlags = GameControllerFlags::None;
    GameplayType gamePlayType = GameplayType::REALTIME_PLAYING;
    Lockstep::InGameMode GameMode = Lockstep::InGameMode::TEAM_COLLECT_STAR;
    Lockstep::GameState gameState = Lockstep::GameState::NONE;
    // The match was entered by rejoining a room already playing; a rejoin without a snapshot also simulates
    // it again from tick 0.
    bool isStartGameByRejoinRoom = false;
    bool isReconnectFromStart = false;
    std::unique_ptr<GameModeLogic> gameLogic;
    MatchEndSteps* endSteps = nullptr;
    // Heroes of the match; the local one is looked for once every one of them has its view.
    size_t expectedHeroes = 0;

    void OnOrderToStartGameEffect() { OnStartEffect.Emit(); }
    // The loading ends once the match has started for everybody, not only in this device's prediction (a
    // relay that waits for the room's players confirms nothing yet), and the simulation is no more than a
    // tick behind.
    static bool LoadingMayEnd(const LoadingEndFacts& facts);
    // True while the loading must stay: the local simulation is more than one tick behind, the match has not
    // started in a confirmed frame, or it cannot yet tell.
    bool CheckIsCatchingUpSimulation() const;
    void TurnOffLoading();
    // Play starts: the input provider and the HUD hear it; a late joiner first rebuilds its state. Nothing
    // plays behind the loading screen: while it stands this does nothing and answers false.
    bool StartPlayGame();
    void SyncStateWhenLate(Lockstep::Frame& frame);
    // Raises OnLocalJoinLate with the local hero of `frame`, when it has one.
    void SyncLocalHeroWhenJoinLate(Lockstep::Frame& frame);
    // A survival late joiner whose hero is down in `frame`: its view is marked dead and OnLocalOutWhenJoinLate
    // is raised.
    void SyncLocalOutWhenJoinLate(Lockstep::Frame& frame);
    // The end of the match, once: the logic stops listening, the end steps run, OnGameOver is raised.
    void OnGameOverState();
    void ShowEffectEndGame() { OnEffectEndGame.Emit(); }
    // Writes the running match's recorded inputs as the replay file of `matchKey` in the history's folder
    // (replacing one of that key). Throws std::runtime_error when there is no running match, its inputs are
    // not recorded (a match on local data), the key names no file or the file cannot be written.
    void SaveReplayMatch(const UserReplaysDataManager& history, const std::string& matchKey) const;
    // The end of a watched replay, as the replay controller tells it; nothing follows from it.
    void OnFinishWatchReplay() {}
    // Team NONE is everyone's enemy; a view is never its own.
    static bool IsEnemy(const PlayerEntity& a, const PlayerEntity& b);

    void OnGameStart(Lockstep::Runner& runner) override;
    // A rejoin from a snapshot: the match's states so far are past, so the logic syncs to the frame when play
    // starts, as for any late joiner.
    void OnGameStartFromSnapshot(Lockstep::Runner& runner, int32_t tick) override;
    void OnUpdateView(Lockstep::Runner& runner) override;
    void OnGameDestroyed(Lockstep::Runner& runner) override;

protected:
    void OnLateUpdate() override;

private:
    void MakeDataSync();
    // Copies the hero in `slot` of the current frame into its view; false at the first empty slot.
    bool SyncHero(std::size_t slot, float deltaTime);
    void OnViewMade(Engine::Object& view, Lockstep::EntityRef ref);
    void OnViewGone(Engine::Object& view, Lockstep::EntityRef ref);
    void CheckLocalPlayer();
    void CheckLocalKnockedOut(Lockstep::Frame& verified);

    HeroModels* models_ = nullptr;
    std::unique_ptr<EntityPrefabViewUpdater> updater_;
    uint32_t heroTemplateId_ = 0;
    Lockstep::Runner* runner_ = nullptr;
    ViewFrame verified_, current_, previous_;
    float frameDelta_ = 0.0f;
    std::vector<const Lockstep::Hero*> frameHeroes_;
    Lockstep::EventSubscriptions stateEvents_;
    bool over_ = false;
    bool knockedOut_ = false;
};

}  // namespace Game
