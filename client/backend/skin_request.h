// The skin choice the backend confirms: the "ChangeSkin" event with the hero and the skin.
#pragma once

#include <cstdint>
#include <functional>

namespace Backend {
class ServiceClient;
}

namespace Game {

class GSEventConfig;
class SkinConfig;

// Asks the backend to select `skinId` for `heroType`. A reply without errors whose script data has errorCode 1
// runs `onSuccess` (the skin screen applies the choice) and then records the confirmed choice in `skins`; any
// other reply changes nothing. Without a "ChangeSkin" entry in the event table nothing is sent. `skins` must
// outlive the reply.
void RequestSelectedSkin(SkinConfig& skins, const GSEventConfig& events, Backend::ServiceClient& service,
                         int32_t heroType, int32_t skinId, std::function<void()> onSuccess = {});

}  // namespace Game
