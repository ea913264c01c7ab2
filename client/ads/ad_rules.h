// The rules that decide how much advertising a player sees: the ad tier of the player's country, spender status,
// the ad day and the forced interstitial's daily pattern. They are plain functions of what they are given; the
// ad counters (UserAdManager) apply them to the saved day.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/data/config/remote/remote_config.h"
#include "client/data/shop/item_type.h"
#include "platform/base/fields.h"

namespace Game {

// The ad tier of each listed country (two-letter codes, as the player profile stores them); every other country
// is in `DefaultTier`. Tier 1 sees the fewest ads: lower daily caps, and never the forced interstitial.
struct ADTier {
    int32_t tier = 0;
    std::vector<std::string> country;
};
BOOST_DESCRIBE_STRUCT(ADTier, (), (tier, country))

// One entry of a home video's gift pool: an item kind, the roll (0 to 99) it takes over from (an entry is drawn
// by the rolls above its `percentDrop` up to the next entry's), and the amount a gift slot shows (0: "?").
struct HomeRewardGiftConfig {
    TypeItemInGame itemType = TypeItemInGame::COIN;
    int32_t percentDrop = 0;
    int32_t value = 0;
};
BOOST_DESCRIBE_STRUCT(HomeRewardGiftConfig, (), (itemType, percentDrop, value))

// A gift on offer in a slot of the home video's popup.
struct HomeRewardGift {
    TypeItemInGame type = TypeItemInGame::COIN;
    int32_t value = 0;
    friend bool operator==(const HomeRewardGift&, const HomeRewardGift&) = default;
};

struct AdsTierConfig {
    std::vector<ADTier> TierConfig;
    // The gifts of the premium video, and of the normal one and the one offered in place of a forced advert;
    // each with the gifts offered whole when a draw fails.
    std::vector<HomeRewardGiftConfig> PoolGiftTypeForPremium;
    std::vector<HomeRewardGiftConfig> PoolGiftTypeForNormal;
    std::vector<HomeRewardGiftConfig> DefaultPremiumGiftPool;
    std::vector<HomeRewardGiftConfig> DefaultNormalGiftPool;
    int32_t DefaultTier = 5;

    // A country listed twice is in the tier of its last entry.
    int32_t TierOf(const std::string& country) const;
    // What is wrong with the table: tiers below 1, codes that are not two capital letters, gift pools of one or
    // two entries (an empty pool offers nothing), rolls outside 0 to 99, item kinds a video cannot pay, negative
    // amounts.
    std::vector<std::string> Check() const;
};
BOOST_DESCRIBE_STRUCT(AdsTierConfig, (),
                      (TierConfig, PoolGiftTypeForPremium, PoolGiftTypeForNormal, DefaultPremiumGiftPool,
                       DefaultNormalGiftPool, DefaultTier))

// A whole number from 0 to 99, both included.
using RollPercent = std::function<int32_t()>;

// The index of a pool entry drawn by a roll and not among `listAlreadyRandom`: up to ten rolls, each taking the
// last entry whose `percentDrop` lies below it; -1 (logged) when none of the ten gave a new entry.
int32_t RandomGiftHomeReward(const std::vector<HomeRewardGiftConfig>& pool,
                             const std::vector<int32_t>& listAlreadyRandom, const RollPercent& roll);
// One gift per pool entry, in order.
std::vector<HomeRewardGift> ConvertConfigToModel(const std::vector<HomeRewardGiftConfig>& pool);
// Three different gifts of the pool in draw order; the whole fallback when a draw fails; none (logged) when the
// pool has fewer than three entries.
std::vector<HomeRewardGift> DrawThreeGifts(const std::vector<HomeRewardGiftConfig>& pool,
                                           const std::vector<HomeRewardGiftConfig>& fallback, const RollPercent& roll);

// The daily caps the tier and spender status set. Tier 1 and spenders get the lower ones.
// Ad boxes of the shop a day, by the player's lifetime battles: 2, 3, 4 (else 4, 5, 6) below 150, to 499, from 500.
int32_t GetMaxBoxesGetInDay(int32_t adTier, bool isSpender, int32_t battles);
// After-battle home videos between two resets: 6, else 10.
int32_t GetMaxTimesToGetRewardedVideoAfterBattle(int32_t adTier, bool isSpender);
// Premium home videos a day: 1, else 2.
int32_t GetMaxPremiumGiftsCanClaimInDay(int32_t adTier, bool isSpender);

// A player is a non-spender only when the backend marked the player so; any other segment, none included, spends.
bool IsNonSpender(const std::string& segments);

// A new ad day has begun: more than a whole day (86399 s) of server time since the day began.
bool IsNewDate(int32_t lastDateCheck, int32_t serverNow);

// The forced interstitial's daily pattern: after every second match from the threshold on (odd counts), and
// only while the player has watched no more rewarded videos that day than the match count allows.
bool CanShowFroceInterAds(const ForceAdsSetting& setting, int32_t battleInDay, int32_t rewardWatched);

}  // namespace Game
