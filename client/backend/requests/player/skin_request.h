// The skin choice the backend confirms: the "ChangeSkin" event with the hero and the skin.
#pragma once

#include <cstdint>
#include <functional>

#include "client/backend/requests/request_fwd.h"

namespace Game {

class SkinConfig;

// Asks the backend to select `skinId` for `heroType`. A reply without errors whose script data has errorCode 1
// runs `onSuccess` (the skin screen applies the choice) and then records the confirmed choice in `skins`; any
// other reply changes nothing. Without a "ChangeSkin" entry in the event table nothing is sent. The reply is
// `owner`'s, and `skins` must outlive it: once the owner has gone, a late reply does nothing.
void RequestSelectedSkin(SkinConfig& skins, const GSEventConfig& events, Backend::ServiceClient& service,
                         Backend::ReplyScope& owner, int32_t heroType, int32_t skinId,
                         std::function<void()> onSuccess = {});

}  // namespace Game
