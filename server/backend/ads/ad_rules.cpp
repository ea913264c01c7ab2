/*
 * Decides whether a rewarded video counts and updates the counters passed in, with no store or
 * clock of its own: the caller supplies the counters and the time in UTC seconds, and has to save
 * the result. CountHomeVideo picks the count, time and limit of the video's kind and hands them to
 * CountInDay, which asks IsNewAdDay whether to restart. ShowAdCounters and AddBoostGift only fill
 * protocol records and check no limits.
 */
#include "server/backend/ads/ad_rules.h"

#include <stdexcept>

#include "rules/video_gifts.h"

namespace Server {

namespace {
constexpr int64_t kAdDaySeconds = 86400;

// The day's count of a kind of video: restarted when its day ran out, then refused at the day's limit.
std::optional<std::string> CountInDay(int32_t& count, int64_t& last, int32_t perDay, int64_t now,
                                      const std::string& what) {
    // The restart is worked out in a local, so a refusal changes neither value and a refused try
    // does not put the restart off. With 13 a day, the 13th video sets `last`, and the next one is
    // counted, as 1, from last + 86400 on.
    int32_t counted = IsNewAdDay(last, now) ? 0 : count;
    if (counted >= perDay) return "the day's " + std::to_string(perDay) + " " + what + " are watched";
    count = counted + 1;
    last = now;
    return std::nullopt;
}
}  // namespace

// The day is a span since the last video, not a calendar date. A `now` earlier than `last` gives a
// negative span and so stays in the old day.
bool IsNewAdDay(int64_t last, int64_t now) { return last < 1 || now - last >= kAdDaySeconds; }

std::optional<std::string> CountHomeVideo(AdCounters& counters, Protocol::HomeAdGiftType kind, int64_t now,
                                          const AdLimits& limits) {
    switch (kind) {
        case Protocol::HomeAdGiftType::NORMAL:
            return CountInDay(counters.homeVideos, counters.lastHomeVideo, limits.HomeVideosPerDay, now, "home videos");
        case Protocol::HomeAdGiftType::INTER_FORCED:
            return CountInDay(counters.forcedVideos, counters.lastForcedVideo, limits.ForcedVideosPerDay, now,
                              "videos in place of an advert");
        case Protocol::HomeAdGiftType::PREMIUM:
            // The gap is tested before the day's count, and a new ad day lifts it, so a gap set
            // longer than a day holds for one day only. With a gap of 18000 s and the last video
            // at 100000, a try at 110000 is refused with 8000 s to go.
            if (!IsNewAdDay(counters.lastPremiumVideo, now) &&
                now - counters.lastPremiumVideo < limits.PremiumVideoGapSeconds)
                return "the next premium video comes " +
                       std::to_string(counters.lastPremiumVideo + limits.PremiumVideoGapSeconds - now) + " s from now";
            return CountInDay(counters.premiumVideos, counters.lastPremiumVideo, limits.PremiumVideosPerDay, now,
                              "premium videos");
    }
    throw std::invalid_argument("no kind of home video is numbered " + std::to_string(static_cast<int32_t>(kind)));
}

// The forced videos and the time of the last shop video are not copied, so this record does not
// show them.
void ShowAdCounters(const AdCounters& counters, Protocol::DTKeyModel& keys) {
    keys.curTimeWatchVideosInHome = counters.homeVideos;
    keys.lastTimeGetRewardVideoInHome = static_cast<double>(counters.lastHomeVideo);
    keys.curTimesGetPremiumRewardedVideoInHome = counters.premiumVideos;
    keys.lastTimeGetPremiumRewardedVideoInHome = static_cast<double>(counters.lastPremiumVideo);
    keys.timesWatchVideoInShop = counters.shopVideos;
    keys.curBoxClaimedInDay = counters.boxesInDay;
    keys.lastDateClaimAdBox = counters.lastBoxClaim;
}

bool AddBoostGift(Protocol::BoostData& boosts, int32_t item, int32_t battles) {
    using Rules::VideoGiftItem;
    // A number that matches no boost may be cast here too: it falls to the default, and the false
    // tells the caller that nothing was added.
    switch (static_cast<VideoGiftItem>(item)) {
        case VideoGiftItem::Battle_Key_Boost:
            boosts.boostBattleKey += battles;
            return true;
        case VideoGiftItem::Battle_EXP_Boost:
            boosts.boostExp += battles;
            return true;
        case VideoGiftItem::Season_Point_Boost:
            boosts.boostSeasonPoint += battles;
            return true;
        case VideoGiftItem::Quest_Boost:
            boosts.boostClanQuest += battles;
            return true;
        case VideoGiftItem::Glory_Boost:
            boosts.boostGlory += battles;
            return true;
        default:
            return false;
    }
}

}  // namespace Server
