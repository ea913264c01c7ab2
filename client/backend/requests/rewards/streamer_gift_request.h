// The gift a streamer's link gives a viewer: "ViewerClaimStreamerGift" with the streamer's id. The server pays it
// into the balances once for a viewer, whatever link comes later, and answers with what it paid; the client then
// credits the same: coins and gems flying into the top bar, battle keys into the home's key bar.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "client/backend/requests/request_fwd.h"
#include "protocol/home_records.h"

namespace Game {

struct StreamerGiftOutcome {
    // What the server paid, or none when it refused (a gift taken before, a link naming no other player).
    std::optional<Protocol::StreamerGiftReward> reward;
    // 0 when paid; the refusal's "errorCode", negative (-1 when the refusal or reply carried none).
    int32_t errorCode = 0;
    std::string error;
};

// Sends the claim of the streamer's gift; `done` runs once with the outcome, while `owner` lives.
void ClaimStreamerGift(Backend::ServiceClient& service, Backend::ReplyScope& owner, ApplicationUser& user,
                       const std::string& streamerId, std::function<void(const StreamerGiftOutcome&)> done);

}  // namespace Game
