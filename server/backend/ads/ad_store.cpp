/*
 * Loads and saves one player's whole row of ad counters, in the AdCounters form that the rules
 * work on. The write replaces every counter with what it is given, so reading, changing and
 * writing belong in one transaction, and a caller that fills in only some fields would reset the
 * rest to zero.
 */
#include "server/backend/ads/ad_store.h"

#include <limits>

namespace Server {

namespace {
// A plain cast would turn 2147483648 into a negative count, which lies below any daily limit and
// would let more videos through. A value outside 0 to 2147483647 therefore throws.
int32_t Count(const SqlRow& row, std::size_t column) {
    const int64_t v = row.Int(column);
    if (v < 0 || v > std::numeric_limits<int32_t>::max())
        throw StoreError(StoreFault::Statement, "a stored ad count is out of range: " + std::to_string(v));
    return static_cast<int32_t>(v);
}
}  // namespace

AdCounters ReadAdCounters(Transaction& tx, const std::string& playerId) {
    const auto rows = tx.Query(
        "SELECT home_videos, last_home_video, premium_videos, last_premium_video, forced_videos, last_forced_video, "
        "shop_videos, last_shop_video, boxes_in_day, last_box_claim FROM player_ad_counters WHERE player_id = ?",
        {playerId});
    // A player without a row gets all zeros, which the rules take as never having watched; reading
    // does not create the row.
    if (rows.empty()) return {};
    const SqlRow& row = rows[0];
    // Values are taken by position, so the indexes must follow the SELECT's column order, and the
    // named fields must keep the order in which AdCounters declares them.
    return AdCounters{.homeVideos = Count(row, 0),
                      .lastHomeVideo = row.Int(1),
                      .premiumVideos = Count(row, 2),
                      .lastPremiumVideo = row.Int(3),
                      .forcedVideos = Count(row, 4),
                      .lastForcedVideo = row.Int(5),
                      .shopVideos = Count(row, 6),
                      .lastShopVideo = row.Int(7),
                      .boxesInDay = Count(row, 8),
                      .lastBoxClaim = row.Int(9)};
}

void WriteAdCounters(Transaction& tx, const std::string& playerId, const AdCounters& c) {
    // The values bind in the order of the column list. A new counter needs its column, placeholder
    // and value, and also its own assignment in the update part: without that, a row already there
    // would keep its old value.
    tx.Execute(
        "INSERT INTO player_ad_counters (player_id, home_videos, last_home_video, premium_videos, "
        "last_premium_video, forced_videos, last_forced_video, shop_videos, last_shop_video, boxes_in_day, "
        "last_box_claim) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (player_id) DO UPDATE SET "
        "home_videos = excluded.home_videos, last_home_video = excluded.last_home_video, "
        "premium_videos = excluded.premium_videos, last_premium_video = excluded.last_premium_video, "
        "forced_videos = excluded.forced_videos, last_forced_video = excluded.last_forced_video, "
        "shop_videos = excluded.shop_videos, last_shop_video = excluded.last_shop_video, "
        "boxes_in_day = excluded.boxes_in_day, last_box_claim = excluded.last_box_claim",
        {playerId, int64_t{c.homeVideos}, c.lastHomeVideo, int64_t{c.premiumVideos}, c.lastPremiumVideo,
         int64_t{c.forcedVideos}, c.lastForcedVideo, int64_t{c.shopVideos}, c.lastShopVideo, int64_t{c.boxesInDay},
         c.lastBoxClaim});
}

}  // namespace Server
