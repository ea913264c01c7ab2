// Values the game takes from the remote configuration service, each with a default here, so that the game plays
// the same when the service cannot be reached. Fetched values win. The reading may run on a worker thread: it
// writes the values first and sets the done flag last, and readers trust the values once IsDoneFetch says so.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/fields.h"
#include "protocol/remote_config_records.h"

namespace Game {

// The value records, as the backend serves them.
using Protocol::BattlesGameDataConfig;
using Protocol::ForceAdsSetting;
using Protocol::GameDataRemoteConfig;
using Protocol::ListGameVersion;
using Protocol::NewGameVersion;
using Protocol::RepeatLocalMessage;
using Protocol::RepeatLocalMessageInDay;
using Protocol::RepeatLocalNotifcation;

// The rewarded-video settings the ads go by; the forced-ad part comes from the remote configuration.
struct RewardVideoSetting {
    ForceAdsSetting forceSetting;
};

// The service's answer: the fetched values by key, as text; nothing for a fetch that did not complete.
enum class FetchStatus { SUCCESS, PENDING, FAILURE, CANCELLED };

class RemoteConfigManager {
public:
    RemoteConfigManager();

    // Without a service every value keeps its default; the defaults are what the service is given.
    const std::map<std::string, std::string>& DefaultConfig() const { return defaultConfig_; }
    // The end of a fetch: reads the fetched values over the defaults, in a fixed order. A value that cannot be
    // read stops the reading there and leaves the fetch unfinished.
    void OnFetchCompleted(FetchStatus status, const std::map<std::string, std::string>& values);
    bool IsDoneFetch() const { return isDoneFetch_.load(std::memory_order_acquire); }

    bool IsShowingDailyDealPopUp() const { return isShowingDailyDealPopUp_; }
    int32_t PingAccept() const { return pingAccept_; }
    int32_t CountBattleDataLocal() const { return countBattleDataLocal_; }
    const std::vector<int32_t>& RandomHeroesPool() const { return randomHeroesPool_; }
    // The new player's progress stage: the fetched value once one arrived, else the default; a value that is no
    // whole number gives 0.
    int32_t NewPlayerProgress() const;
    const std::optional<BattlesGameDataConfig>& BattlesGameData() const { return battlesGameDataRemoteConfig_; }
    const Game::RewardVideoSetting& RewardVideoSetting() const { return defaultRewardSetting_; }
    // The reminders are set here only: the service's value is not read back.
    const RepeatLocalNotifcation& DefaultRepeatLocalNotifcation() const { return defaultRepeatLocalNotifcation_; }
    const ListGameVersion& ListVersion() const { return listVersion_; }
    // The data of the first battles, with the four defaults when fewer entries arrived.
    const BattlesGameDataConfig& GetGameDataRemoteConfig();

private:
    BattlesGameDataConfig DefaultBattles() const;

    std::map<std::string, std::string> defaultConfig_;
    std::optional<BattlesGameDataConfig> battlesGameDataRemoteConfig_;
    Game::RewardVideoSetting defaultRewardSetting_;
    RepeatLocalNotifcation defaultRepeatLocalNotifcation_;
    ListGameVersion listVersion_;
    bool isShowingDailyDealPopUp_ = true;
    int32_t pingAccept_ = 170;
    int32_t countBattleDataLocal_ = 3;
    int32_t newPlayerProgress_ = 0;
    std::string fetchedNewPlayerProgress_;
    std::atomic<bool> hasFetchedNewPlayerProgress_{false};
    std::vector<int32_t> randomHeroesPool_{0, 4, 8, 12};
    GameDataRemoteConfig gamedataDefault_{180, 120};
    std::atomic<bool> isDoneFetch_{false};
};

}  // namespace Game
