// A hero's survival-mode state: rescue timers, boost pick counts, final place.
#pragma once

#include "sim/core/frame/records/record_fields.h"
#include "sim/core/frame/records/record_hash.h"
#include "sim/core/frame/records/record_serial.h"

namespace Lockstep {

struct SurvivalInfor {
    bool CanRescue{};
    FP totalTimeRescure{};
    FP timeResetRescue{};
    uint8_t skillUpgradeItemsPicked{};
    uint8_t atkSpeedItemsPicked{};
    uint8_t dmgItemsPicked{};
    uint8_t hpItemsPicked{};
    uint8_t CurrentPlace{};  // 0 until assigned

    LOCKSTEP_RECORD(SurvivalInfor, 233, CanRescue, totalTimeRescure, timeResetRescue, skillUpgradeItemsPicked,
                    atkSpeedItemsPicked, dmgItemsPicked, hpItemsPicked, CurrentPlace)
};

}  // namespace Lockstep
