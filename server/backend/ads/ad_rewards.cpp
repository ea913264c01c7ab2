/*
 * Pays the coins of a closed forced advert by the server's own records of the player, taking no
 * figure from the request. A claim passes the setting, the profile and the battle threshold in
 * turn; inside PayOnce it is then held against the last paid battle, the new battle is noted and
 * the coins are credited. All of it runs in the one transaction the handler is given.
 */
#include "server/backend/ads/ad_rewards.h"

#include <string>

#include "platform/base/json_value.h"
#include "platform/base/log.h"
#include "protocol/ad_records.h"
#include "protocol/records.h"
#include "server/backend/config/remote_config.h"
#include "server/backend/core/grants.h"
#include "server/backend/player/player_store.h"

namespace Server {

namespace {

inline constexpr std::string_view kNoForcedAd = "noForcedAd";
inline constexpr std::string_view kForceAdsKey = "forceRewardedVideoSetting";

// The message is logged before it is moved into the outcome; the other way round the log would
// print a moved-from string.
Outcome Refused(const Call& call, std::string message) {
    Base::Log::Warn("ClaimForceReward of player {} refused: {}", call.Player().PlayerId, message);
    return Outcome::Error(kNoForcedAd, std::move(message));
}

Outcome ClaimForceReward(Call& call, Transaction& tx) {
    const Protocol::ForceAdsSetting setting = ReadForceAdsSetting(tx);
    if (setting.isUseForceAds == 0) return Refused(call, "forced adverts are off");
    const std::string& player = call.Player().PlayerId;
    auto profile = tx.Query("SELECT level, battles FROM player_profiles WHERE player_id = ?", {player});
    if (profile.empty()) return Refused(call, "the player has no profile");
    const int64_t level = profile[0].Int(0);
    const int64_t battles = profile[0].Int(1);
    // The threshold itself is still refused: with a threshold of 5, battle 5 is turned down and
    // battle 6 is the first that can pay.
    if (battles <= setting.thresholdMinBattleShowForce)
        return Refused(call, "forced adverts come after " + std::to_string(setting.thresholdMinBattleShowForce) +
                                 " battles; the player has " + std::to_string(battles));
    // The grant key answers a resent frame with the first payment; a new claim needs two matches more.
    return PayOnce(call, tx, [&] {
        auto last = tx.Query("SELECT battles FROM forced_ad_rewards WHERE player_id = ?", {player});
        // No row means no forced advert was paid yet, so the spacing does not apply. After a
        // payment at battle 10, a claim at 11 is refused (11 < 12) and one at 12 goes through.
        if (!last.empty() && battles < last[0].Int(0) + kMatchesBetweenForcedAds)
            return Refused(call,
                           "no forced advert was due since the one paid at battle " + std::to_string(last[0].Int(0)));
        const int32_t coins = Protocol::ForceRewardCoins(setting.coinEarnFromForce, static_cast<int32_t>(level));
        // Each payment overwrites the player's one row, so the spacing is measured from the latest
        // paid battle. The clock is in milliseconds and paid_at in seconds, hence the division.
        tx.Execute(
            "INSERT INTO forced_ad_rewards (player_id, battles, paid_at) VALUES (?, ?, ?) "
            "ON CONFLICT (player_id) DO UPDATE SET battles = excluded.battles, paid_at = excluded.paid_at",
            {player, battles, call.NowMs() / 1000});
        Credit(tx, player, coins, 0);
        Base::Log::Info("player {} closed a forced advert at battle {}: {} coins", player, battles, coins);
        return Outcome::Ok(Protocol::WriteRecord(Protocol::ClaimForceRewardReply{coins}));
    });
}

}  // namespace

// The default comes back both when the key is absent and when its value does not parse.
// ReadRemoteConfig stands outside the try, so an exception from it reaches the caller instead of
// turning into the default.
Protocol::ForceAdsSetting ReadForceAdsSetting(Transaction& tx) {
    const RemoteConfig config = ReadRemoteConfig(tx);
    const auto value = config.values.find(std::string(kForceAdsKey));
    if (value == config.values.end()) return {};
    try {
        return Protocol::ReadRecord<Protocol::ForceAdsSetting>(Base::ParseJson(value->second));
    } catch (const std::exception& e) {
        // The value was checked when the operator set it; one that no longer reads leaves the default.
        Base::Log::Error("the remote {} cannot be read ({}); the default holds", kForceAdsKey, e.what());
        return {};
    }
}

void RegisterForcedAdHandlers(Router& router) {
    router.Event(std::string(Protocol::kClaimForceReward), Right::Player, ClaimForceReward);
}

}  // namespace Server
