#include "client/ads/ad_rules.h"

#include <algorithm>

#include <fmt/format.h>

namespace Game {

int32_t AdsTierConfig::TierOf(const std::string& country) const {
    for (auto row = TierConfig.rbegin(); row != TierConfig.rend(); ++row)
        if (std::find(row->country.begin(), row->country.end(), country) != row->country.end()) return row->tier;
    return DefaultTier;
}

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
    return problems;
}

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

bool IsNonSpender(const std::string& segments) { return segments == "NonSpender"; }

bool IsNewDate(int32_t lastDateCheck, int32_t serverNow) { return int64_t{serverNow} - int64_t{lastDateCheck} > 86399; }

bool CanShowFroceInterAds(const ForceAdsSetting& setting, int32_t battleInDay, int32_t rewardWatched) {
    if (battleInDay < setting.threshholdBattlePerDayShowAds || battleInDay % 2 == 0) return false;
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
