// A live battle's end, which the server pays: "BattleEndNew2" carries this device's log of the match and is
// answered with the reward the server paid by what it verified itself; "LBTrackBattleEndEvent" names the titles
// the result screen saw the player earn and is answered with those the server counted; "LBTrackBattleEndLike"
// carries the likes the player's own result card took.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "client/backend/requests/request_fwd.h"
#include "protocol/battle_end_records.h"

namespace Game {

// `answer` runs once, while `owner` lives: with the reward, or none when the reply was an error or did not read.
void SendBattleEnd(Backend::ServiceClient& service, Backend::ReplyScope& owner,
                   const Protocol::BattleEndAttributes& report,
                   std::function<void(std::optional<Protocol::RewardBattleEnd>)> answer);
// `answer` runs once, while `owner` lives: with the titles counted, or none when the reply was an error or did not
// read.
void SendBattleEndTitles(Backend::ServiceClient& service, Backend::ReplyScope& owner,
                         const Protocol::LeaderboardTrackingModel& titles,
                         std::function<void(std::optional<Protocol::LeaderboardTrackingModel>)> answer);
// The server's answer is only logged: the likes are its to count.
void SendBattleEndLikes(Backend::ServiceClient& service, Backend::ReplyScope& owner, int32_t likes);

}  // namespace Game
