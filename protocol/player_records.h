// The records of the player's data as the backend sends them and the save files keep them: owned heroes and
// skills, items, keys, the shop's offers, the battle log and profile, the season and the special events, the
// loaded-scene reply that brings them all, and the offline record uploaded once an account comes. Field names are
// the JSON keys of the replies and of the files, misspellings included. The methods are small rules on a
// record's own fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/fields.h"
#include "platform/base/json_mapping.h"
#include "platform/base/json_value.h"

namespace Protocol {

// The rarities of cards: they choose costs, level caps, colours and frames.
enum class Rare : int32_t { COMMON, EPIC, LEGENDARY, NONE };
BOOST_DESCRIBE_ENUM(Rare, COMMON, EPIC, LEGENDARY, NONE)

// Match statistics of a player, as the backend's player data carries them and each battle end updates them.
struct PlayerMatchInfo {
    int32_t win = 0;
    int32_t battle = 0;
    int32_t defeat = 0;
    // The longest run of wins, and the run going on now.
    int32_t winStreak = 0;
    int32_t curWinSK = 0;
    // Running win-minus-loss count of ranked, survival and king battles, for matching.
    int32_t curWSMRank = 0;
    int32_t mvp = 0;
    int32_t tripleKill = 0;
    int32_t megaKill = 0;
    int32_t historyArena = 0;
    // Owned heroes, skills and skins.
    int32_t heroCount = 0;
    int32_t skillCount = 0;
    int32_t skinCount = 0;

    // Files written before the statistics took their backend names keep the losses and the current run under
    // these keys; their draws were never part of the record and are dropped.
    static constexpr Base::FormerKey kFormerKeys[] = {{"defeat", "lose"}, {"curWinSK", "curWinStreak"}};
};
BOOST_DESCRIBE_STRUCT(PlayerMatchInfo, (),
                      (win, battle, defeat, winStreak, curWinSK, curWSMRank, mvp, tripleKill, megaKill, historyArena,
                       heroCount, skillCount, skinCount))

enum class BattleEndResult : int32_t { LOSE = -1, DRAW = 0, WIN = 1 };
BOOST_DESCRIBE_ENUM(BattleEndResult, LOSE, DRAW, WIN)

// The heroes and skills an event or its pack is for: any, or the heroes of one role with its skills.
enum class EventHeroAndSkillRestrictionType : int32_t {
    NONE = 0,
    MASKSMAN_1 = 1,
    MASKSMAN_2 = 2,
    MASKSMAN_3 = 3,
    MASKSMAN_4 = 4,
    MASKSMAN_5 = 5,
    MASKSMAN_6 = 6,
    MASKSMAN_7 = 7,
    ASSASSIN_1 = 8,
    ASSASSIN_2 = 9,
    ASSASSIN_3 = 10,
    ASSASSIN_4 = 11,
    TANK_1 = 12,
    TANK_2 = 13,
    TANK_3 = 14,
    TANK_4 = 15,
    TANK_5 = 16,
    TANK_6 = 17
};
BOOST_DESCRIBE_ENUM(EventHeroAndSkillRestrictionType, NONE, MASKSMAN_1, MASKSMAN_2, MASKSMAN_3, MASKSMAN_4, MASKSMAN_5,
                    MASKSMAN_6, MASKSMAN_7, ASSASSIN_1, ASSASSIN_2, ASSASSIN_3, ASSASSIN_4, TANK_1, TANK_2, TANK_3,
                    TANK_4, TANK_5, TANK_6)

// The end-of-match titles a player can hold; stored and sent by number.
enum class ECollection : int32_t { MVP = 0, TEAMMVP = 1, SERIALKILLER = 2, ROCKSTAR = 3, NANNY = 4 };
BOOST_DESCRIBE_ENUM(ECollection, MVP, TEAMMVP, SERIALKILLER, ROCKSTAR, NANNY)

struct SkinSellected {
    int32_t skinId = 0;
    float coinBenefit = 0;
    float expBenefit = 0;
};
BOOST_DESCRIBE_STRUCT(SkinSellected, (), (skinId, coinBenefit, expBenefit))

struct DTPlayerHeroModel {
    int32_t typeID = 0;
    int32_t cards = 0;
    int32_t state = 0;
    int32_t level = 0;
    int32_t maxLevel = 0;
    int32_t seasionLevel = 0;
    int32_t seasonPoint = 0;
    int32_t seasonPointRequire = 0;
    std::vector<int32_t> listSkin;
    SkinSellected skinSellected;
    int32_t trophie = 0;
};
BOOST_DESCRIBE_STRUCT(DTPlayerHeroModel, (),
                      (typeID, cards, state, level, maxLevel, seasionLevel, seasonPoint, seasonPointRequire, listSkin,
                       skinSellected, trophie))

struct DTPlayerSkillModel {
    int32_t cards = 0;
    int32_t level = 0;
    int32_t state = 0;
    int32_t typeID = 0;
    int32_t maxLevel = 0;
    int32_t trophie = 0;

    static DTPlayerSkillModel FakeData(int32_t skillType) { return {0, 1, 1, skillType, 0, 0}; }
};
BOOST_DESCRIBE_STRUCT(DTPlayerSkillModel, (), (cards, level, state, typeID, maxLevel, trophie))

// One player of a finished battle; the account id is empty for bots.
struct BattleLogPlayerModel {
    std::string playerId;
    bool isBot = false;
    bool isControlByBot = false;
    bool isSuperStar = false;
    int32_t teamId = 0;
    std::string displayName;
    int32_t heroId = 0;
    int32_t s1 = 0;
    int32_t s2 = 0;
    int32_t star = 0;
    int32_t kill = 0;
    int32_t die = 0;
    int32_t assist = 0;
    int32_t rank = 0;
    std::vector<int32_t> collections;  // the titles held, as ECollection numbers
};
BOOST_DESCRIBE_STRUCT(BattleLogPlayerModel, (),
                      (playerId, isBot, isControlByBot, isSuperStar, teamId, displayName, heroId, s1, s2, star, kill,
                       die, assist, rank, collections))

// One finished battle as the battle log lists it. Older files hold only the first five fields; the others then
// keep their defaults.
struct BattleLogModel {
    BattleEndResult result = BattleEndResult::DRAW;
    int32_t heroType = 0;
    int32_t gameMode = 0;
    int32_t trophie = 0;
    int32_t time = 0;
    std::string matchId;
    int32_t teamOfMain = 0;
    bool isMasterClient = false;
    bool isMVP = false;
    std::string eventType;
    std::string eventId;
    std::vector<BattleLogPlayerModel> listPlayers;
    int32_t timeEndGame = 0;
    int32_t totalScoreBlue = 0;
    int32_t totalScoreRed = 0;
    bool hasSuperStar = false;
    int32_t inGameMode = 0;
    int32_t rank = 0;

    // The main player's final rank in survival and king battles, else -1.
    int32_t MyRank(const std::string& mainPlayerId) const;
};
BOOST_DESCRIBE_STRUCT(BattleLogModel, (),
                      (result, heroType, gameMode, trophie, time, matchId, teamOfMain, isMasterClient, isMVP, eventType,
                       eventId, listPlayers, timeEndGame, totalScoreBlue, totalScoreRed, hasSuperStar, inGameMode,
                       rank))

struct DTPlayerBattleLogModel {
    static constexpr std::size_t kKept = 19;
    std::vector<BattleLogModel> listNew;

    // Keeps the most recent entries only.
    void AddHistoryBattle(BattleLogModel entry);
};
BOOST_DESCRIBE_STRUCT(DTPlayerBattleLogModel, (), (listNew))

struct DTBattleProfileModel {
    int32_t battle = 0;
    int32_t curWinSK = 0;
    int32_t winStreak = 0;
    int32_t win = 0;
    int32_t heroCount = 0;
    int32_t skinCount = 0;
    int32_t skillCount = 0;
    int32_t defeatCount = 0;
    std::vector<int32_t> historyArena;

    void AddHistoryBattle(BattleEndResult result);
    // "0%" before the first battle, else the share of wins with at most two decimals.
    std::string GetWinRate() const;
};
BOOST_DESCRIBE_STRUCT(DTBattleProfileModel, (),
                      (battle, curWinSK, winStreak, win, heroCount, skinCount, skillCount, defeatCount, historyArena))

// A price text read: '#' gems or '&' coins, then a whole amount, blanks around it allowed. Nothing for a text of
// any other form.
struct Price {
    bool isGem = false;
    int32_t amount = 0;
};
std::optional<Price> ReadPrice(std::string_view text);

// An item of the shop: key "<item type>_<item id>", price '#' gems or '&' coins and the amount.
struct DTDealItemModel {
    std::string key;
    std::string price;
    int32_t quantity = 0;
    int32_t isSoldOut = 0;
    int32_t type = 0;
    int32_t itemId = 0;

    bool IsActive() const { return !key.empty(); }
    // Reads type and item id from the key; false, changing nothing, unless the key is two whole numbers.
    bool Extract();
};
BOOST_DESCRIBE_STRUCT(DTDealItemModel, (), (key, price, quantity, isSoldOut, type, itemId))

struct DTDailyDealModel {
    std::vector<DTDealItemModel> arrayItem;
    DTDealItemModel freeItem;
    double timeExpire = 0;
    int32_t lastDay = 0;

    // Orders the items by their item type (read by Extract), lowest first.
    void Sort();
    void DoSoldOut(const std::string& key);
};
BOOST_DESCRIBE_STRUCT(DTDailyDealModel, (), (arrayItem, freeItem, timeExpire, lastDay))

struct CardItem {
    int32_t cardID = 0;
    std::string rare;
    int32_t count = 0;
    std::string cardType;

    Rare CardRare() const;
    void SetCardType(bool isHeroCard) { cardType = isHeroCard ? "hero" : "skill"; }
};
BOOST_DESCRIBE_STRUCT(CardItem, (), (cardID, rare, count, cardType))

struct DTLuckyPackModel {
    double timeExpired = 0;
    int32_t isActive = 0;
    int32_t dailyNumSpins = 0;
    std::vector<CardItem> currHeroCards;
    std::vector<CardItem> currSkillCards;

    // Common cards on the even slots and rarer ones on the odd slots, each in arrival order; built once.
    const std::vector<CardItem>& AllCards();

private:
    // The layout being built: a slot per card, and the cards whose half of it was already full.
    struct CardSlots {
        std::vector<std::optional<CardItem>> slots;
        std::vector<CardItem> overflow;
    };
    // Marks each card hero or skill and lays it at the common or the rarer index, which then moves on by two.
    static void AppendCards(const std::vector<CardItem>& cards, bool isHeroCard, std::size_t& commonIdx,
                            std::size_t& nonCommonIdx, CardSlots& layout);

    std::optional<std::vector<CardItem>> allCards_;
};
BOOST_DESCRIBE_STRUCT(DTLuckyPackModel, (), (timeExpired, isActive, dailyNumSpins, currHeroCards, currSkillCards))

struct DTSpecialEventPackItem {
    EventHeroAndSkillRestrictionType restrictionId = EventHeroAndSkillRestrictionType::NONE;
    double timeExpired = 0;
    std::vector<DTDealItemModel> arrayItem;
};
BOOST_DESCRIBE_STRUCT(DTSpecialEventPackItem, (), (restrictionId, timeExpired, arrayItem))

struct DTSpecialEventPackModel {
    int32_t isActive = 0;
    std::vector<DTSpecialEventPackItem> arrayItem;

    // On offer, with at least one item of a pack not sold out.
    bool IsActive() const;
    // Marks every item of the key sold out, in every pack.
    void DoSoldOut(const std::string& key);
    // The first pack of the hero and skill restriction; none when no pack has it.
    DTSpecialEventPackItem* GetPackByRestrictionId(EventHeroAndSkillRestrictionType restrictionId);
};
BOOST_DESCRIBE_STRUCT(DTSpecialEventPackModel, (), (isActive, arrayItem))

struct SkinSelectedParam {
    int32_t heroId = 0;
    int32_t skinSelectedId = 0;
};
BOOST_DESCRIBE_STRUCT(SkinSelectedParam, (), (heroId, skinSelectedId))

// A pack of the shop and how many of it the player may still buy.
struct PackItemParam {
    int32_t packId = 0;
    int32_t numBuyLeft = 0;
    int32_t isSoldOut = 0;
};
BOOST_DESCRIBE_STRUCT(PackItemParam, (), (packId, numBuyLeft, isSoldOut))

// A pack offer of the shop: whether it runs, until when, and its packs.
struct DTShopPackModel {
    int32_t isActive = 0;
    double timeExpired = 0;
    std::vector<PackItemParam> arrayItem;

    // On offer, with at least one pack not sold out.
    bool IsActive() const;
};
BOOST_DESCRIBE_STRUCT(DTShopPackModel, (), (isActive, timeExpired, arrayItem))

struct DTBoosterPackModel : DTShopPackModel {};
BOOST_DESCRIBE_STRUCT(DTBoosterPackModel, (DTShopPackModel), ())

// The month's packs: a pack offer of one month.
struct DTMonthPackModel : DTShopPackModel {
    int32_t month = 0;
};
BOOST_DESCRIBE_STRUCT(DTMonthPackModel, (DTShopPackModel), (month))

// The battle pass's offer: its packs and the discount it runs with, in percent.
struct DTBattlePassPackModel : DTShopPackModel {
    int32_t percentOff = 0;
};
BOOST_DESCRIBE_STRUCT(DTBattlePassPackModel, (DTShopPackModel), (percentOff))

// The offers of pig boxes (packs by pig box id), of the arena's pack (by arena) and of special skins (by skin id).
struct DTPigGPackModel : DTShopPackModel {};
BOOST_DESCRIBE_STRUCT(DTPigGPackModel, (DTShopPackModel), ())
struct DTArenaPackModel : DTShopPackModel {};
BOOST_DESCRIBE_STRUCT(DTArenaPackModel, (DTShopPackModel), ())
struct DTSkinPackModel : DTShopPackModel {};
BOOST_DESCRIBE_STRUCT(DTSkinPackModel, (DTShopPackModel), ())

struct DTShopModel {
    DTDailyDealModel dailyDeal;
    DTBoosterPackModel boosterPack;
    DTMonthPackModel monthPack;
    DTLuckyPackModel luckyPack;
    DTSpecialEventPackModel specialEventPack;
    DTBattlePassPackModel battlePassPack;
    DTSkinPackModel skinPack;
    DTPigGPackModel pigGPack;
    DTArenaPackModel arenaPack;
    std::vector<int32_t> arraySkinUnlock;
    std::vector<SkinSelectedParam> arraySkinSelected;
};
BOOST_DESCRIBE_STRUCT(DTShopModel, (),
                      (dailyDeal, boosterPack, monthPack, luckyPack, specialEventPack, battlePassPack, skinPack,
                       pigGPack, arenaPack, arraySkinUnlock, arraySkinSelected))

// The battle-key caps of the modes with the starts of their bonus periods, and the day's ad and box counters:
// the key record of the loaded scene carries them, and the client's main player holds them as they came.
struct KeyCaps {
    int32_t maxBattleKey = 0;
    double lastTimeGetMaxKey = 0;
    int32_t maxBattleKeyKingMode = 0;
    double lastTimeGetMaxKeyKingMode = 0;
    int32_t maxBattleKeySurvivalMode = 0;
    double lastTimeGetMaxKeySurvivalMode = 0;
    int32_t bonusKeysAdsLeftToday = 0;
    double lastTimeGetRewardVideoInHome = 0;
    int32_t curTimeWatchVideosInHome = 0;
    int32_t timesWatchVideoInShop = 0;
    int32_t curBoxClaimedInDay = 0;
    double lastTimeGetPremiumRewardedVideoInHome = 0;
    int32_t curTimesGetPremiumRewardedVideoInHome = 0;
};
BOOST_DESCRIBE_STRUCT(KeyCaps, (),
                      (maxBattleKey, lastTimeGetMaxKey, maxBattleKeyKingMode, lastTimeGetMaxKeyKingMode,
                       maxBattleKeySurvivalMode, lastTimeGetMaxKeySurvivalMode, bonusKeysAdsLeftToday,
                       lastTimeGetRewardVideoInHome, curTimeWatchVideosInHome, timesWatchVideoInShop,
                       curBoxClaimedInDay, lastTimeGetPremiumRewardedVideoInHome,
                       curTimesGetPremiumRewardedVideoInHome))

// The key record of the loaded scene: the day's reward keys, the caps and counters, and the day the last ad box
// was claimed (Unix seconds).
struct DTKeyModel : KeyCaps {
    int32_t pigKey = 0;
    int32_t battleKey = 0;
    int64_t lastDateClaimAdBox = 0;
};
BOOST_DESCRIBE_STRUCT(DTKeyModel, (KeyCaps), (pigKey, battleKey, lastDateClaimAdBox))

// A battle-pass tier the player unlocked, with its items' collected marks (1 collected).
struct TierUnlockedParam {
    std::string key;
    int32_t isSoldOut = 0;
};
BOOST_DESCRIBE_STRUCT(TierUnlockedParam, (), (key, isSoldOut))

struct DTTierUnlockedModel {
    int32_t tierId = 0;
    std::vector<TierUnlockedParam> tierItemUnlocked;
};
BOOST_DESCRIBE_STRUCT(DTTierUnlockedModel, (), (tierId, tierItemUnlocked))

// What the player owns beside heroes and skills: rename tickets, profile items and unlocked battle-pass tiers.
struct DTPlayerItemModel {
    int32_t changeNameTicket = 0;
    int32_t changeNameAmount = 1;
    int32_t boxIdOfBattleKey = -1;
    std::vector<DTTierUnlockedModel> arrayTierUnlocked;
    std::vector<int32_t> listAvatar, listFrame, listShip, listEmote;

    // Each id is owned once.
    void AddAvatar(int32_t id) { AddOnce(listAvatar, id); }
    void AddAvatarFrame(int32_t id) { AddOnce(listFrame, id); }
    void AddShip(int32_t id) { AddOnce(listShip, id); }
    void AddEmote(int32_t id) { AddOnce(listEmote, id); }
    // Guild frames are owned only while in the guild: leaving it takes them all, and the player wears none
    // (the frame worn becomes -1).
    void RemoveAvatarFrameWhenLeaveClan(int32_t& avatarFrame);

private:
    static void AddOnce(std::vector<int32_t>& list, int32_t id);
};
BOOST_DESCRIBE_STRUCT(DTPlayerItemModel, (),
                      (changeNameTicket, changeNameAmount, boxIdOfBattleKey, arrayTierUnlocked, listAvatar, listFrame,
                       listShip, listEmote))

// One reward of the invite-a-friend milestones: "skin", "gem", "heroCard" or "coin", claimed at `friends` friends.
struct InviteRewardItemModel {
    std::string type;
    int32_t id = 0;
    int32_t rare = 0;
    int32_t quantity = 0;
    int32_t friends = 0;
    int32_t isClaimed = 0;
};
BOOST_DESCRIBE_STRUCT(InviteRewardItemModel, (), (type, id, rare, quantity, friends, isClaimed))

// The invite-a-friend state as the loaded-scene reply brings it.
struct DTInviteRewardsModel {
    std::vector<InviteRewardItemModel> listRewards;
    int32_t invitedFriends = 0;
    // 1 asks the home screen to open the invite popup once.
    int32_t isShowPopup = 0;
};
BOOST_DESCRIBE_STRUCT(DTInviteRewardsModel, (), (listRewards, invitedFriends, isShowPopup))

// The season running: until when, and what its end left the player.
struct DTSeasonInfoModel {
    std::string id;
    double seasonTimeExpire = 0;
    bool isJustEndSeason = false;
    // A season just ended whose reward waits for the player.
    bool isRewardSeason = false;
    // The gems of the test seasons, given once to those who played them.
    bool isRewardBeta = true;
    int32_t totalGemRewardBeta = 0;
    // Of the waiting reward: the arena the season ended in (0 when the server does not say) and what it pays. The
    // league has started over by the time a log-in tells of it, so the player's own arena is no longer that one.
    int32_t rewardArena = 0;
    int32_t rewardCoin = 0;
    int32_t rewardGem = 0;
};
BOOST_DESCRIBE_STRUCT(DTSeasonInfoModel, (),
                      (id, seasonTimeExpire, isJustEndSeason, isRewardSeason, isRewardBeta, totalGemRewardBeta,
                       rewardArena, rewardCoin, rewardGem))

// A special event on the calendar: when it runs, the tickets it asks and the heroes and skills it is for.
enum class EventScheduleType : int32_t { AUTO = 0, MANUAL = 1 };
BOOST_DESCRIBE_ENUM(EventScheduleType, AUTO, MANUAL)

struct DTSpecialEventModel {
    std::string id{};
    std::string generatorId{};
    EventScheduleType scheduleType = EventScheduleType::AUTO;
    std::string eventType{};
    EventHeroAndSkillRestrictionType heroAndSkillRestriction = EventHeroAndSkillRestrictionType::NONE;
    int32_t eventArena = 0;
    double startTime = 0;
    int32_t requiredTickets = 0;
    double expireTime = 0;
};
BOOST_DESCRIBE_STRUCT(DTSpecialEventModel, (),
                      (id, generatorId, scheduleType, eventType, heroAndSkillRestriction, eventArena, startTime,
                       requiredTickets, expireTime))

// A box's content: currencies, boosts, cards and profile items.
struct BoxParams {
    int32_t id = 0;
    int32_t amount = 0;
};
BOOST_DESCRIBE_STRUCT(BoxParams, (), (id, amount))

struct DTBattleBoxModel {
    bool isNull = false;
    int32_t coin = 0, gem = 0, ticket = 0, bkBoost = 0, expBoost = 0, spBoost = 0, questBoost = 0, gloryBoost = 0;
    std::vector<BoxParams> heroCards, skillCards;
    BoxParams avatar, avatarFrame, ship;
};
BOOST_DESCRIBE_STRUCT(DTBattleBoxModel, (),
                      (isNull, coin, gem, ticket, bkBoost, expBoost, spBoost, questBoost, gloryBoost, heroCards,
                       skillCards, avatar, avatarFrame, ship))

// The reply that fills the menus after a login.
struct DTDataLoadedSceneModel {
    DTShopModel dataShop;
    DTPlayerItemModel dtPlayerItem;
    std::vector<DTPlayerHeroModel> dtPlayerHero;
    std::vector<DTPlayerSkillModel> dtPlayerSkill;
    DTKeyModel dtDataKey;
    std::optional<DTPlayerBattleLogModel> dtBattleLog;
    DTInviteRewardsModel dtInviteRewards;
    // The server's shop record (a ShopConfigServer), kept as sent: a missing or malformed record spoils only
    // the shop step of the apply, not the reading of the rest of the reply.
    Base::JsonValue shopConfigServer;
};
BOOST_DESCRIBE_STRUCT(DTDataLoadedSceneModel, (),
                      (dataShop, dtPlayerItem, dtPlayerHero, dtPlayerSkill, dtDataKey, dtBattleLog, dtInviteRewards,
                       shopConfigServer))

// The main player's part of the offline player file.
struct MainDataFake {
    std::string id;
    std::string playerName = "default";
    int32_t level = 1;
    int32_t avatar = 0;
    int32_t avatarFrame = 0;
    int32_t ship = 0;
    // The battle's emote deck in button order; a new player starts with the first free emotes.
    std::vector<int32_t> emotes = {11, 12, 13, 14, 15, 16};
    int32_t arena = 1;
    int32_t totalTrophie = 0;
    // Kept beside the total: the league position is computed from it, so a restart must not lose it. None in a
    // file written before it was kept.
    std::optional<int32_t> trophieInCurrentArena;
    // The highest arena reached, which the first matches' bots and analytics go by.
    int32_t maxArena = 1;
    int32_t star = 0;
    int32_t exp = 0;
    int32_t skillOne = 1;
    int32_t skillTwo = 2;
    int32_t heroUsing = 0;
    int32_t skinUsing = 0;
    int32_t coin = 0;
    int32_t gem = 0;
    int32_t battleKey = 0;
    int32_t pigKey = 0;
    int32_t maxBattleKey = 240;
    std::optional<PlayerMatchInfo> playerMatch = PlayerMatchInfo{};
};
BOOST_DESCRIBE_STRUCT(MainDataFake, (),
                      (id, playerName, level, avatar, avatarFrame, ship, emotes, arena, totalTrophie,
                       trophieInCurrentArena, maxArena, star, exp, skillOne, skillTwo, heroUsing, skinUsing, coin, gem,
                       battleKey, pigKey, maxBattleKey, playerMatch))

// The offline player file as "SyncData" uploads it once an account comes: the tutorial's progress, the main
// player and the heroes and skills it owns. The server reads only what it bounds.
struct UserDataFakeModel {
    bool isPassTutorial = false;
    bool isRecieveRewardTutorial = false;
    int32_t stepTutorial = 1;
    std::string referenceFriendCode;
    std::optional<MainDataFake> mainDataFake;
    std::optional<std::vector<DTPlayerHeroModel>> newPlayerHeroes = std::vector<DTPlayerHeroModel>{};
    std::optional<std::vector<DTPlayerSkillModel>> newPlayerSkills = std::vector<DTPlayerSkillModel>{};
    std::optional<DTPlayerBattleLogModel> dtBattleLog = DTPlayerBattleLogModel{};
};
BOOST_DESCRIBE_STRUCT(UserDataFakeModel, (),
                      (isPassTutorial, isRecieveRewardTutorial, stepTutorial, referenceFriendCode, mainDataFake,
                       newPlayerHeroes, newPlayerSkills, dtBattleLog))

}  // namespace Protocol
