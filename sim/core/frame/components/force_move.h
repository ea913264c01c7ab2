// A forced move in progress on a hero (knock-back, throw): while IsSpecialMove
// is set the hero follows it instead of its input.
#pragma once

#include "sim/core/frame/enums/combat_enums.h"
#include "sim/core/frame/records/entity_ref.h"
#include "sim/core/frame/records/record_fields.h"
#include "sim/core/frame/records/record_hash.h"
#include "sim/core/frame/records/record_serial.h"

namespace Lockstep {

struct ForceMove {
    bool IsHold{};
    bool IsSpecialMove{};
    FP TimeRemain{};
    EntityRefHero HeroRef{};
    ForceType forceType{};

    LOCKSTEP_VALUES_FIRST_RECORD(ForceMove, 179, IsHold, IsSpecialMove, TimeRemain, HeroRef, forceType)
};

}  // namespace Lockstep
