// The records of the adverts' requests: a watched home video's claim ("ClaimHomeRewardVideo": which gift the
// player picked and what kind of video it was, and the gift the server paid), and the coins a forced interstitial
// pays once it has closed ("ClaimForceReward": the server decides the amount and whether it is due; the client
// credits what it paid). Field names as the game reads them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/fields.h"
#include "protocol/player_records.h"

namespace Protocol {

inline constexpr std::string_view kClaimHomeRewardVideo = "ClaimHomeRewardVideo";

// The kinds of home video (HomeAdGiftType): the normal one, the one offered in place of a forced advert, and the
// premium one.
enum class HomeAdGiftType : int32_t { NORMAL = 0, INTER_FORCED = 1, PREMIUM = 2 };

// `giftType` is the item kind of the gift picked (the game's item numbers), `rewardType` a HomeAdGiftType.
struct ClaimHomeRewardVideoAttributes {
    int32_t giftType = 0;
    int32_t rewardType = 0;
};
BOOST_DESCRIBE_STRUCT(ClaimHomeRewardVideoAttributes, (), (giftType, rewardType))

// A video's gift: one of its amounts is set (a card gift names its hero in `heroCards`).
struct DTRewardsVideoModel {
    int32_t btleKeyBoost = 0, ssKeyBoost = 0, btlExpBoost = 0, questBoost = 0, gloryBoost = 0;
    int32_t gem = 0, coin = 0, ticket = 0, battleKey = 0, pigKey = 0;
    std::vector<BoxParams> heroCards, skillCards;
};
BOOST_DESCRIBE_STRUCT(DTRewardsVideoModel, (),
                      (btleKeyBoost, ssKeyBoost, btlExpBoost, questBoost, gloryBoost, gem, coin, ticket, battleKey,
                       pigKey, heroCards, skillCards))

struct ClaimHomeRewardVideoReply {
    DTRewardsVideoModel content;
};
BOOST_DESCRIBE_STRUCT(ClaimHomeRewardVideoReply, (), (content))

inline constexpr std::string_view kClaimForceReward = "ClaimForceReward";

// The segment the server gives every player in the login reply: the game sells nothing for money, so every
// player is a non-spender, whom the forced interstitial is for.
inline constexpr std::string_view kNonSpenderSegment = "NonSpender";

// The coins of a forced interstitial: the base of the forced-ads setting and a tenth of the player's level.
constexpr int32_t ForceRewardCoins(int32_t coinEarnFromForce, int32_t level) {
    return coinEarnFromForce + static_cast<int32_t>(static_cast<double>(level) * 10 * 0.01);
}

struct ClaimForceRewardReply {
    int32_t coin = 0;
};
BOOST_DESCRIBE_STRUCT(ClaimForceRewardReply, (), (coin))

}  // namespace Protocol
