// A watched home video's gift: "ClaimHomeRewardVideo" with the item kind of the gift picked and the kind of video,
// under a grant key of its own so that the server pays one video once. The server draws the amount, counts the
// video against the day's limits and answers with what it paid; the client credits the same: coins and gems
// flying into the top bar, battle and pig keys with the home's next key wave, and the hero and skill cards. The
// boosts are the caller's to count.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "client/backend/requests/request_fwd.h"
#include "protocol/ad_records.h"

namespace Game {

// `done` runs once, while `owner` lives, with what the server paid, or none when it refused.
void ClaimHomeRewardVideo(Backend::ServiceClient& service, Backend::ReplyScope& owner, ApplicationUser& user,
                          int32_t giftType, Protocol::HomeAdGiftType kind,
                          RecordAnswer<Protocol::DTRewardsVideoModel> done);

}  // namespace Game
