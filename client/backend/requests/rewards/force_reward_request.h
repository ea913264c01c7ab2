// The coins after a forced interstitial closed: "ClaimForceReward", under a grant key of its own so that the
// server pays one advert once. The server decides whether one was due and how many coins it pays; the client
// credits what it paid, the coins flying into the top bar.
#pragma once

#include <functional>
#include <optional>

#include "client/backend/requests/request_fwd.h"
#include "protocol/ad_records.h"

namespace Game {

// `done` runs once, while `owner` lives, with what the server paid, or none when it refused.
void ClaimForceReward(Backend::ServiceClient& service, Backend::ReplyScope& owner, ApplicationUser& user,
                      RecordAnswer<Protocol::ClaimForceRewardReply> done);

}  // namespace Game
