// The rewarded videos' requests: "ClaimHomeRewardVideo", the gift of a video watched on the home screen, paid by
// the server within the day's count of its kind (ad_rules.h).
#pragma once

#include "server/backend/ads/ad_rules.h"
#include "server/backend/core/router.h"

namespace Server {

void RegisterAdHandlers(Router& router, const AdLimits& limits = {});

}  // namespace Server
