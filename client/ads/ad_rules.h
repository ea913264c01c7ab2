// The rules that decide how much advertising a player sees: the ad tier of the player's country, spender status,
// the ad day and the forced interstitial's daily pattern. They are plain functions of what they are given; the
// ad counters (UserAdManager) apply them to the saved day.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/data/config/remote/remote_config.h"

namespace Game {

// The ad tier of each listed country (the codes as the player profile stores them); every other country is in
// `DefaultTier`. Tier 1 sees the fewest ads.
struct ADTier {
    int32_t tier = 0;
    std::vector<std::string> country;
};
struct AdsTierConfig {
    std::vector<ADTier> TierConfig;
    int32_t DefaultTier = 5;

    int32_t TierOf(const std::string& country) const;
};

// A player is a non-spender only when the backend marked the player so; any other segment, none included, spends.
bool IsNonSpender(const std::string& segments);

// A new ad day has begun: more than a whole day (86399 s) of server time since the day began.
bool IsNewDate(int32_t lastDateCheck, int32_t serverNow);

// The forced interstitial's daily pattern: after every second match from the threshold on (odd counts), and
// only while the player has watched no more rewarded videos that day than the match count allows.
bool CanShowFroceInterAds(const ForceAdsSetting& setting, int32_t battleInDay, int32_t rewardWatched);

}  // namespace Game
