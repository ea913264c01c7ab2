// The run's matches one after another: each is prepared behind the loading screen, its road walked a step a
// frame and the match built between frames with its game-over wiring; a rejoin walks the road back into the
// match whose link was lost, and a road that cannot be walked ends in its dialog or on local data. The match
// feature owns the runner; the rest of the run reaches the match of the moment through it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/match/flow/match_choice.h"
#include "client/match/gameover/battle_end/go_item_player_result.h"
#include "platform/backend/service_client.h"
#include "platform/engine/scene/ref.h"
#include "platform/realtime/region.h"

namespace Base {
class JsonValue;
}

namespace Engine {
class Bundles;
class Display;
class LayoutTypes;
class Object;
class Scene;
class UiCanvas;
struct LayoutEnv;
}  // namespace Engine

namespace Lockstep {
class SimLog;
}

namespace Game {

class AccountManager;
class AnalyticManager;
class AudioManager;
class BackendManager;
class DialogSystem;
class GameDataConfig;
class GameModeDataManager;
class LoadingScene;
class LocalBattleEnd;
class LocalizationMgr;
class MapPrefabAssetBundleLoader;
class MatchPreparation;
class MatchScene;
class PartyFeature;
class RealtimeLink;
class RealtimeManager;
class SocialFeature;
class UIScreenManager;
class UserDataFakeManager;
class UserStatusDataManager;
class WorldGameOver;
struct AvatarConfigs;

// What a match is built on and drawn in; each outlives the runner.
struct MatchStage {
    Engine::Scene& scene;
    Engine::Display& display;
    Engine::Bundles& bundles;
    AssetBundleManager& bundleManager;
    Lockstep::SimLog& simLog;
    // The interface the HUD and the controls stand on, with the layouts' look and names.
    Engine::Object& interfaceRoot;
    Engine::UiCanvas& canvas;
    Engine::LayoutEnv& env;
    std::function<Engine::LayoutTypes()> layoutTypes;
    // A screen of the interface from a layout read already, and one read from the bundles by its name.
    std::function<Engine::Object&(const Base::JsonValue& layout, const std::string& path)> makeScreen;
    std::function<Engine::Object&(const std::string& name)> loadScreen;
};

// The player's data and the run's tables the matches are chosen, played and paid by; each outlives the runner.
struct MatchPlayerData {
    ApplicationUser& user;
    UserStatusDataManager& status;
    UserInGameHeroInfoManager& heroChoices;
    UserDataFakeManager& offline;
    const GameDataConfig& gameData;
    const AvatarConfigs& cosmetics;
    const LocalizationMgr& texts;
    // The match feature's, which pays each battle's end.
    LocalBattleEnd* battleEnd = nullptr;
    GraphicsManager& graphics;
    RemoteConfigManager& remoteConfig;
    SocialFeature& social;
    AnalyticManager& analytics;
    // The place tables of survival and king, kept from the last log-in.
    const GameModeDataManager& gameModes;
};

// The rest of the run as the matches ask it; what comes after the runner is asked for when needed and may be
// null until it is there.
struct MatchRunLinks {
    Engine::Ref<LoadingScene> loading;
    Engine::Ref<UIScreenManager> screens;
    std::function<AccountManager*()> accounts;
    std::function<BackendManager*()> backend;
    std::function<PartyFeature*()> party;
    // The progress is on its way to an account: the menu that follows that road loads the first match.
    std::function<bool()> menuHeld;
    // The run's one of each, made on first use.
    std::function<AudioManager&()> audio;
    std::function<DialogSystem&()> dialog;
    std::function<WorldGameOver&()> world;
    // The connection monitor finds the link weak: a new match's readout says so from its start.
    std::function<bool()> weakConnection;
    // The connection monitor has declared the connection lost: the realtime link dials nothing meanwhile.
    std::function<bool()> networkLost;
    // Every feature is told that a match has ended.
    std::function<void()> matchEnded;
    // The full reset of the client, between frames.
    std::function<void()> forceDisconnect;
    // The home's reward waves after a live battle wait longer.
    std::function<void()> homeAfterBattle;
};

struct MatchRunnerNeeds {
    MatchStage stage;
    MatchPlayerData data;
    MatchRunLinks links;
    // The match the command line asked for, and the first choice made of it with the run's services.
    MatchChoice asked;
    MatchChoice first;
    // A strict run ends on a start that fails; playing straight on, each match starts as the menu is reached.
    bool strict = false;
    bool straightToMatch = false;
};

class MatchRunner {
public:
    static constexpr const char* kGameOverScreen = "game_over";

    explicit MatchRunner(MatchRunnerNeeds needs);
    // The match, and a road still walking into one, end first, while what they were given is still there.
    ~MatchRunner();
    MatchRunner(const MatchRunner&) = delete;
    MatchRunner& operator=(const MatchRunner&) = delete;

    // The map loader and the control objects each match takes from the bundle manager.
    void Open();

    // The match being played; null between matches.
    MatchScene* Match() const { return match_.get(); }
    // A match is being prepared or played: no other may start.
    bool Busy() const { return pending_ || match_; }
    // The next match's choice, which the menus change before it starts.
    MatchChoice& Choice() { return choice_; }
    const MatchChoice& Choice() const { return choice_; }
    MapPrefabAssetBundleLoader& MapLoader() { return *mapLoader_; }

    // The road being walked is walked to its end (its start decided): the loading builds the match.
    bool Walked() const { return pending_ && roadWalked_; }
    bool LinkReady() const;
    // The run's realtime link manager, as the road being walked borrows it; none outside one.
    RealtimeManager* Link() const;
    bool InRoom() const;
    void LeaveRoom();
    // The run's realtime link calls the local player so in the rooms it enters from now on.
    void SetNickname(const std::string& name);
    // The region of the live match's link; none outside one.
    Realtime::RegionCode LinkRegion() const;
    // A custom battle whose party is the player alone.
    bool CustomBattleAlone() const;

    // The match is prepared behind the loading screen; its road takes the frames that follow.
    void Start();
    // Once the road is walked: the models and effects of everyone in the match, loaded ahead of its build.
    void LoadAssetInGame();
    // The game scene builds the match whose road is walked.
    void BuildWalked();
    // Between frames: a step of the road being walked, or the next match (or a rejoin) that the player asked for.
    void Step();
    // In the home screen's place: the loading ends between frames, and the first match may start.
    void MenuReached() { menuReached_ = true; }
    // A local match, or the room a party found, from the lobby over the menu.
    void PlayLocal(Lockstep::InGameMode mode);
    void PlayOnline(const OnlineParty& party, Lockstep::InGameMode mode);

    // The road and its room go, with its walk.
    void DropRoad();
    void ResetMatchmaking();
    // The match and its road go, with the game-over screen the match's end made.
    void Unload();
    // Ends the running match, leaving its room (as inactive, to rejoin it); false when none runs.
    bool ShutDown(bool leaveInactive = false);

    // The way back into a match whose link was lost: the rejoin's road and its failure.
    void BeginRejoin();
    void RejoinRoom(const std::string& roomName);
    void ReconnectError(const std::string& why);

private:
    void StartMatch();
    void BuildMatch();
    void ShowMatchingWait();
    void WireGameOver();
    void WireIdleWarning();
    Engine::Object& LoadScreen(const std::string& name);
    void ShowLinkLostDialog();
    // The start was abandoned: its dialog, whose OK is the full reset of the client.
    void ShowStartFailedDialog();
    void OnRoadFailed(const std::exception& e);
    void PlayLocally(const std::exception& e);
    void AskRejoinTicket();

    MatchStage stage_;
    MatchPlayerData data_;
    MatchRunLinks links_;
    const MatchChoice asked_;
    const bool strict_;
    const bool straightToMatch_;
    MatchChoice choice_;
    // Before the matches, which borrow it, so that it outlives them.
    std::unique_ptr<RealtimeLink> link_;
    std::unique_ptr<MatchScene> match_;
    std::unique_ptr<MatchPreparation> pending_;
    bool wantsNextMatch_ = false;
    // The match's road is walked (its start decided): the loading builds the match in the game scene.
    bool roadWalked_ = false;
    // The start was abandoned, and its dialog is to be shown; the dialog's OK asks for the full reset.
    bool startAbandoned_ = false;
    // The menu scene was reached: the first match starts from it, between frames.
    bool menuReached_ = false;
    Engine::Ref<MapPrefabAssetBundleLoader> mapLoader_;
    // The game-over screen its mode's game-over load made, hidden until the result is shown.
    Engine::Ref<Engine::Object> gameOverScreen_;
    // The ticket a rejoin asks for its kept room.
    Backend::ReplyScope rejoinReplies_;
};

}  // namespace Game
