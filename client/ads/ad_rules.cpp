/*
 * Decides which gifts and how many ads a player gets, from the country tier, the spender flag and
 * the day's battle counts. The config side finds a country's tier and lists mistakes in the tiers
 * and gift pools as readable text. The drawing side picks three different pool entries with a roll
 * the caller supplies, and turns to a second pool when the rolls keep failing. The remaining
 * functions are plain limits and yes-or-no rules that keep no state, so callers must bring the
 * counts themselves.
 */
#include "client/ads/ad_rules.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/base/log.h"
#include "rules/video_gifts.h"

namespace Game {

// The match is exact, so "vn" does not find a row that lists "VN".
int32_t AdsTierConfig::TierOf(const std::string& country) const {
    // Searched from the back, so the last row that lists a country wins: with "VN" in rows 0 and
    // 2, row 2 gives the tier.
    for (auto row = TierConfig.rbegin(); row != TierConfig.rend(); ++row)
        if (std::find(row->country.begin(), row->country.end(), country) != row->country.end()) return row->tier;
    return DefaultTier;
}

// Collects every problem instead of stopping at the first; an empty result means none was found.
std::vector<std::string> AdsTierConfig::Check() const {
    std::vector<std::string> problems;
    if (DefaultTier < 1) problems.push_back(fmt::format("DefaultTier is {}; tiers count from 1", DefaultTier));
    for (const ADTier& row : TierConfig) {
        if (row.tier < 1) problems.push_back(fmt::format("a row has tier {}; tiers count from 1", row.tier));
        for (const std::string& code : row.country) {
            const bool capitals =
                code.size() == 2 && std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
            if (!capitals)
                problems.push_back(fmt::format("tier {} lists '{}': a country is two capital letters", row.tier, code));
        }
    }
    const auto checkPool = [&problems](const char* name, const std::vector<HomeRewardGiftConfig>& pool) {
        // An empty pool passes, but one of 1 or 2 entries is reported, as `DrawThreeGifts` needs
        // three different ones.
        if (!pool.empty() && pool.size() < 3)
            problems.push_back(fmt::format("{} has {} gifts; a video offers three", name, pool.size()));
        // Gives 0 whatever the range, so the check below brings in no chance of its own.
        const auto never = [](int32_t, int32_t) { return 0; };
        for (const HomeRewardGiftConfig& gift : pool) {
            if (gift.percentDrop < 0 || gift.percentDrop > 99)
                problems.push_back(fmt::format("{}: percentDrop {} is not a roll of 0 to 99", name, gift.percentDrop));
            if (!Rules::HomeVideoGiftAmount(static_cast<int32_t>(gift.itemType), false, 1, never))
                problems.push_back(
                    fmt::format("{}: no video pays item kind {}", name, static_cast<int32_t>(gift.itemType)));
            if (gift.value < 0) problems.push_back(fmt::format("{}: a gift shows no negative amount", name));
        }
    };
    checkPool("PoolGiftTypeForPremium", PoolGiftTypeForPremium);
    checkPool("PoolGiftTypeForNormal", PoolGiftTypeForNormal);
    checkPool("DefaultPremiumGiftPool", DefaultPremiumGiftPool);
    checkPool("DefaultNormalGiftPool", DefaultNormalGiftPool);
    return problems;
}

// Returns an index into the pool, or -1 after ten rolls without a new gift.
int32_t RandomGiftHomeReward(const std::vector<HomeRewardGiftConfig>& pool,
                             const std::vector<int32_t>& listAlreadyRandom, const RollPercent& roll) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int32_t r = roll();
        int32_t candidate = -1;
        // The last entry whose `percentDrop` is below the roll wins, so the pool's order matters:
        // with 0, 40 and 80, a roll of 50 picks index 1, and a roll of 0 picks nothing and uses up
        // an attempt.
        for (std::size_t i = 0; i < pool.size(); ++i)
            if (pool[i].percentDrop < r) candidate = static_cast<int32_t>(i);
        if (candidate < 0) continue;
        if (std::find(listAlreadyRandom.begin(), listAlreadyRandom.end(), candidate) == listAlreadyRandom.end())
            return candidate;
    }
    Base::Log::Error("ads: ten draws of a gift pool of {} gave no new gift", pool.size());
    return -1;
}

std::vector<HomeRewardGift> ConvertConfigToModel(const std::vector<HomeRewardGiftConfig>& pool) {
    std::vector<HomeRewardGift> gifts;
    for (const HomeRewardGiftConfig& entry : pool) gifts.push_back({entry.itemType, entry.value});
    return gifts;
}

// Returns nothing for a pool under three; otherwise three distinct entries or the whole fallback,
// whatever its size.
std::vector<HomeRewardGift> DrawThreeGifts(const std::vector<HomeRewardGiftConfig>& pool,
                                           const std::vector<HomeRewardGiftConfig>& fallback, const RollPercent& roll) {
    if (pool.size() < 3) {
        Base::Log::Error("ads: a gift pool of {} cannot offer three gifts", pool.size());
        return {};
    }
    std::vector<int32_t> drawn;
    while (drawn.size() < 3) {
        const int32_t index = RandomGiftHomeReward(pool, drawn, roll);
        // Gifts already drawn are dropped here, so the two pools never mix.
        if (index < 0) return ConvertConfigToModel(fallback);
        drawn.push_back(index);
    }
    std::vector<HomeRewardGift> gifts;
    for (int32_t index : drawn) gifts.push_back({pool[index].itemType, pool[index].value});
    return gifts;
}

// Tier 1 players and spenders get two boxes less at each step: at 200 battles they may have 3,
// others 5. The steps change at exactly 150 and 500 battles.
int32_t GetMaxBoxesGetInDay(int32_t adTier, bool isSpender, int32_t battles) {
    const int32_t fewer = adTier == 1 || isSpender ? 0 : 2;
    if (battles < 150) return 2 + fewer;
    if (battles < 500) return 3 + fewer;
    return 4 + fewer;
}

int32_t GetMaxTimesToGetRewardedVideoAfterBattle(int32_t adTier, bool isSpender) {
    return adTier == 1 || isSpender ? 6 : 10;
}

int32_t GetMaxPremiumGiftsCanClaimInDay(int32_t adTier, bool isSpender) { return adTier == 1 || isSpender ? 1 : 2; }

// Compares the whole string, so a longer list that merely contains the word does not count.
bool IsNonSpender(const std::string& segments) { return segments == "NonSpender"; }

// Measures elapsed seconds, not the calendar: a gap of 86399 is still the same day, 86400 a new
// one. Widening to 64 bits keeps the subtraction from overflowing.
bool IsNewDate(int32_t lastDateCheck, int32_t serverNow) { return int64_t{serverNow} - int64_t{lastDateCheck} > 86399; }

bool CanShowFroceInterAds(const ForceAdsSetting& setting, int32_t battleInDay, int32_t rewardWatched) {
    // Even battle counts never show an ad, whatever the allowance.
    if (battleInDay < setting.threshholdBattlePerDayShowAds || battleInDay % 2 == 0) return false;
    // The allowance is the highest number of rewarded videos watched that still lets an ad show.
    // At battle 9 it is 2, so two watched videos allow the ad and three block it; from battle 27
    // on it stays 6.
    int32_t allowance = 6;
    if (battleInDay == 3)
        allowance = 0;
    else if (battleInDay < 6)
        allowance = 1;
    else if (battleInDay <= 10)
        allowance = 2;
    else if (battleInDay <= 15)
        allowance = 3;
    else if (battleInDay <= 20)
        allowance = 4;
    else if (battleInDay <= 26)
        allowance = 5;
    return allowance >= rewardWatched;
}

}  // namespace Game
