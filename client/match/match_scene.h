// A match on screen, from its prepared line-up to its end: builds the match scene's objects (the runner's
// manager, the controls panel, the follow camera and the view templates) around the match controller its
// mode's template made, draws the
// world each frame (the map, then every entity view) and routes window input to the desktop controls.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "client/common/callback_scope.h"
#include "client/data/config/constant.h"
#include "client/match/flow/game_controller_template.h"
#include "client/match/flow/match_choice.h"
#include "client/match/view/hero/local_player/move_direction.h"
#include "platform/engine/core/signal.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/mesh.h"
#include "platform/engine/scene/ref.h"

namespace Base {
class JsonValue;
}

namespace Engine {
class Bundles;
class LayoutTypes;
class Mixer;
struct LayoutEnv;
class UiCanvas;
class Display;
class Renderer;
class Object;
class Scene;
}  // namespace Engine

namespace Lockstep {
class EventDispatcher;
class MatchAssembly;
class SimLog;
}  // namespace Lockstep

namespace Realtime {
class RoomClient;
}  // namespace Realtime

namespace Game {

class DesktopControls;
class LinkLossWatch;
class LeaverWatch;
class SnapshotAnswer;
class EventHandlers;
class PlayerEntity;
class GridWalls;
class IdleWarning;
struct IdleWarningServices;
struct HeroViewContext;
class HeroModels;
class LocalInputSelfPlay;
class AudioManager;
class MatchAudio;
class LockstepGameManager;
class MatchHud;
class BotMatchingManager;
class MatchRoad;
class MapView;
class MyPlayerControl;
class NewGameController;
class WorldCamera;
class WorldModels;
class MatchBullets;
class MatchTemplates;
class BulletContacts;
class MatchEffects;
class WorldViews;

// A match of `mode` put together from the bundles: the simulation's content and the mode's map. Throws
// Engine::BundleError when either is missing and std::runtime_error when the content cannot play the mode.
std::unique_ptr<Lockstep::MatchAssembly> ReadMatchAssembly(const Engine::Bundles& bundles, Lockstep::InGameMode mode);
// The same on a map the game's map loader made.
std::unique_ptr<Lockstep::MatchAssembly> ReadMatchAssembly(const Engine::Bundles& bundles, Lockstep::InGameMode mode,
                                                           std::string_view mapText);
// The same started from a configuration built elsewhere (a replay's), on the map the configuration names.
std::unique_ptr<Lockstep::MatchAssembly> ReadMatchAssembly(const Engine::Bundles& bundles, Lockstep::InGameMode mode,
                                                           Lockstep::RuntimeConfig config);

// A match on its way in: the simulation's content and the mode's map read from the bundles, and the road into
// the match, which an online party walks a frame at a time while the screen keeps drawing.
class MatchPreparation {
public:
    // Reads the content and sets out on the road; throws Engine::BundleError or std::runtime_error naming what
    // is missing, and what MatchRoad::Begin throws.
    MatchPreparation(const Engine::Bundles& bundles, const MatchChoice& choice);
    // On the map the game's map loader made for the choice's mode.
    MatchPreparation(const Engine::Bundles& bundles, const MatchChoice& choice, std::string_view mapText);
    ~MatchPreparation();
    MatchPreparation(const MatchPreparation&) = delete;
    MatchPreparation& operator=(const MatchPreparation&) = delete;

    // One frame's worth of the road; true once the match can be built. Throws what MatchRoad::Step throws.
    bool Step();
    // The road's realtime link is connected and ready.
    bool LinkReady() const;
    // Once the road is walked: every player's and bot's hero and skin models, bullets, weapon, skills and fury,
    // through the game's loaders, so that the match's build finds them loaded. Nothing without the game's
    // loaders: a match on loaders of its own loads them as it is built.
    void LoadAssetInGame();
    const MatchChoice& Choice() const { return choice_; }
    // The road being walked, with its room and link manager.
    MatchRoad& Road() { return *road_; }

private:
    friend class MatchScene;
    MatchChoice choice_;
    std::unique_ptr<Lockstep::MatchAssembly> match_;
    std::unique_ptr<MatchRoad> road_;
};

class MatchScene {
public:
    // Builds the match a finished preparation leads into, on the controller its mode's game-controller template
    // made, which goes with the match from then on; the match plays its intro, middle star, one-shot effects
    // and sound on the parts found in it, and goes without those it lacks.
    MatchScene(Engine::Scene& scene, Engine::Display& display, const Engine::Bundles& bundles,
               std::unique_ptr<MatchPreparation> ready, Lockstep::SimLog& log, const GameControllerInstance& made);
    // Prepares the match and walks its road to the end at once (the wall clock's waits included), then builds
    // it on a controller made from the template in the bundles; throws what MatchPreparation throws.
    MatchScene(Engine::Scene& scene, Engine::Display& display, const Engine::Bundles& bundles,
               const MatchChoice& choice, Lockstep::SimLog& log);
    ~MatchScene();
    MatchScene(const MatchScene&) = delete;
    MatchScene& operator=(const MatchScene&) = delete;

    // Lays the on-screen controls (the layout of MyPlayerControl) into the interface and hands them the
    // match: the input each tick, keys and the mouse as fingers. Without it the hero only takes moves.
    // Throws Engine::LayoutError for a faulty layout.
    MyPlayerControl& AttachControls(Engine::UiCanvas& canvas, const Base::JsonValue& layout,
                                    const Engine::LayoutTypes& types, const Engine::LayoutEnv& env);

    WorldViews& World() { return *world_; }
    // The wall probe the hero views steer by: the map's walls and the stones that stand.
    const WallRay& MoveProbe() const;
    const MapView& Map() const { return *map_; }
    NewGameController& Controller() { return *controller_; }
    WorldCamera& Camera() { return *camera_; }
    LocalInputSelfPlay& Input() { return *input_; }
    LockstepGameManager& Manager() { return *manager_; }
    // The file of the map played, the one the runtime configuration names for the mode.
    const std::string& MapFile() const { return mapFile_; }
    Engine::Object& Root() { return *root_; }
    // The room a live match plays in; null for a match on local data.
    Realtime::RoomClient* OnlineRoom() const;
    // The road's bot fill, which knows the pool's profiles this match took.
    BotMatchingManager& BotFill();
    // A live match's unique key (its room's name and creation time); empty offline.
    std::string MatchKey() const;
    // The account id of the real player of a player slot in a live match; empty when unknown or offline.
    std::string AccountOfSlot(int32_t slot) const;
    // The player slot of an account in a live match; none when the match holds no such player.
    std::optional<int32_t> SlotOfAccount(const std::string& accountId) const;
    // The round trip of a live match's link while its runner runs; none for a match on local data or one
    // that has stopped or ended.
    std::optional<int32_t> LinkPingMs() const;
    // A live match whose link is lost before its end: the runner has stopped, and the player may rejoin.
    std::function<void()> onLinkLost;
    // Called first as the match goes, while its room still stands: whoever uses the room lets go of it.
    std::function<void()> onClosing;
    bool LinkLost() const { return linkLost_; }
    // Hands the idle warning of the local player what it works with, the match's own parts and the game's
    // alike; until then no warning is watched.
    void WatchIdle(IdleWarningServices services);
    bool IsOver() const;
    // Puts the HUD over the match, under `interfaceRoot` (the object of the interface's canvas), with the GUI
    // and the UI over each hero the match took for its mode (the built layouts when none are given), and over a
    // newcomer's battles the help with the controls that the match took (none: no help); throws
    // Engine::BundleError or Engine::LayoutError when its layouts are missing or wrong.
    MatchHud& AttachHud(Engine::Object& interfaceRoot, const Engine::LayoutEnv& env, const Engine::Bundles& bundles,
                        const Base::JsonValue* gui = nullptr, const Base::JsonValue* playerUi = nullptr,
                        const Base::JsonValue* battleHelp = nullptr);
    MatchHud* Hud() const { return hud_; }
    MatchEffects& Effects() { return *effects_; }
    // The result of the ended match for the local side (-1 lost, 0 drawn, 1 won), once the game-over flow
    // has it; the heroes take their end poses from it.
    std::function<std::optional<int>()> gameOverResult;
    // Gives the match its sound on the audio manager's mixer: the map's tune and every sound of the fight, with
    // the clips of the bundles, at the manager's volumes (the player's sound and music settings) as the match
    // starts. Throws std::logic_error when the manager has no mixer.
    MatchAudio& AttachAudio(const Engine::Bundles& bundles, AudioManager& sounds);
    MatchAudio* Audio() const { return audio_; }
    // What the match prepared of its players: templates, skill sounds and the heroes' effects.
    const MatchTemplates& Templates() const { return *templates_; }

private:
    void RegisterViews(const Lockstep::MatchAssembly& match);
    void PrepareHeroViews(const Lockstep::MatchAssembly& match, const MatchChoice& choice);
    void ListenToHeroes(Lockstep::EventDispatcher& events);
    void WatchWhenOut();
    void WatchAStandingHero();
    void WatchAfterSurvivalDeath(PlayerEntity* killer, PlayerEntity& dier);
    void OpenBushes();
    void PoseForGameOver();
    void DrawWorld(Engine::Renderer& renderer);

    Engine::Scene& scene_;
    Engine::Display& display_;
    std::unique_ptr<MatchRoad> road_;
    std::unique_ptr<HeroModels> heroModels_;
    std::unique_ptr<MatchTemplates> templates_;
    std::unique_ptr<MapView> map_;
    std::map<int32_t, SkillActiveType> skillActiveTypes_;  // by skill type, for the skill buttons
    std::unique_ptr<WorldModels> worldModels_;
    std::unique_ptr<WorldViews> world_;
    Engine::Object* root_ = nullptr;
    LockstepGameManager* manager_ = nullptr;
    NewGameController* controller_ = nullptr;
    GameControllerInstance parts_;
    MyPlayerControl* panel_ = nullptr;
    // Picks the hero a player who is out watches; presentation only, never the simulation's draws.
    std::mt19937 watchDraw_{std::random_device{}()};
    WorldCamera* camera_ = nullptr;
    std::unique_ptr<LocalInputSelfPlay> input_;
    DesktopControls* desktop_ = nullptr;
    MatchHud* hud_ = nullptr;
    MatchAudio* audio_ = nullptr;
    Lockstep::InGameMode mode_ = Lockstep::InGameMode::TEAM_COLLECT_STAR;
    std::string mapFile_;  // the map played, as its file is named: its look, its tune
    std::unique_ptr<MatchBullets> bullets_;
    std::unique_ptr<BulletContacts> contacts_;
    std::unique_ptr<MatchEffects> effects_;
    std::unique_ptr<GridWalls> walls_;
    std::unique_ptr<HeroViewContext> heroContext_;
    std::unique_ptr<IdleWarning> idle_;
    std::unique_ptr<EventHandlers> heroEvents_;
    bool gameOverPosePending_ = false;
    bool linkLost_ = false;
    bool over_ = false;
    bool loaded_ = false;
    std::unique_ptr<SnapshotAnswer> snapshots_;
    std::unique_ptr<LinkLossWatch> linkWatch_;
    // A teammate who leaves the running match is told of on the HUD.
    std::unique_ptr<LeaverWatch> leaverWatch_;
    Engine::Connection draw_, inputEvents_;
    // What the controller and the HUD call back into this scene with; ended as the scene goes.
    CallbackScope bound_;
};

}  // namespace Game
