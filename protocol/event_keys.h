// The event keys of the backend wire: the two tables the game builds its requests from (by key and by event
// type, with their numbers), the keys sent as literals outside them, and the keys no game build sends, which
// the server refuses. The router answers a key of these tables that no handler serves yet with `unknownKey`
// naming it, and a refused key with `refusedKey`.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/base/enum_names.h"

namespace Protocol {

// The key table: the key sent is the name.
#define PROTOCOL_GS_EVENT_KEYS(X, XAt)                                                                                 \
    XAt(AddEquipment, 0) X(AddHeroCard) X(AddSkillCard) X(AddStar) X(AddXPProfile) X(BattleEndNew) X(ChangeEquipment)  \
        X(ChangeInfoParty) X(ChangeReadyParty) X(CreateParty) X(GetArena) X(InviteParty) X(OpenBattleBoxEvent) X(PM)   \
            X(ReDailyRd) X(RegisterPlayer) X(UnEquipment) X(UpgradeHero) X(UpgradeSkill) X(UpgradeSkillByType) X(      \
                GetHistoryProfile) X(UnlockHero) X(UnlockSkill) X(EquipEquipment) X(SaleEquipment) X(OpenPremiumBox)   \
                X(AddGemAndCoin) X(GemToCoin) XAt(BuyFlashSale, 30) X(BuyFeaturePack) X(BuyDailyDeal) X(BuySkin)       \
                    X(BuySpecialSkin) X(GetDataLoadedScene) X(ChangeDisplayName) X(BuyCardChangeName)                  \
                        X(RewardSeasonEnd) X(ChangeStatusPlaying) X(ChangeAvatar) X(JoinClubRoyale) X(LeaveClubRoyale) \
                            X(AddRecentPlayers) X(JoinSpecialEvent) X(LeaveSpecialEvent) X(LBTrackBattleEndEvent)      \
                                X(ChangeSkin) X(AccountTavendor) X(GetDailyQuest) X(ReplaceQuest) X(DoDailyQuest)      \
                                    X(ClaimDailyQuest) X(ClaimDailyGift) X(GetTierConfigs) X(GetTierReward)            \
                                        X(BuyBattlePass) X(GetRandomCard) X(CollectAllTier) X(GetClanQuest)            \
                                            X(RegisterClanQuest) X(UnregisterClanQuest) X(DoClanQuest)                 \
                                                X(ClaimClanQuest) X(ClaimAllClanQuests) X(GetBoxFromBattleKey)         \
                                                    X(OpenBoxOfBattleKey) X(OpenPigGOfPigGKey) X(BuyProfileItem)       \
                                                        X(ChangeProfileItem) X(ClaimWeeklyClanQuests) X(RewardBeta)    \
                                                            X(ClaimDailyBattleKey) X(ClaimDailyPigKey) X(ClaimAdBox)   \
                                                                X(BuyLuckySpin) X(BuySpecialEventPack)                 \
                                                                    X(UseQuestBoost) X(ClaimGuildQuestReward)          \
                                                                        X(SubmitAVideoLink) X(GetUnreviewedVideos)     \
                                                                            X(CreateGiftCode) X(GetUnclaimedGiftCode)  \
                                                                                X(ClaimedStreamerRewards)              \
                                                                                    X(JoinCommunity)

// The event-type table: the key sent is the event name of the type's entry, the same word.
#define PROTOCOL_G_EVENT_TYPES(X, XAt)                                                                               \
    XAt(OpenBoxOfBattleKey, 0) X(OpenPigGOfPigGKey) X(GetBoxFromBattleKey) X(BuyItem) X(GemToCoin) X(BuyDailyDeal)   \
        X(BuyBattlePass) X(BuyPigGBox) X(OpenPigGBox) X(BuyBoosterPack) X(BuySkin) X(GetTierReward) X(UnlockNewTier) \
            X(GetArenaPack) X(GetTierConfigs) X(CollectTier) X(CollectAllTier) X(BuyTierMore) X(BuyMonthlyPack)      \
                X(GetLevelPack)
BASE_LISTED_ENUM(GsEventKey, int32_t, PROTOCOL_GS_EVENT_KEYS)
BASE_LISTED_ENUM(GEventType, int32_t, PROTOCOL_G_EVENT_TYPES)

enum class KeyStanding {
    Listed,    // a key the game sends; served by its feature's handler
    Refused,   // a key of the tables that no game build sends
    Unlisted,  // in no table
};

KeyStanding StandingOf(std::string_view key);

// The keys the game sends: both tables and the literal keys, minus the refused, each once, sorted.
std::span<const std::string_view> SentKeys();
std::span<const std::string_view> RefusedKeys();

// The service properties the game asks for, by key: the configurations of the survival and king modes. The
// server answers any other property key with `refusedKey`.
std::span<const std::string_view> PropertyKeys();
bool IsPropertyKey(std::string_view key);

}  // namespace Protocol
