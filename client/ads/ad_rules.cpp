#include "client/ads/ad_rules.h"

#include <algorithm>

namespace Game {

int32_t AdsTierConfig::TierOf(const std::string& country) const {
    for (const ADTier& row : TierConfig)
        if (std::find(row.country.begin(), row.country.end(), country) != row.country.end()) return row.tier;
    return DefaultTier;
}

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
