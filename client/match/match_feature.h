// The match feature as the app runs it: the regions the matches are played in, with their pings, the connection
// monitor, which checks the link a frame at a time and tells the player of a weak or lost one, and the runner of
// the run's matches (match_runner.h). It keeps the realtime regions the backend last listed, which are the ones
// pinged, and tells the result screen of the server's pay for a live battle. The rest of the game reaches them
// through the feature.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/common/feature.h"
#include "client/loading/loading_feature.h"
#include "client/match/controls/joysticks/joy_skill_manager.h"  // offers JoySkillManager
#include "client/match/gameover/battle_end.h"
#include "client/match/gameover/battle_end/go_item_player_result.h"  // offers HeroIcon, RarityFrameSprite
#include "client/match/match_runner.h"
#include "client/match/room/network_manager.h"
#include "client/match/room/region_manager.h"
#include "client/match/view/hero_animator.h"  // offers HeroAnimatorController
#include "client/match/view/hero_models.h"    // offers HeroModels
#include "platform/backend/service_client.h"
#include "platform/engine/loop/frame_loop.h"
#include "protocol/records.h"
#include "rules/skins.h"

namespace Engine {
class LayoutTypes;
}

namespace Game {

struct ScreenServices;

struct MatchNeeds {
    // Where the regions' pings are kept.
    std::filesystem::path dataFolder;
    // The regions' services; the regions to measure are the feature's own (TakeRealtimeRegions).
    RegionServices regions;
    NetworkServices network;
    // The loop whose frames step the monitor, at their end; it outlives the feature.
    Engine::FrameLoop& loop;
    // What the feature's battle ends are paid by besides the player (matches.data): the league, the boosts and the
    // player-value reports, each outliving the feature, and the backend's client, which pays the battles of a
    // logged-in player; none plays every battle on this device's own rules.
    const Rules::ArenaConfig* league = nullptr;
    BoostManager* boosts = nullptr;
    PlayerValueManager* playerValue = nullptr;
    Backend::ServiceClient* service = nullptr;
    // The skin numbers the tables offer each hero, which a chosen skin must be among (OfferedSkins).
    std::map<Lockstep::HeroType, std::vector<int32_t>> offeredSkins;
    MatchRunnerNeeds matches;
};

using Rules::SkinFile;
// The skin numbers the skins table offers each hero, for MatchContent::offeredSkins.
std::map<Lockstep::HeroType, std::vector<int32_t>> OfferedSkins(const SkinFile& skins);

class MatchFeature final : public Feature {
public:
    explicit MatchFeature(MatchNeeds needs) : needs_(std::move(needs)) {}

    // Reads the regions, starts the monitor and steps it at the end of every frame, opens the runner and hears
    // the server's pay for the live battles.
    void Open() override;
    // The connection monitor checks the link again, and the regions the backend serves by now are queued for
    // their pings, each time the menu shows: the service names them only once the game has asked it, after the
    // feature opened.
    void MenuShown() override;
    // The game went to the background (true) or came back: the status file decides what that asks for of the
    // match (nothing, the full reset, the disconnect dialog, a new realtime link, the way back into the match or
    // a fresh start).
    void ApplicationPaused(bool pause);

    RegionManager& Regions() { return *regions_; }
    NetworkManager& Network() { return *network_; }
    MatchRunner& Matches() { return *matches_; }
    const MatchRunner& Matches() const { return *matches_; }

    // The regions the backend serves now, each with the node its ping is measured to. A node that does not read
    // is left out, and the pings go on over the rest.
    void TakeRealtimeRegions(const std::vector<Protocol::RealtimeRegion>& regions);

private:
    // What pays the battles of a logged-in player: the server, through battleEndReplies_.
    OnlineBattleEnd LiveBattleEnds(std::function<AccountManager*()> accounts);
    // What the server paid for a live battle, beside what this device saw of it, on standard output.
    static void PrintServerReward(const LocalBattleEnd& battleEnd, const ApplicationUser& user,
                                  const std::string& matchId);

    MatchNeeds needs_;
    // What a pause acts on, kept from the runner's needs as the runner takes them; each outlives the feature.
    struct PauseLinks {
        ApplicationUser* user = nullptr;
        UserStatusDataManager* status = nullptr;
        AssetBundleManager* bundles = nullptr;
        Engine::Ref<LoadingScene> loading;
        std::function<BackendManager*()> backend;
        std::function<DialogSystem&()> dialog;
        std::function<void()> forceDisconnect;
    } pause_;
    // The battle ends of the run's matches, which outlive the runner.
    std::optional<LocalBattleEnd> battleEnd_;
    std::vector<ServiceRegion> servedRegions_;
    std::optional<RegionManager> regions_;
    std::optional<NetworkManager> network_;
    Engine::ScopedConnection step_;
    std::optional<MatchRunner> matches_;
    // The server's answers to the battle-end reports of live matches; they end with the feature.
    Backend::ReplyScope battleEndReplies_;
};

// The match's screen components, for the layouts: the battle-end screens, the controls and the match flow's.
// The HUD's are the match scene's own (hud_types.h).
void AddMatchScreenTypes(Engine::LayoutTypes& types, const ScreenServices& services);

}  // namespace Game
