// The server's count of the rewarded videos a player watches on the home screen, as plain functions of the
// stored counters: the normal videos (a day's worth, the day beginning again a whole day after the last one), the
// premium ones (a day's worth, hours apart) and the ones watched in place of a forced advert. The server pays a
// video only within these limits; the game shows the counters the loaded scene sends and decides none of them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "protocol/ad_records.h"
#include "protocol/player_records.h"
#include "protocol/player_requests.h"

namespace Server {

// The stored counters, times in UTC seconds (0: never). The shop's videos and ad boxes are kept beside them.
struct AdCounters {
    int32_t homeVideos = 0;
    int64_t lastHomeVideo = 0;
    int32_t premiumVideos = 0;
    int64_t lastPremiumVideo = 0;
    int32_t forcedVideos = 0;
    int64_t lastForcedVideo = 0;
    int32_t shopVideos = 0;
    int64_t lastShopVideo = 0;
    int32_t boxesInDay = 0;
    int64_t lastBoxClaim = 0;
};

struct AdLimits {
    // Normal home videos between two restarts of the day.
    int32_t HomeVideosPerDay = 13;
    // Premium videos a day, and the least time between two. Every player is a non-spender (the login's segment), who
    // may take two outside the first ad tier; the tier is the device's country, which the server does not keep, so
    // it allows the two and the game offers the first tier's one.
    int32_t PremiumVideosPerDay = 2;
    int64_t PremiumVideoGapSeconds = 5 * 3600;
    // Videos watched in place of a forced advert: the advert stops once the day's rewarded videos pass six, so
    // no more than seven are ever watched in its place in a day.
    int32_t ForcedVideosPerDay = 7;
};

// A new ad day has begun: more than 86399 s since `last` (never counts as new).
bool IsNewAdDay(int64_t last, int64_t now);

// Counts a watched home video of `kind` at `now`: none when it was counted (the day restarted first where it
// had run out), else why it is refused, the counters unchanged. Throws std::invalid_argument for a kind the game
// does not send.
std::optional<std::string> CountHomeVideo(AdCounters& counters, Protocol::HomeAdGiftType kind, int64_t now,
                                          const AdLimits& limits = {});

// The counters as the key record of the loaded scene shows them.
void ShowAdCounters(const AdCounters& counters, Protocol::DTKeyModel& keys);

// Adds a boost gift of item kind `item` (the game's item numbers) to the boosted battles left; false, nothing
// added, for an item that is no boost.
bool AddBoostGift(Protocol::BoostData& boosts, int32_t item, int32_t battles);

}  // namespace Server
