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

namespace Game {

struct GameDataRemoteConfig {
    int32_t battleLengths = -1;
    int32_t timeSpawnSuperStars = -1;
};
BOOST_DESCRIBE_STRUCT(GameDataRemoteConfig, (), (battleLengths, timeSpawnSuperStars))

struct BattlesGameDataConfig {
    std::vector<GameDataRemoteConfig> battles;
    int32_t remoteConfigType = 0;
};
BOOST_DESCRIBE_STRUCT(BattlesGameDataConfig, (), (battles, remoteConfigType))

struct ForceAdsSetting {
    int32_t isUseForceAds = 0;
    int32_t coinEarnFromForce = 0;
    int32_t thresholdMinBattleShowForce = 0;
    int32_t threshholdBattlePerDayShowAds = 0;
};
BOOST_DESCRIBE_STRUCT(ForceAdsSetting, (),
                      (isUseForceAds, coinEarnFromForce, thresholdMinBattleShowForce, threshholdBattlePerDayShowAds))

// The rewarded-video settings the ads go by; the forced-ad part comes from the remote configuration.
struct RewardVideoSetting {
    ForceAdsSetting forceSetting;
};

// The offline reminders: on which weekdays, after how long away and at what time each message shows.
struct RepeatLocalMessage {
    int32_t TimeOfflineToShowNotify = 0;
    int32_t TimeShowNotify = 0;
    std::string Message;
};
BOOST_DESCRIBE_STRUCT(RepeatLocalMessage, (), (TimeOfflineToShowNotify, TimeShowNotify, Message))

struct RepeatLocalMessageInDay {
    int32_t DayOfWeek = 0;
    std::vector<RepeatLocalMessage> messagesShow;
};
BOOST_DESCRIBE_STRUCT(RepeatLocalMessageInDay, (), (DayOfWeek, messagesShow))

struct RepeatLocalNotifcation {
    bool IsUseRepeatLocalNotification = false;
    std::vector<RepeatLocalMessageInDay> ListMessages;
};
BOOST_DESCRIBE_STRUCT(RepeatLocalNotifcation, (), (IsUseRepeatLocalNotification, ListMessages))

// One client version of the version list: whether it is under maintenance (until timeExpire, Unix seconds)
// and whether its offline play must update. The status is free text nothing reads.
struct NewGameVersion {
    int32_t version = 0;
    std::string status;
    bool isMaintenance = false;
    int32_t timeExpire = 0;
    bool isForceTutorial = false;
};
BOOST_DESCRIBE_STRUCT(NewGameVersion, (), (version, status, isMaintenance, timeExpire, isForceTutorial))

struct ListGameVersion {
    std::vector<NewGameVersion> listVersions;
};
BOOST_DESCRIBE_STRUCT(ListGameVersion, (), (listVersions))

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
