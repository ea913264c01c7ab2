/*
 * Each rendered frame of a match passes through OnUpdateView, which hands the runner's frames to
 * the view updater, then steps the hero views through the data sync controller and lastly the
 * mode's logic. The updater calls back as views come and go, and those callbacks keep the hero
 * dictionary and its key list, which the lookups, the sync steps and the start check share.
 * Prepare has to come before the first update, ProcessGameLoaded picks the logic, and OnGameStart
 * ties it to the runner's state event. TurnOffLoading must precede StartPlayGame, which brings a
 * late joiner up to the frame's state. OnGameDestroyed undoes the ties to the runner.
 */
#include "client/match/flow/new_game_controller.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "client/data/save/replay_history.h"
#include "client/match/view/hero/character_view.h"
#include "client/match/view/hero_models.h"
#include "client/match/view/view_preloads.h"
#include "platform/base/file_io.h"
#include "platform/base/log.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"
#include "sim/core/events/events.h"

namespace Game {
namespace {

// The view reads frames; the frame's walks are not const, so the view takes the frame as its own for the
// length of one rendered frame and never writes to it.
Lockstep::Frame* Readable(const Lockstep::FrameBase* frame) {
    // A null frame, or one of another type, comes out of the dynamic_cast as null, so callers test
    // the result before they read it.
    return const_cast<Lockstep::Frame*>(dynamic_cast<const Lockstep::Frame*>(frame));
}

Lockstep::EntityRefHero HeroRef(Lockstep::EntityRef ref) { return {ref._index, ref._version}; }

}  // namespace

NewGameController::~NewGameController() = default;

void NewGameController::Prepare(HeroModels& models, std::unique_ptr<EntityPrefabViewUpdater> updater,
                                uint32_t heroTemplateId) {
    models_ = &models;
    updater_ = std::move(updater);
    heroTemplateId_ = heroTemplateId;
    // Both callbacks hold this controller by raw pointer and reach dataSyncControler without a
    // test, so the sync controller is made here too, before an update can create a view.
    updater_->actingWithEntity = [this](Engine::Object& view, Lockstep::EntityRef ref) { OnViewMade(view, ref); };
    updater_->doDestroy = [this](Engine::Object& view, Lockstep::EntityRef ref) { OnViewGone(view, ref); };
    MakeDataSync();
}

void NewGameController::MakeDataSync() {
    // Turns a position in characterViewKeys into a view: null past the end, for a key with no
    // entry and for an entry whose view is gone. The steps below keep copies of this lambda, so it
    // holds nothing but the controller.
    auto view = [this](std::size_t i) -> PlayerEntity* {
        if (i >= characterViewKeys.size()) return nullptr;
        auto it = characterViewDictionary.find(characterViewKeys[i]);
        return it == characterViewDictionary.end() || !it->second ? nullptr : &*it->second;
    };
    // The outer hooks (controlsStep, mapStep, starSpawnerStep) are looked up at each call, so they
    // may be set after Prepare or left empty.
    dataSyncControler = std::make_unique<GameDataSyncController>(GameDataSyncController::Steps{
        .controls =
            [this] {
                if (controlsStep) controlsStep();
            },
        .map =
            [this] {
                if (mapStep) mapStep();
            },
        .starSpawner =
            [this] {
                if (starSpawnerStep) starSpawnerStep();
            },
        .matchState =
            [this](Game::MatchState& state) {
                // Without a frame the answer is false and the caller's state stays unwritten.
                const Lockstep::Frame* frame = CurrentFrame();
                if (!frame) return false;
                // The cast carries the number over unchanged, so both enums have to give a state
                // the same value.
                state = static_cast<Game::MatchState>(frame->Global().gameController.State);
                return true;
            },
        .heroStep =
            [this, view](std::size_t i) {
                if (PlayerEntity* hero = view(i)) hero->DoUpdate(frameDelta_);
            },
        .heroSync = [this](std::size_t slot) { return SyncHero(slot, frameDelta_); },
        .heroLateStep =
            [this, view](std::size_t i) {
                // The late step takes the engine's delta as it stands at that moment, while the
                // earlier steps use frameDelta_, stored by OnUpdateView.
                if (PlayerEntity* hero = view(i)) hero->LateStep(static_cast<float>(GetTime().Delta()));
            },
        .log = [](const std::string& message) { Base::Log::Error("the hero views' sync stopped: {}", message); },
    });
}

// Copies one simulated hero into its view. False means there is no frame or no hero at this slot;
// a hero that has no view yet answers true, so that it is not taken for the end of the list. With
// three heroes, slots 0 to 2 answer true and slot 3 false.
bool NewGameController::SyncHero(std::size_t slot, float deltaTime) {
    Lockstep::Frame* frame = CurrentFrame();
    if (!frame) return false;
    // The frame's heroes in frame order, gathered once a rendered frame and read during it only.
    if (slot == 0) {
        // Slot 0 rebuilds the list, so a pass has to begin there: a higher slot asked first would
        // read hero pointers gathered from an earlier frame.
        frameHeroes_.clear();
        for (auto it = frame->GetAllHeroes(false); it.Next();) frameHeroes_.push_back(it.Current);
    }
    if (slot >= frameHeroes_.size()) return false;
    const Lockstep::Hero* hero = frameHeroes_[slot];
    PlayerEntity* view = CharacterView::GetCharacterView(characterViewDictionary, hero->EntityRef());
    if (!view) return true;
    view->SyncAnimation(*hero, deltaTime);
    view->SyncSimulatedState(*hero);
    if (GameMode == Lockstep::InGameMode::KING) {
        // The star's holder is compared by index and version, since an index alone could name a
        // later entity in the same place. A dead hero does not count as holding, even while
        // HeroHolding still names it. Take and drop are called only where the view's own flag
        // disagrees with the frame.
        const Lockstep::EntityRefHero holder = frame->Global().gameController.HeroHolding;
        const bool holds = holder._index == view->entityRef._index && holder._version == view->entityRef._version &&
                           !hero->HeroStats.IsDie;
        if (holds && !view->heroViewStats.HasSuperStar) view->TakeSuperStar(false);
        if (!holds && view->heroViewStats.HasSuperStar) view->DropSuperStar();
    }
    return true;
}

void NewGameController::OnLateUpdate() {
    if (dataSyncControler) dataSyncControler->LateUpdate();
}

Lockstep::Frame* NewGameController::CurrentFrame() const { return runner_ ? Readable(runner_->Predicted()) : nullptr; }

Lockstep::Frame* NewGameController::PreviousFrame() const {
    return runner_ ? Readable(runner_->PreviousPredicted()) : nullptr;
}

PlayerEntity* NewGameController::GetPlayerById(uint8_t playerId) const {
    for (Lockstep::EntityRef key : characterViewKeys) {
        auto it = characterViewDictionary.find(key);
        if (it != characterViewDictionary.end() && it->second && it->second->playerID == playerId) return &*it->second;
    }
    return nullptr;
}

std::vector<PlayerEntity*> NewGameController::GetAllEnemy() const {
    std::vector<PlayerEntity*> enemies = CharacterView::GetListPlayerEntity(characterViewDictionary, characterViewKeys);
    // Enemies are picked here by the flags each view carries relative to the main player, not by
    // IsEnemy, which compares two given heroes.
    std::erase_if(enemies, [](const PlayerEntity* view) { return view->IsMainPlayer || view->isTeamWithMain; });
    return enemies;
}

Lockstep::GameState NewGameController::MatchState() const {
    const Lockstep::Frame* frame = CurrentFrame();
    return frame ? frame->Global().gameController.State : Lockstep::GameState::NONE;
}

void NewGameController::ProcessGameLoaded(Lockstep::InGameMode mode) {
    // Clearing the flags makes the new match pass through loading again and announce its local
    // player anew.
    gameCtrllerFlags = GameControllerFlags::None;
    GameMode = mode;
    switch (mode) {
        case Lockstep::InGameMode::SOLO_SURVIVAL:
        case Lockstep::InGameMode::DUAL_SURVIVAL:
        case Lockstep::InGameMode::SQUAD_SURVIVAL:
            gameLogic = std::make_unique<SurvivalGameLogic>(*this);
            break;
        case Lockstep::InGameMode::TEAM_COLLECT_STAR:
        case Lockstep::InGameMode::KING:
            gameLogic = std::make_unique<TeamSuperStarGameLogic>(*this);
            break;
    }
}

void NewGameController::OnGameStart(Lockstep::Runner& runner) {
    runner_ = &runner;
    // The match-state event holds one listener: this match's logic.
    stateEvents_ +=
        runner.Events().Subscribe<Lockstep::EventOnGameChangeState>([this](const Lockstep::EventOnGameChangeState& e) {
            // The logic is looked up when the event fires, so one that ProcessGameLoaded makes
            // after the subscription still hears the state changes.
            if (gameLogic) gameLogic->OnGameStateChange(e.gameState);
        });
}

void NewGameController::OnGameStartFromSnapshot(Lockstep::Runner& runner, int32_t /*tick*/) {
    // A snapshot start has seen no state change yet, so the gameplay start syncs it as a late join.
    OnGameStart(runner);
}

// Loading may end once both the shown and the confirmed frame are past LOADING and at most one
// tick is waiting: a backlog of 1 passes, 2 does not. Testing the confirmed frame too keeps a
// merely predicted start from ending it.
bool NewGameController::LoadingMayEnd(const LoadingEndFacts& facts) {
    if (facts.shown <= Lockstep::GameState::LOADING || facts.confirmed <= Lockstep::GameState::LOADING) return false;
    return facts.backlogTicks <= 1;
}

bool NewGameController::CheckIsCatchingUpSimulation() const {
    const Lockstep::Frame* frame = CurrentFrame();
    const Lockstep::Frame* confirmed = runner_ ? Readable(runner_->Verified()) : nullptr;
    // Whatever is still absent, be it the runner, a frame or the local hero's view, counts as
    // catching up.
    if (!runner_ || !frame || !confirmed || !localPlayer) return true;
    return !LoadingMayEnd({.shown = frame->Global().gameController.State,
                           .confirmed = confirmed->Global().gameController.State,
                           .backlogTicks = runner_->BacklogTicks()});
}

void NewGameController::TurnOffLoading() {
    // The flag is set before the signal, so a listener may call StartPlayGame at once and get
    // through.
    gameCtrllerFlags = GameControllerFlagsExtension::SetFlag(gameCtrllerFlags, GameControllerFlags::TurnedOffLoading);
    OnLoadingDone.Emit();
}

bool NewGameController::StartPlayGame() {
    if (!GameControllerFlagsExtension::IsFlagSet(gameCtrllerFlags, GameControllerFlags::TurnedOffLoading)) return false;
    // Listeners of the gameplay start run before the late sync, so what they set up is in place
    // when the sync's own signals arrive.
    OnStartGameplay.Emit();
    if (Lockstep::Frame* frame = CurrentFrame();
        frame && (gameState == Lockstep::GameState::NONE || isReconnectFromStart))
        SyncStateWhenLate(*frame);
    return true;
}

void NewGameController::SyncStateWhenLate(Lockstep::Frame& frame) {
    // Cleared before the logic runs, so the reconnect asks for this sync only once.
    isReconnectFromStart = false;
    if (gameLogic) gameLogic->OnSyncStateWhenJoinGameLate(frame);
}

void NewGameController::SyncLocalHeroWhenJoinLate(Lockstep::Frame& frame) {
    if (!localPlayer) return;
    if (const Lockstep::Hero* hero = frame.GetHero({localPlayer->entityRef._index, localPlayer->entityRef._version}))
        OnLocalJoinLate.Emit(*hero);
}

void NewGameController::SyncLocalOutWhenJoinLate(Lockstep::Frame& frame) {
    if (!localPlayer) return;
    const Lockstep::Hero* hero = frame.GetHero({localPlayer->entityRef._index, localPlayer->entityRef._version});
    if (!hero || !hero->HeroStats.IsDie) return;
    // The view is marked dead before the signal, so a listener that reads the view's stats finds
    // the death the frame already holds.
    localPlayer->heroViewStats.IsDie = true;
    OnLocalOutWhenJoinLate.Emit();
}

// Solo survival gives no second life: a death the verified frame holds puts the player out of the match, and
// a rejoin could only bring it back to watch.
void NewGameController::CheckLocalKnockedOut(Lockstep::Frame& verified) {
    // knockedOut_ makes the signal a single one, although the dead hero is met again at each
    // update. Once the match is over, no knock-out is reported.
    if (knockedOut_ || over_ || !localPlayer || GameMode != Lockstep::InGameMode::SOLO_SURVIVAL) return;
    if (gamePlayType != GameplayType::REALTIME_PLAYING) return;
    const Lockstep::Hero* hero = verified.GetHero({localPlayer->entityRef._index, localPlayer->entityRef._version});
    if (!hero || !hero->HeroStats.IsDie) return;
    knockedOut_ = true;
    OnLocalKnockedOut.Emit();
}

void NewGameController::OnGameOverState() {
    if (over_) return;
    // Set first, as the views go on updating after the end: over_ keeps CheckLocalPlayer from
    // starting the sync controller again once it is turned off below, and makes a second call do
    // nothing.
    over_ = true;
    if (gameLogic) gameLogic->UnRegisterEvent();
    if (dataSyncControler) dataSyncControler->TurnOff();
    if (endSteps) endSteps->OnMatchOver(*this);
    OnGameOver.Emit();
    // Written last, so endSteps and the listeners of OnGameOver still read the state from before
    // the end.
    gameState = Lockstep::GameState::GameOver;
}

void NewGameController::SaveReplayMatch(const UserReplaysDataManager& history, const std::string& matchKey) const {
    Base::Log::Info("saving the replay of match '{}'", matchKey);
    if (!runner_ || !runner_->IsRunning()) throw std::runtime_error("no match is running to save a replay of");
    const std::optional<std::filesystem::path> path = history.ReplayPath(matchKey);
    if (!path) throw std::runtime_error(fmt::format("the match key '{}' names no replay file", matchKey));
    Lockstep::Replay replay;
    // The runner's own error is turned into std::runtime_error, the type the other failures here
    // are thrown as, so a caller can handle them in one place.
    try {
        replay = runner_->RecordedReplay();
    } catch (const Lockstep::RunnerError& e) {
        throw std::runtime_error(fmt::format("the match has no replay to save: {}", e.what()));
    }
    if (Base::FileResult<void> written = Base::WriteFileAtomic(*path, Lockstep::ReplayToJson(replay)); !written)
        throw std::runtime_error(written.Error().message);
    Base::Log::Info("replay saved in {}", history.Folder().string());
}

// TeamId::NONE means no allies: two heroes without a team are enemies, and so are one with a team
// and one without. That is why a hero is first compared with itself, or a teamless one would be
// its own enemy. The answer is the same with the arguments swapped.
bool NewGameController::IsEnemy(const PlayerEntity& a, const PlayerEntity& b) {
    if (&a == &b) return false;
    if (a.teamID == Lockstep::TeamId::NONE) return true;
    return a.teamID != b.teamID || b.teamID == Lockstep::TeamId::NONE;
}

void NewGameController::CheckLocalPlayer() {
    using namespace GameControllerFlagsExtension;
    // Nothing starts on a partial line-up: with expectedHeroes at 10, nine registered views return
    // here and the tenth lets the check go on.
    if (characterViewDictionary.size() < expectedHeroes) return;
    // Every hero has its view: the per-frame driver starts (a watched match has no local hero to wait for).
    if (!over_ && !dataSyncControler->isGameStarted) dataSyncControler->StarGame();
    if (IsFlagSet(gameCtrllerFlags, GameControllerFlags::FoundLocalPlayer) || !localPlayer) return;
    // This runs at every update, so the flag, set ahead of the signal, keeps the announcement to
    // one per loaded match.
    gameCtrllerFlags = SetFlag(gameCtrllerFlags, GameControllerFlags::FoundLocalPlayer);
    onLocalPlayerInstantiated.Emit();
}

void NewGameController::OnViewMade(Engine::Object& view, Lockstep::EntityRef ref) {
    Lockstep::Frame* frame = CurrentFrame();
    if (!frame || !models_) return;
    PlayerEntity* hero = view.Get<PlayerEntity>();
    if (!hero) {
        if (onOtherView) onOtherView(view, ref, *frame);
        return;
    }
    // The type is tested first because HeroRef keeps only index and version, so another kind of
    // entity could no longer be told from a hero.
    const Lockstep::Hero* simulated =
        ref.Type() == Lockstep::EntityTypes::Hero ? frame->GetHero(HeroRef(ref)) : nullptr;
    if (!simulated) return;
    hero->SetUp(*simulated, *models_, localPlayerIndex, localTeam, heroContext);
    // Its shots and skills find their views waiting when the fight begins.
    if (updater_) PreloadHeroViews(*updater_, *frame, *simulated);
    if (onHeroView) onHeroView(*hero, *simulated, *frame);
    // Registered only after set-up, preloading and onHeroView, so lookups by key or player id do
    // not find a half-prepared hero. The sync controller is then told the new count.
    CharacterView::Register(characterViewDictionary, characterViewKeys, ref, *hero);
    dataSyncControler->OnLocalPlayerInstance(characterViewKeys.size());
    if (hero->IsMainPlayer) {
        localPlayer = Engine::Ref<PlayerEntity>(*hero);
        localTeam = hero->teamID;
    }
}

void NewGameController::OnViewGone(Engine::Object& view, Lockstep::EntityRef ref) {
    if (!view.Get<PlayerEntity>()) {
        if (onOtherViewGone) onOtherViewGone(view, ref);
        return;
    }
    // The view leaves the dictionary and the key list together, as the sync steps go by position
    // in the keys and look the view up in the dictionary.
    CharacterView::Unregister(characterViewDictionary, characterViewKeys, ref);
    dataSyncControler->OnLocalPlayerInstance(characterViewKeys.size());
}

void NewGameController::OnUpdateView(Lockstep::Runner& runner) {
    runner_ = &runner;
    Lockstep::Frame* current = Readable(runner.Predicted());
    if (!current || !updater_) return;
    Lockstep::Frame* verified = Readable(runner.Verified());
    Lockstep::Frame* previous = Readable(runner.PreviousPredicted());
    current_.ReadFrom(*current);
    // verified_ is left as it was when both frames are the same one, which is why the argument
    // below passes current_ in that case instead of an outdated verified_.
    if (verified && verified != current) verified_.ReadFrom(*verified);
    if (previous) previous_.ReadFrom(*previous);
    const float dt = static_cast<float>(GetTime().Delta());
    // A local match simulates only verified ticks: its one frame is then both verified and predicted.
    updater_->OnUpdateView({.verified = !verified             ? nullptr
                                        : verified != current ? &verified_
                                                              : &current_,
                            .current = &current_,
                            .previous = previous ? &previous_ : nullptr,
                            .interpolationFactor = static_cast<float>(runner.InterpolationFactor()),
                            .deltaTime = dt});
    // Stored before the sync controller's Update, whose hero steps read it. CheckLocalPlayer
    // follows the updater because the updater's callbacks register the new views it counts.
    frameDelta_ = dt;
    CheckLocalPlayer();
    if (verified) CheckLocalKnockedOut(*verified);
    dataSyncControler->Update(dt);
    if (onViewsUpdated) onViewsUpdated();
    if (gameLogic) gameLogic->OnGameUpdate(*current, dt);
}

void NewGameController::OnGameDestroyed(Lockstep::Runner& /*runner*/) {
    // The subscription goes while the runner is still there. The updater is torn down next, since
    // its callback for a vanished view still uses the sync controller and both collections, which
    // are reset after it.
    stateEvents_.Clear();
    if (updater_) updater_->OnGameDestroyed();
    if (dataSyncControler) {
        dataSyncControler->TurnOff();
        dataSyncControler->OnLocalPlayerInstance(0);
    }
    characterViewDictionary.clear();
    characterViewKeys.clear();
    // With no runner, CurrentFrame answers null, so a late update that still comes finds no frame
    // to read.
    runner_ = nullptr;
}

}  // namespace Game
