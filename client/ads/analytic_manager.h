// The one place the game reports what players do. Each report is a named event with its parameters in a fixed
// order; most start with the shared tracking block, and every one can say which event came before it. While
// analytics is not initialised every event is lost. Connection warnings during a battle are counted and
// reported once the player is back home; a disconnect is reported at once. A report that fails is lost
// alone: the guarded events then send a "LogDebug" event about it, and nothing reaches the caller.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "client/common/log_debug_type.h"
#include "client/data/player/records/event_records.h"
#include "client/data/player/records/reply_records.h"
#include "client/data/save/game_modes.h"
#include "platform/services/analytics_sink.h"

namespace Game {

enum class LogCurrency : int32_t { COIN, GEM };

using AnalyticValue = std::variant<int32_t, int64_t, float, double, bool, std::string>;
using AnalyticParams = std::vector<std::pair<std::string, AnalyticValue>>;

// What the manager reads of the game; a reader left empty reads as nothing there yet.
struct AnalyticsContext {
    // The shared tracking block, in its order.
    std::function<AnalyticParams()> paramTracking;
    std::function<PlayerStatus()> playerStatus;
    // The scene the loading screen is loading, for the screen text while loading.
    std::function<std::string()> loadingScene;
    // The battle count, or "T" and the tutorial step; none without a main player.
    std::function<std::string()> stage;
    std::function<int32_t()> battleCount;
    std::function<int32_t()> ping;
    std::function<float()> gameTime;
    std::function<int32_t()> partyMode;
    std::function<std::string()> region;
    std::function<std::string()> segment;
    std::function<int32_t()> deviceRam;
    // A hero's level in the player's collection and whether it is unlocked, and a skill card's level; none
    // for a hero or skill the player's data has no model of.
    std::function<std::optional<std::pair<int32_t, bool>>(int32_t heroType)> heroCardLevel;
    std::function<std::optional<int32_t>(int32_t skillType)> skillCardLevel;
    std::function<std::string()> userId;
    // The guild id of each of the player's friends ("" for a friend without a guild).
    std::function<std::vector<std::string>()> friendGuildIds;
};

// A guild as its tracking events tell it, gathered by the guild screens.
struct GuildTrackMember {
    std::string playerId;
    int64_t accGlory = 0, accCoinDonate = 0, accGemDonate = 0;
    std::string role;  // the member's role as the reports name it
};
struct GuildTrack {
    std::string guildId;
    std::string country;
    int32_t level = 0;
    // The guild's highest rank requirement.
    int32_t rankArena = 0, rankDivision = 0;
    int64_t vaultCoin = 0, vaultGem = 0;
    std::vector<GuildTrackMember> members;
};
enum class TypeShopGuildAction : int32_t { PURCHASE, REQUEST, SEND };
// What a guild-shop action is paid in: the player's coins or gems, or the guild vault's.
enum class GuildShopCurrency : int32_t { COIN, GEM, COIN_CLAN, GEM_CLAN };
// What the player did with a guild mail: it came, it was read, or one of its buttons was pressed.
enum class TypeActionMail : int32_t { RECEIVE = 0, READ = 1, INTERAC = 2 };
// A guild mail by its id and its kind as the guild log numbers them.
struct GuildMailTrack {
    std::string mailId;
    int32_t type = 0;
};
struct GuildQuestTrack {
    int32_t questId = 0;
    std::string name;  // the quest's shown name
    int32_t amount = 0, amountDone = 0;
    int32_t boardId = 0;
    int32_t totalQuestPoint = 0, totalGloryPoint = 0, gloryShare = 0;
};

// What "BattleEndNew" tells of a finished match, gathered by the result screen. The hero's part is there only
// when the player's data knows the hero.
struct BattleEndReport {
    int32_t gameMode = 0;
    bool localData = false;
    struct Hero {
        int32_t type = 0, level = 0;
        std::string role, rarity;  // the names of its role and rarity
        // Its season level, season points and the points the next season level needs, after the match.
        int32_t seasonLevel = 0, seasonPoint = 0, seasonPointRequire = 0;
    };
    std::optional<Hero> hero;
    // Damage taken and dealt in the match.
    int32_t damageTaken = 0, damageDealt = 0;
    int32_t kills = 0, deaths = 0, stars = 0, assists = 0;
    // A chosen skill the player has a card of: its type, card level and the damage it dealt.
    struct Skill {
        int32_t type = 0, level = 0, damage = 0;
    };
    std::optional<Skill> skill1, skill2;
    std::string result;      // WIN, DRAW or LOSE
    float battleLength = 0;  // the match's play time, seconds
    std::string titles;      // each title's name followed by "_"
    int32_t realPlayersA = 0, realPlayersB = 0;
    int32_t finalScore = 0;
    RewardBattleEnd reward;
    // The boosts left after the match: battle key, season point, exp, glory and clan quest, joined with "_".
    std::string boostsLeft;
    int32_t friends = 0;
    int32_t wins = 0, battles = 0;
    int32_t ownScore = 0, enemyScore = 0;
    std::string userId;
};

// What "BattleBreakDown" tells of the local player's match, from its per-player breakdown. Damage upgrades are
// percentages.
struct BattleBreakDownReport {
    int32_t weaponDamage = 0, weaponTriggers = 0;
    int32_t averageWeaponDamage = 0;
    float damageUpgrade = 0;
    uint8_t superStar = 0;
    int32_t skill1Triggers = 0, skill1Damage = 0;
    float skill1Upgrade = 0;
    int32_t skill2Triggers = 0, skill2Damage = 0;
    float skill2Upgrade = 0;
    int32_t furyDamage = 0, furyTriggers = 0, furyDamageData = 0;
    float furyUpgrade = 0;
    int32_t ally1DamageOut = 0, ally2DamageOut = 0, ally1DamageIn = 0, ally2DamageIn = 0;
    // The match timer's seconds at which the hero reached the levels 2 to 6.
    std::array<int32_t, 5> timeToLevel{};
    int32_t maxKillStreak = 0, maxKillCombo = 0;
    // The score over the match's time, as the breakdown writes it.
    std::string scoreOverTime;
};

class AnalyticManager {
public:
    // A battle count up to this also sends its own numbered battle-end event.
    static constexpr int32_t kBattleEndCountedBattles = 210;

    AnalyticManager(Services::AnalyticsSink& sink, AnalyticsContext context)
        : sink_(&sink), context_(std::move(context)) {}

    void Initialization();
    const std::string& PrevEvent() const { return prevEvent_; }
    int32_t RemoteConfigType() const { return remoteConfigType_; }
    void SetRemoteConfigType(int32_t type) { remoteConfigType_ = type; }
    int32_t CountConnectionLost() const { return countConnectionLost_; }
    // The player's status as the game tells it; offline while it tells nothing.
    PlayerStatus GetPlayerStatus() const {
        return context_.playerStatus ? context_.playerStatus() : PlayerStatus::OFFLINE;
    }

    // The common send path; false when the event was lost.
    bool LogEventAppServices(const std::string& eventName, const AnalyticParams& values);

    // "BattleEndNew", then, for one of the player's first 210 battles, "BattleEndNew" and the battle count.
    void LogBattleEndNew(const BattleEndReport& report);
    void LogConnectionLost(PlayerStatus playerStatus, bool isWarning, const std::string& source, int32_t count);
    void CheckCountConnectionLostWhenHome();
    void LogDebugAnalytic(LogDebugType type, const std::string& function, const std::string& className,
                          const std::string& feature, const std::string& log, bool forLive = false);
    void LogDoneTutorial(int32_t step);
    void LogNewUser();
    void LogOpenGame(int32_t dayReturn, int32_t countBattleDataLocal, const std::string& typeDynamicLink,
                     const std::string& valueDynamicLink);
    void LogFindMatch(int32_t gameMode, int32_t countMemberOnParty, int32_t subStep);
    void LogStartMatch(int32_t realPlayerTeamA, int32_t realPlayerTeamB, int32_t subStep);
    void LogNoBattle();
    void ReconnectError();
    void LogCancleMatch(int32_t countMemberOnParty);
    void LogStartGame(bool isReconnect, bool isMulti, int32_t countMember, int32_t countRealMember, int32_t subStep);
    void LogEndGame(bool isReconnect, int32_t subStep);
    void LogPassTutorial();
    void LogUnlockOrUpgrade(int32_t typeLog, const std::string& itemName, int32_t coinRequired, int32_t cardsRequired,
                            int32_t itemLevel, int32_t cardLeft);
    void LogChangeValue(LogCurrency typeLog, int32_t amount, const std::string& source);
    void LogGiftLink(const std::string& giftType, const std::string& giftUnit, int32_t giftAmount,
                     const std::string& link);
    // "Box_Open": what a box held, the player's levels of the heroes and skills it gave cards of, and what
    // opening it cost (a cost of 0 or less is "NONE"). A box flagged as none reports an empty box.
    void LogOpenBox(const DTBattleBoxModel& battleBox, const std::string& nameBox, int32_t cost,
                    const std::string& unit, const std::string& source);
    // "Ads": what the player did with a rewarded video (`type`, the ad's kind) and the gift it gave.
    void LogAdsAnalytic(const std::string& action, const std::string& type, const std::string& gift, int32_t amount,
                        bool isFirstOpenBox);
    // "BattleBreakDown", with the highest level the hero reached in the match.
    void LogDataBreakDown(const BattleBreakDownReport& dataBreakDown, int32_t levelInGame);

    // The guild's reports, each once its step succeeded. Leaving and donating need the player's own member
    // record: without it a "LogDebug" event goes instead.
    void TrackingCreateGuild(const std::string& guildId, int32_t rankArena, int32_t rankDivision, int32_t levelGuild,
                             int32_t countMembers);
    void TrackingJoinGuild(const GuildTrack& guild, const std::string& source);
    void TrackingLeaveGuild(const GuildTrack& guild);
    // `type` 0 is a donation of coins, any other of gems.
    void TrackingGuildDonate(const GuildTrack& guild, int32_t amount, int32_t type);
    void TrackingShopGuild(const GuildTrack& guild, TypeShopGuildAction typeAction, int32_t money,
                           GuildShopCurrency typeCurrency, const std::string& screen, int32_t idItem,
                           int32_t amountItem);
    void TrackingGuildQuest(const GuildTrack& guild, const GuildQuestTrack& questData);
    // A guild mail came, was read or answered (`buttonInteract` the pressed button's caption, "NONE" when none
    // was); called for every such mail, it sends nothing.
    void TrackingGuildMail(const GuildTrack& guild, const GuildMailTrack& mail, TypeActionMail action,
                           const std::string& buttonInteract);
    // How many of the player's friends are in the guild.
    int32_t GetAmountFriendInGuild(const std::string& guildId) const;

    // "Menu", "FindingBattle", "InGame", or "Loading" and the scene being loaded.
    std::string GetScreenCur(PlayerStatus status) const;
    // "Gold 2": the arena's word (empty outside 0 to 9), a space and the division.
    static std::string GetTrackingRankName(int32_t arena, int32_t division);

private:
    // Sends inside the guard: a failure becomes a "LogDebug" event tagged `tag`.
    void Guarded(const std::string& tag, const std::function<void()>& send);
    AnalyticParams Shared() const;
    std::string Stage() const;
    void Tail(AnalyticParams& params) const;
    std::string UserId() const;
    AnalyticParams GuildHead(const std::string& guildId) const;
    const GuildTrackMember* OwnMember(const GuildTrack& guild, const std::string& event);

    Services::AnalyticsSink* sink_;
    AnalyticsContext context_;
    std::string prevEvent_ = "NONE";
    int32_t remoteConfigType_ = 0;
    int32_t countConnectionLost_ = 0;
    bool isInitSuccess_ = false;
};

// A value in the text the events carry: decimal integers, "True"/"False", floats in their short form.
std::string AnalyticText(const AnalyticValue& value);

}  // namespace Game
