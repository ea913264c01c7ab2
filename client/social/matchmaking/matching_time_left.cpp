/*
 * Keeps the count in range even without a label; a maximum below 1 still gives a count of 1.
 */
#include "client/social/matchmaking/matching_time_left.h"

#include <algorithm>
#include <string>

namespace Game {

void MatchingTimeLeft::SetCountPlayer(int32_t count) {
    countPlayer_ = std::clamp(count, 1, std::max(1, maxPlayerCount));
    if (txtPlayersCount) txtPlayersCount->SetText(std::to_string(countPlayer_) + "/" + std::to_string(maxPlayerCount));
}

}  // namespace Game
