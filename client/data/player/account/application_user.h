// The one in-memory holder of the player's data: the main player, pending rewards that wait until the player
// sees them land, the server clock, the running special events and the change events of the balances.
// Balances change only through the credit and debit operations, which raise their event and, when playing
// without an account, mirror the main player into the offline player file.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "client/data/config/tables/game_data_config.h"
#include "client/data/player/account/main_player.h"
#include "client/data/player/hero_data_model.h"
#include "client/data/player/quest_kinds.h"
#include "client/data/player/records/reply_records.h"
#include "client/data/player/skill_data_model.h"
#include "client/data/save/local_shop.h"
#include "client/data/save/user_status.h"
#include "platform/base/signal.h"
#include "rules/profile_levels.h"

namespace Game {

enum class PlayMode { ONLINE, FAKE_DATA, DATA_LOCAL };

struct GameOverData;

// What the shared analytics block takes from outside the player's data: the device, the realtime link, the
// backend client and the menus' duration text.
struct TrackingContext {
    std::string region;
    uint64_t memoryMB = 0;
    int32_t screenHeight = 0, screenWidth = 0;
    std::string deviceId;
    std::string gameVersion;
    int32_t battlePassTier = 0;
    int32_t tutorialStep = 0;
    std::function<std::string(int64_t seconds)> formatDuration;
};

// Where the player's data reports what changed: the daily quests' progress, the coins and gems a source
// changed (a signed amount), and the upgrades and resource changes of the collection. A report left empty is
// not made.
struct PlayerDataReports {
    std::function<void(QuestGroup, QuestSubGroup, int32_t amount, GameMode)> doQuest;
    std::function<void(bool isGem, int32_t amount, const std::string& source)> currencyChanged;
    // Kind 1 or more an unlock, else an upgrade; the item's name, its coin and card cost, its level and the
    // cards left once paid.
    std::function<void(int32_t kind, const std::string& itemName, int32_t coins, int32_t cards, int32_t level,
                       int32_t cardsLeft)>
        unlockOrUpgrade;
    // The resources a source changed, by name, with signed amounts.
    std::function<void(const std::string& source, const std::vector<std::pair<std::string, int32_t>>& changes)>
        resourcesChanged;
    // One resource gained or spent for something else (an upgrade bought with coins) at a place in the menus.
    std::function<void(bool isAcquire, const std::string& resource, int32_t amount, const std::string& otherResource,
                       int32_t otherAmount, const std::string& place)>
        resourceChanged;
    // Season points that landed, for the battle pass's progress.
    std::function<void(int32_t points)> seasonPointsGained;
};

// The popups that announce a new hero or skill: each opens with its close action and answers false when it
// cannot open.
struct UnlockAnnouncer {
    std::function<bool(const HeroDataModel&, std::function<void()> onClose)> showHero;
    std::function<bool(const SkillDataModel&, std::function<void()> onClose)> showSkill;
};

// What an entry of the player's own log tells of; the log keeps nothing, so no kind is told apart.
enum class MyLogType : int32_t {};

// The backend's answer to a hero upgrade: its "success" (0 for an error reply) and the hero's level and cards and
// the coins the server holds after it.
struct HeroUpgradeAnswer {
    int32_t success = 0;
    int32_t level = 0;
    int32_t cards = 0;
    int32_t coin = 0;
};

// Results a hero upgrade calls back with: the backend's and the offline file's codes, 0 for an error reply.
enum class HeroUpgradeResult : int32_t {
    FAILED = 0,
    DONE = 1,
    NOT_OWNED = -1,
    NOT_ENOUGH_COIN = -2,
    NOT_ENOUGH_CARDS = -3,
    MAX_LEVEL = -4
};

// Results a gem-to-coin request calls back with.
enum class GemToCoinResult : int32_t { REFUSED = -1, NOT_ENOUGH_GEMS = -2, DONE = 1 };

// The backend's answer to a gem-to-coin request: its "resultCode" (0 for an error reply) and, once done, the coins
// it added and the balances it left.
struct GemExchangeAnswer {
    int32_t resultCode = 0;
    int32_t coinAdded = 0;
    int32_t coin = 0;
    int32_t gem = 0;
};

class ApplicationUser {
public:
    // monotonicSeconds: the seconds since the app started, which no change of the device clock moves.
    ApplicationUser(std::function<double()> monotonicSeconds, Rules::ProfileLevels levels);

    // The player's own log of upgrades and spendings keeps nothing.
    static void SetLog(MyLogType, std::string_view, int32_t) {}

    MainPlayer& GetMainPlayer() { return *mainPlayer_; }
    const MainPlayer& GetMainPlayer() const { return *mainPlayer_; }
    std::shared_ptr<MainPlayer> SharedMainPlayer() const { return mainPlayer_; }
    // The player-level table: the experience of each level and the feature it opens.
    const Rules::ProfileLevels& ProfileConfig() const { return levels_; }
    // The table's row of the main player's level; none for a level outside the table.
    const Rules::ProfileLevelRow* GetCurrentProfileConfig() const;
    // The main player's id; the device's while the player has none (before a login, after a disconnect).
    std::string MainPlayerId() const { return mainPlayer_->id.empty() ? deviceId_ : mainPlayer_->id; }
    void SetDeviceId(std::string id) { deviceId_ = std::move(id); }

    // Playing without an account: every balance change is also written to the offline player file.
    void SetPlayMode(PlayMode mode, UserDataFakeManager* offline);
    PlayMode GetPlayMode() const { return mode_; }
    // Starts play without an account on the offline player's record: fake data right after the tutorial battle,
    // local data after the whole tutorial. The shop comes from the local-data shop file.
    void ParseDataApplication(UserDataFakeManager& offline, PlayMode mode = PlayMode::DATA_LOCAL,
                              DataLocalManager* localShop = nullptr);

    double ServerTime() const { return serverTime_ + clock_(); }
    void SetServerTime(double unixSeconds) { serverTime_ = unixSeconds - clock_(); }
    int32_t GetDurationSeason() const;
    // The general event timers are not kept by the holder: the special events carry their own times, so both
    // read 0 whatever the events or the clock.
    int32_t GetEventTimeLeft() const { return 0; }
    int32_t GetTimeLeftToNextEvent() const { return 0; }

    PlayerDataReports reports;
    // What the player's data asks of the backend and of the rest of the game, set by the game once; one left
    // empty answers as a failed request would (or, for the name and the popup, does nothing).
    struct Links {
        // Tells the backend a playing status; the answer runs once, with the refusal's error text or none when
        // the backend took it.
        std::function<void(PlayerStatus, std::function<void(std::optional<std::string> error)> answer)> tellStatus;
        // Asks the backend to change gems to coins; the answer runs once (resultCode 1 done, -1 refused, -2 not
        // enough gems; 0 for an error reply).
        std::function<void(int32_t gem, std::function<void(const GemExchangeAnswer&)> answer)> exchangeGems;
        // Asks the backend to raise a hero one level; the answer runs once.
        std::function<void(int32_t heroType, std::function<void(const HeroUpgradeAnswer&)> answer)> upgradeHeroOnServer;
        // The realtime link's local player takes this name, for the rooms it enters from now on.
        std::function<void(const std::string& name)> setNickname;
        // The season-end reward popup with the action of its claim; false when it cannot open.
        std::function<bool(std::function<void()> onClaimed)> showSeasonReward;
    };
    Links links;

    // `action` runs after a balance really changed, never otherwise. Coins and gems spent count toward the
    // daily quests, except in local-data play.
    int32_t CreditCoin(int32_t n, bool hasEffect, const std::function<void()>& action = {});
    int32_t CreditGem(int32_t n, bool hasEffect, const std::function<void()>& action = {});
    int32_t CreditTicket(int32_t n, bool hasEffect);
    bool DebitCoin(int32_t n, const std::function<void()>& action = {});
    bool DebitGem(int32_t n, const std::function<void()>& action = {});
    bool DebitTicket(int32_t n);
    // A spending of coins or gems: taken as by DebitCoin and DebitGem, and once taken logged with its reason and
    // reported as the source's change of the currency.
    bool EventDebitCoin(int32_t n, const std::string& reason, const std::string& source);
    bool EventDebitGem(int32_t n, const std::string& reason, const std::string& source);
    // Takes an upgrade's coins for the reason, and only when they were taken reports the spending as the source's:
    // the coins changed, and the coins traded for one `upgrade` there.
    bool DebitUpgradeCoin(int32_t n, const std::string& reason, const std::string& upgrade, const std::string& source);
    bool CheckEnoughCoin(int32_t n) const { return mainPlayer_->coin >= n; }
    bool CheckEnoughGem(int32_t n) const { return mainPlayer_->gem >= n; }
    // Changes `gem` gems to coins. The callback hears the result and, on DONE, the coins to credit (with the
    // caller's fly-in): in local-data play the gems are debited here at the rules' rate; online the backend judges
    // the exchange (links.exchangeGems), and on its 1 the gems become the reply's and the coins are credited up to the
    // reply's balance, so the player sees what the server holds.
    void RequestGemToCoin(int32_t gem, const std::function<void(GemToCoinResult, int32_t coins)>& callback);

    // The main player's playing status, kept in the status file too. Online, a status the backend must know
    // (isNeedSceneServer) changes once the backend took it, and a refusal changes nothing; otherwise, and in play
    // without an account, it changes at once.
    void ChangeStatus(PlayerStatus status, bool isNeedSceneServer);

    // Trophies of a battle end move the main player in the league; a promotion counts toward the daily quests.
    void UpOrDownArena(const Rules::ArenaConfig& league, int32_t change);

    // Adds (or with a negative amount takes) profile experience; true when the level routine ran. The listener
    // of the experience event runs effectDone once its effect has played.
    bool DoAddAndSubExp(int32_t exp, bool isAtHomeScreen, bool hasEffect, const std::function<void()>& effectDone = {});
    int32_t DoAddLevelProfile();

    // The result of the last match played, none before the first; matches played since the rating prompt.
    std::optional<BattleEndResult> lastBattleResult;
    int32_t battlesCountToRating = 0;
    // Server time of the last gift code refused, -1 for none: the gift-code popup spaces out the tries.
    double lastTimeFailedToClaimGiftCode = -1;
    // A hero-challenge round ended; the home screen tells the player and clears it.
    bool hasJustEndedEventRound = false;
    // The match just ended (result, team and score mode), for the game-over and reward screens.
    std::shared_ptr<const GameOverData> gameOverData;
    // The chat controllers join the country and the guild chat room by id when told to.
    std::function<void(const std::string&roomId)> onJoinCountryChatRoom, onJoinGuildChatRoom;

    // Pending rewards.
    int32_t tempExp = 0, tempCoin = 0, tempGem = 0, tempTicket = 0;
    int32_t tempGloryBattle = 0, tempExtraGloryBattle = 0;
    int32_t battleKeyTemp = 0, pigGKeyTemp = 0, seasonPointTemp = 0;
    void AddBattleKey(int32_t n) { battleKeyTemp += n; }
    void AddPigGKey(int32_t n) { pigGKeyTemp += n; }
    void AddSeasonPoint(int32_t n) { seasonPointTemp += n; }
    // The keys the server paid with a battle for the levels its experience reached; the level-up gift shows them
    // when the experience has flown in.
    void LevelUpKeysPaid(int32_t battleKey, int32_t pigKey);
    // The gift of `levelsGained` levels just reached: the keys the server paid, when it paid for a level-up, else
    // the current level's row (play without an account); its deal and feature are the row's.
    Rules::LevelUpGift TakeLevelUpGift(int32_t levelsGained);
    void ApplyBattleKey();
    void ApplyPigGKey();
    // Hands the pending season points to the battle pass.
    void ApplySeasonPoint();
    // Applies pending coins, gems, tickets and experience, in that order, when a reward popup closes; the coins
    // and gems are reported as the source's.
    void CheckAllCurrencyTemp(const std::string& source, bool hasEffect);
    void ResetAllTempKey();

    // The events list; the dictionary keeps the first event of an id, also across lists.
    void SetCurrentSpecialEvents(std::vector<DTSpecialEventModel> events);
    // Adds the events of the list under their ids, leaving an id the dictionary holds already as it is.
    void InitSpecialEventsDict();
    const std::vector<DTSpecialEventModel>& CurrentSpecialEvents() const { return currentSpecialEvents_; }
    const std::map<std::string, DTSpecialEventModel>& DicActiveSpecialEvents() const { return specialEventsDict_; }
    void UpdateSpecialEventsDict(const std::string& oldEventId, const DTSpecialEventModel& newEvent);

    DTSeasonInfoModel seasonInfo;
    DTShopModel dtShops;
    // Owned profile items, rename tickets and unlocked battle-pass tiers, replaced whole by each load.
    DTPlayerItemModel dtPlayerItems;
    void AddDataPlayerItem(DTPlayerItemModel record) { dtPlayerItems = std::move(record); }
    DTInviteRewardsModel DTInviteReward;
    DTPlayerBattleLogModel dTPlayerBattleLog;
    std::vector<EmojiValue> Emoji;
    int32_t BKRewardDaily = 0;
    int32_t PKRewardDaily = 0;
    // The loaded-scene data of this login is in place.
    bool HasAppliedData = false;

    // The collection: one model for every active hero and every selectable skill, owned or not. Models are
    // shared with the screens that show them and replaced whole when the player's records are loaded again.
    void SetConfig(GameDataConfig* config) { config_ = config; }
    // The status file's marks of heroes and skills not yet looked at, and the skin table the selected skins are
    // owned in; without them no model is marked new and no skin changes hands.
    void SetUserStatus(UserStatusDataManager* status) { status_ = status; }
    void SetSkins(SkinConfig* skins) { skins_ = skins; }
    // The texts the names of unlocked and upgraded heroes and skills are reported in.
    void SetTexts(const LocalizationMgr* texts) { texts_ = texts; }
    void AddHeroesData(const std::vector<DTPlayerHeroModel>& records);
    void AddSkillsData(const std::vector<DTPlayerSkillModel>& records);
    // A model for a hero without one is made on request (logged), so the result is always a model.
    std::shared_ptr<HeroDataModel> GetHeroDataModel(int32_t heroType);
    std::shared_ptr<SkillDataModel> GetSkillCardModel(int32_t skillType) const;
    // A model from the hero's table entry and a record with nothing owned yet; the dictionary keeps the model it
    // already has for the type, and the new one is returned either way.
    std::shared_ptr<HeroDataModel> AddNewHeroCard(int32_t heroType, DTPlayerHeroModel record);
    // A new, unowned skill model added for a type that has none; nothing when the type has a model already or
    // the skill no table entry (logged).
    std::shared_ptr<SkillDataModel> AddNewSkillCard(int32_t skillType);
    // The screens that listened to the models are gone with the menus: every listener is dropped.
    void DisposeData();
    const std::map<int32_t, std::shared_ptr<HeroDataModel>>& DicHeroDataModel() const { return heroModels_; }
    const std::map<int32_t, std::shared_ptr<SkillDataModel>>& DicSkillDataModel() const { return skillModels_; }
    // A hero or skill type of the collection, drawn evenly; none while the collection is empty.
    std::optional<int32_t> GetRandomeHeroInDic(std::mt19937& random) const;
    std::optional<int32_t> GetRandomeSkillTypeInDic(std::mt19937& random) const;
    std::vector<int32_t> listTrialHeroes, listTrialSkills;
    void AddListTrials(std::vector<int32_t> heroTypes, std::vector<int32_t> skillTypes);
    bool CheckHeroCanUsing(int32_t heroType) { return GetHeroDataModel(heroType)->CanUsing(); }
    // A skill may go into a hero's battle pair of the ranked, survival and king modes when the player has its
    // model and owns it (level 1 or more) or has it on trial (HeroDataConfig::SkillBattle asks this).
    bool CanPlayBattleSkill(int32_t skillType) const;
    // Puts newSkill in place of oldSkill among the hero's battle skills, in the hero table and in its model;
    // the new list, or none for a hero without a model or a table entry.
    std::optional<std::array<int32_t, 2>> ChangeHeroSkill(int32_t heroType, int32_t oldSkill, int32_t newSkill);
    // Cards won; a hero or skill they unlock waits in its queue for its announcement.
    void AddCardForHero(int32_t heroType, int32_t cards);
    void AddCardForSkill(int32_t skillType, int32_t cards);
    // One granted level-up; nothing for a type without a model.
    std::shared_ptr<HeroDataModel> UpgradeHeroData(int32_t heroType);
    // Raises an owned hero one level. Online the backend judges and charges (links.upgradeHeroOnServer) and, on its
    // DONE, the level-up is applied and then the hero's level and cards and the coins become the reply's; in
    // local play the offline file pays it first. The callback hears the result once.
    void RequestUpgradeHero(int32_t heroType, const std::function<void(HeroUpgradeResult)>& callback);
    std::shared_ptr<SkillDataModel> UpgradeSkillData(int32_t skillType);
    // The unlocks still to announce, heroes before skills, each in the order they happened.
    std::deque<std::shared_ptr<HeroDataModel>> queueHeroUnlock;
    std::deque<std::shared_ptr<SkillDataModel>> queueSkillUnlock;
    // Announces the queued unlocks one popup at a time, heroes first, then runs onComplete; at once when none
    // waits. Unlocks queued meanwhile wait for the next call, as does one whose popup could not open. A second
    // call cuts the first short, its models still queued.
    void CheckAndShowAllUnlock(const std::function<void()>& onComplete = {});
    UnlockAnnouncer unlockAnnouncer;

    // A granted new name uses up a rename ticket (never below none) and becomes the realtime link's name of the
    // local player; the event is raised in every case.
    void ChangeYourName(const std::string& name, bool success);
    // A new season starts the league over in the first arena.
    void ResetDataEndSeasion();
    // Online, when the season that ended left a reward, opens the season-end reward popup, whose claim runs
    // callBack once the reward is taken; true when it opened. Play without an account has no season reward.
    bool CheckRewardSeason(std::function<void()> callBack);

    // Other players met, by id; the main player is never one of them.
    const std::map<std::string, OtherPlayer>& ListOthers() const { return listOthers_; }
    // Adds the players not cached yet; the first record of an id stays.
    void AddOtherPlayers(const std::vector<OtherPlayer>& players);
    // The cached player, or none (logged: the backend must be asked).
    const OtherPlayer* GetOtherPlayer(const std::string& playerId) const;
    Base::Signal<const std::string&, bool> OnChangeNameHandle;
    // The trophy value a matchmaking request carries: the base trophies moved by at most 12 for the win streak
    // and the chosen hero's and skills' own trophies.
    int32_t GetMyTrophie(int32_t baseTrophies, int32_t winStreakMatching, int32_t heroType, int32_t skill1,
                         int32_t skill2);
    // The main player's value for a search of the game mode, with its chosen hero and skills: an event party's
    // from the event trophies and that event's own matching streak (none for an event the player has no record
    // of), every other mode's from the total trophies and the ranked streak.
    int32_t GetMyTrophie(GameMode mode, const std::string& eventId);
    // Owned heroes or skills by rarity: "<common>_<epic>_<legendary>".
    std::string GetHeroInfoAnalytic() const;
    std::string GetSkillInfoAnalytic() const;
    // The block of player parameters most analytics events start with, in its order.
    std::vector<std::pair<std::string, std::string>> GetParamTracking(const TrackingContext& context) const;

    // (amount, hasEffect, isCredit)
    Base::Signal<int32_t, bool, bool> onAddCoinEvent, onAddGemEvent, onAddTicketEvent;
    // (exp, levelsGained, isAtHomeScreen, hasEffect, effectDone)
    Base::Signal<int32_t, int32_t, bool, bool, const std::function<void()>&> onAddExpEvent;
    Base::Signal<int32_t> onPigGKeyChange;

private:
    void Mirror();
    void ReportQuest(QuestGroup group, QuestSubGroup subGroup, int32_t amount) const;
    // The action that reports a currency change of `amount` (signed) as the source's.
    std::function<void()> CurrencyReport(bool isGem, int32_t amount, std::string source) const;
    // Analytics of a hero or skill just unlocked: what its next level costs, its level and the cards left over.
    void ReportUnlock(const std::string& itemName, int32_t coins, int32_t cards, int32_t level,
                      int32_t cardsHeld) const;
    // Analytics of an upgrade about to be made: its costs, then the resources it trades.
    void ReportUpgrade(const std::string& itemName, const std::string& typeName, int32_t coins, int32_t cards,
                       int32_t level, int32_t cardsHeld, const std::string& source) const;
    void ShowNextUnlock(uint64_t run, int32_t left, const std::function<void()>& onComplete);

    GameDataConfig* config_ = nullptr;
    UserStatusDataManager* status_ = nullptr;
    SkinConfig* skins_ = nullptr;
    const LocalizationMgr* texts_ = nullptr;
    std::map<int32_t, std::shared_ptr<HeroDataModel>> heroModels_;
    std::map<int32_t, std::shared_ptr<SkillDataModel>> skillModels_;
    std::function<double()> clock_;
    Rules::ProfileLevels levels_;
    // Level-up keys paid by the server and not yet shown.
    std::optional<Rules::LevelUpGift> levelUpPaid_;
    std::shared_ptr<MainPlayer> mainPlayer_ = std::make_shared<MainPlayer>();
    std::string deviceId_;
    std::map<std::string, OtherPlayer> listOthers_;
    double serverTime_ = 0;
    PlayMode mode_ = PlayMode::ONLINE;
    UserDataFakeManager* offline_ = nullptr;
    std::vector<DTSpecialEventModel> currentSpecialEvents_;
    std::map<std::string, DTSpecialEventModel> specialEventsDict_;
    // The announcement run in progress; a new run makes the older one's close actions do nothing.
    uint64_t unlockRun_ = 0;
};

}  // namespace Game
