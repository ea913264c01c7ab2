// The runtime state of one planner action run by a bot, kept in a pooled
// action entity that the brains share.
#pragma once

#include "sim/core/frame/records/asset_refs.h"
#include "sim/core/frame/records/entity_ref.h"
#include "sim/core/frame/records/record_fields.h"
#include "sim/core/frame/records/record_hash.h"
#include "sim/core/frame/records/record_serial.h"

namespace Lockstep {

struct QGoapActionData {
    FP cost{};
    bool wasInit{};
    bool wasDone{};
    FP currentTime{};
    FP timeToCheck{};
    bool wasFire{};
    int16_t currentSkillIndex{};
    EntityRefHero enemyFocus{};
    EntityRefHero teamFocus{};
    EntityRef miniHPFocus{};
    EntityRef interactiveFocus{};
    FPVector2 cachedPosition{};

    LOCKSTEP_VALUES_FIRST_RECORD(QGoapActionData, 307, cost, wasInit, wasDone, currentTime, timeToCheck, wasFire,
                                 currentSkillIndex, enemyFocus, teamFocus, miniHPFocus, interactiveFocus,
                                 cachedPosition)
};

struct QGoapActionEntityFields {
    AssetRefQGoapAction goapAction{};

    LOCKSTEP_RECORD(QGoapActionEntityFields, 311, goapAction)
};

}  // namespace Lockstep
