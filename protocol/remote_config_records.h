// The remote configuration the backend serves before any log-in: the game's remote values by key, each a text in
// the form its key is read in (a whole number, a list of numbers, or a JSON record below), and the content tables
// the operator replaced, with one version for the whole. A client names the version it holds and gets only
// "unchanged" while that is still the server's, so a start-up costs one short frame.
//
//   request  {"kind": "config", "attributes": {"version": 3}}
//   reply    {"version": 4, "unchanged": false, "tablesVersion": 4, "values": [{"key": "pingAccept", "value": "150"}],
//             "tables": [{"file": "hero_stats.json", "content": "{...}"}]}
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/fields.h"

namespace Protocol {

// The first battles' data: the playing time and the super star's spawn time, in seconds.
struct GameDataRemoteConfig {
    int32_t battleLengths = -1;
    int32_t timeSpawnSuperStars = -1;
};
BOOST_DESCRIBE_STRUCT(GameDataRemoteConfig, (), (battleLengths, timeSpawnSuperStars))

// Entry i is for a player who has played i battles.
struct BattlesGameDataConfig {
    std::vector<GameDataRemoteConfig> battles;
    int32_t remoteConfigType = 0;
};
BOOST_DESCRIBE_STRUCT(BattlesGameDataConfig, (), (battles, remoteConfigType))

// The forced interstitial: on unless `isUseForceAds` is 0, for players with more than
// `thresholdMinBattleShowForce` battles, from the ad day's match `threshholdBattlePerDayShowAds` on.
struct ForceAdsSetting {
    int32_t isUseForceAds = 1;
    int32_t coinEarnFromForce = 10;
    int32_t thresholdMinBattleShowForce = 6;
    int32_t threshholdBattlePerDayShowAds = 3;
};
BOOST_DESCRIBE_STRUCT(ForceAdsSetting, (),
                      (isUseForceAds, coinEarnFromForce, thresholdMinBattleShowForce, threshholdBattlePerDayShowAds))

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

// How a remote value's text is read.
enum class RemoteValueForm { WholeNumber, NumberList, Battles, RepeatNotification, ForceAds, Versions };

struct RemoteKey {
    std::string_view key;
    RemoteValueForm form;
};

// Every key the game reads; the server refuses any other, and a value that its key's form does not read.
inline constexpr std::array<RemoteKey, 10> kRemoteKeys{{
    {"battlesTutorialGameData", RemoteValueForm::Battles},
    {"rewardVideoType", RemoteValueForm::WholeNumber},
    {"repeat_daily_notification", RemoteValueForm::RepeatNotification},
    {"isShowPopUpDailyDealOfferPopUp", RemoteValueForm::WholeNumber},
    {"pingAccept", RemoteValueForm::WholeNumber},
    {"newPlayerProgress", RemoteValueForm::WholeNumber},
    {"countBattleByTier", RemoteValueForm::WholeNumber},
    {"randomHeroesPool", RemoteValueForm::NumberList},
    {"forceRewardedVideoSetting", RemoteValueForm::ForceAds},
    {"listVersions", RemoteValueForm::Versions},
}};

// The content tables a server may replace, each read by the game once at start-up: a replaced table takes effect
// at the client's next start, so that no screen changes under the player.
inline constexpr std::array<std::string_view, 10> kRemoteTables{"hero_upgrade_costs.json",
                                                                "skill_upgrade_costs.json",
                                                                "profile_levels.json",
                                                                "arenas.json",
                                                                "skins.json",
                                                                "heroes.json",
                                                                "hero_stats.json",
                                                                "hero_upgrades.json",
                                                                "skill_stats.json",
                                                                "skill_upgrades.json"};
// Of those, hero_stats.json, hero_upgrades.json, skill_stats.json and skill_upgrades.json are the ones a match plays
// by (Lockstep::kMatchTableFiles). Their version (RemoteConfigReply::tablesVersion) travels in each match's
// configuration, so that every device and the relay's verifier play the same rows, and a device that holds other
// rows than its match's leaves the match rather than play it differently.

inline constexpr std::size_t kMaxRemoteTableBytes = 64 * 1024;

struct RemoteConfigAttributes {
    int64_t version = 0;  // the version the client holds; 0 for none
};
BOOST_DESCRIBE_STRUCT(RemoteConfigAttributes, (), (version))

struct RemoteValue {
    std::string key;
    std::string value;
};
BOOST_DESCRIBE_STRUCT(RemoteValue, (), (key, value))

struct RemoteTable {
    std::string file;
    std::string content;  // the table's JSON text, as the content build writes it
};
BOOST_DESCRIBE_STRUCT(RemoteTable, (), (file, content))

// A region the realtime service serves now, and the node a client measures its ping to.
struct RealtimeRegion {
    int32_t region = 0;
    std::string server;  // "host:port"
};
BOOST_DESCRIBE_STRUCT(RealtimeRegion, (), (region, server))

struct RemoteConfigReply {
    int64_t version = 0;
    bool unchanged = false;  // the client's version is the server's: it keeps what it holds
    // The version at which the tables a match plays by were last set or given back; 0 while none was ever replaced.
    int64_t tablesVersion = 0;
    std::vector<RemoteValue> values;
    std::vector<RemoteTable> tables;
    // The regions with a live realtime node, one node each, sent with every answer.
    std::vector<RealtimeRegion> regions{};
};
BOOST_DESCRIBE_STRUCT(RemoteConfigReply, (), (version, unchanged, tablesVersion, values, tables, regions))

// Reads a value in its key's form; throws std::invalid_argument saying what is wrong. The game's own reading
// stops at a value it cannot read, so the server takes only values that read.
void CheckRemoteValue(std::string_view key, const std::string& value);
// Throws std::invalid_argument for a file that is not a replaceable table or content that is not a JSON object.
// (The server checks the rows of a match table with the match's own reading of them.)
void CheckRemoteTable(std::string_view file, const std::string& content);

}  // namespace Protocol
