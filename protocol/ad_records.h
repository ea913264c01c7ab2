// The records of a watched home video's claim ("ClaimHomeRewardVideo"): which gift the player picked and what
// kind of video it was, and the gift the server paid. Field names as the game reads them.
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

}  // namespace Protocol
