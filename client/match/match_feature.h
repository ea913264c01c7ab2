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
#include "client/match/controls/joysticks/joy_skill_manager.h"  // offers JoySkillManager
#include "client/match/gameover/battle_end.h"
#include "client/match/gameover/battle_end/go_item_player_result.h"  // offers HeroIcon, RarityFrameSprite
#include "client/match/match_runner.h"
#include "client/match/room/network_manager.h"
#include "client/match/room/region_manager.h"
#include "client/match/view/hero_models.h"  // offers HeroModels
#include "platform/engine/loop/frame_loop.h"
#include "protocol/records.h"

namespace Game {

struct MatchNeeds {
    // Where the regions' pings are kept.
    std::filesystem::path dataFolder;
    // The regions' services; the regions to measure are the feature's own (TakeRealtimeRegions).
    RegionServices regions;
    NetworkServices network;
    // The loop whose frames step the monitor, at their end; it outlives the feature.
    Engine::FrameLoop& loop;
    // What the feature's battle ends are paid by besides the player (matches.data): the league, the boosts and the
    // player-value reports, each outliving the feature, and the server that pays a live battle.
    const Rules::ArenaConfig* league = nullptr;
    BoostManager* boosts = nullptr;
    PlayerValueManager* playerValue = nullptr;
    OnlineBattleEnd online;
    // The skin numbers the tables offer each hero, which a chosen skin must be among (OfferedSkins).
    std::map<Lockstep::HeroType, std::vector<int32_t>> offeredSkins;
    MatchRunnerNeeds matches;
};

struct SkinFile;
// The skin numbers the skins table offers each hero, for MatchContent::offeredSkins.
std::map<Lockstep::HeroType, std::vector<int32_t>> OfferedSkins(const SkinFile& skins);

class MatchFeature final : public Feature {
public:
    explicit MatchFeature(MatchNeeds needs) : needs_(std::move(needs)) {}

    // Reads the regions, starts the monitor and steps it at the end of every frame, opens the runner and hears
    // the server's pay for the live battles.
    void Open() override;
    // The regions the backend serves by now are queued for their pings, each time the menu shows: the service
    // names them only once the game has asked it, after the feature opened.
    void MenuShown() override { regions_->InitListRegion(); }

    RegionManager& Regions() { return *regions_; }
    NetworkManager& Network() { return *network_; }
    MatchRunner& Matches() { return *matches_; }
    const MatchRunner& Matches() const { return *matches_; }

    // The regions the backend serves now, each with the node its ping is measured to. A node that does not read
    // is left out, and the pings go on over the rest.
    void TakeRealtimeRegions(const std::vector<Protocol::RealtimeRegion>& regions);

private:
    // What the server paid for a live battle, beside what this device saw of it, on standard output.
    static void PrintServerReward(const LocalBattleEnd& battleEnd, const ApplicationUser& user,
                                  const std::string& matchId);

    MatchNeeds needs_;
    // The battle ends of the run's matches, which outlive the runner.
    std::optional<LocalBattleEnd> battleEnd_;
    std::vector<ServiceRegion> servedRegions_;
    std::optional<RegionManager> regions_;
    std::optional<NetworkManager> network_;
    Engine::Connection step_;
    std::optional<MatchRunner> matches_;
};

}  // namespace Game
