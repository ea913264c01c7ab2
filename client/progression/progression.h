// The progression feature as the app runs it: the player's daily quests and the season's reward tiers. The rest
// of the game reaches them through the feature.
#pragma once

#include "client/common/feature.h"
#include "client/progression/daily_quest_manager.h"
#include "client/progression/league_gui.h"  // offers LeagueGUI
#include "client/progression/season_reward_configs.h"

namespace Backend {
class ServiceClient;
}

namespace Game {

class ApplicationUser;
class GSEventConfig;
class GsEventMgr;

struct ProgressionNeeds {
    // The player whose level decides whether quests count; it outlives the feature.
    ApplicationUser& user;
    // The season's tiers as shipped, until the backend's configuration replaces them.
    SeasonTierFile seasonTiers;
};

class ProgressionFeature final : public Feature {
public:
    explicit ProgressionFeature(ProgressionNeeds needs) : dailyQuests_(needs.user), seasonRewards_(needs.seasonTiers) {}

    // The backend the quests' steps and the season's configuration are asked of, once it is there; all three
    // outlive the feature.
    void ConnectBackend(Backend::ServiceClient& service, const GSEventConfig& events, const GsEventMgr& eventKeys) {
        dailyQuests_.SetBackend(service, events);
        seasonRewards_.SetBackend(service, eventKeys);
    }

    DailyQuestManager& DailyQuests() { return dailyQuests_; }
    SeasonRewardConfigs& SeasonRewards() { return seasonRewards_; }

private:
    DailyQuestManager dailyQuests_;
    SeasonRewardConfigs seasonRewards_;
};

}  // namespace Game
