// The region drop-down of the battle screens: as each region's ping comes in, the caption and the option that
// name the region show it, coloured by how good it is.
#pragma once

#include <cstdint>

#include "platform/engine/scene/component.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/controls/ui_dropdown.h"
#include "platform/engine/ui/ui_text.h"
#include "platform/realtime/region.h"

namespace Game {

class RegionSelectionManager : public Engine::Component {
public:
    // A region's new ping: the caption and the first option that name the region
    // (their first word, in any case) read it.
    void OnLatencyValueChanged(Realtime::RegionCode code, int32_t ms);

    Engine::Ref<Engine::UiDropdown> regionDropdown;
    Engine::Ref<Engine::UiText> txtRegionLatency;
    ENGINE_FIELDS(RegionSelectionManager, regionDropdown, txtRegionLatency)
};

}  // namespace Game
