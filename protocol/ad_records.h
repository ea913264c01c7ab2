// The records of the adverts' requests: the coins a forced interstitial pays once it has closed
// ("ClaimForceReward"). The server decides the amount and whether it is due; the client credits what it paid.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/base/fields.h"

namespace Protocol {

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
