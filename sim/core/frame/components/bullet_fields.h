// A bullet's flight state: speed, direction, distance left, arc, source and
// the timer that removes it once it has ended.
#pragma once

#include "sim/core/frame/records/asset_refs.h"
#include "sim/core/frame/records/entity_ref.h"
#include "sim/core/frame/records/record_fields.h"
#include "sim/core/frame/records/record_hash.h"
#include "sim/core/frame/records/record_serial.h"

namespace Lockstep {

struct DestroyByTime {
    FP timeToDestroy{};
    FP CurrentTime{};
    FPVector2 endPos{};

    LOCKSTEP_RECORD(DestroyByTime, 97, timeToDestroy, CurrentTime, endPos)
};

// Arc parameters of the arcing bullet kinds.
struct ProjectTilePath {
    FPVector2 forward{};
    FPVector2 up{};
    FPVector2 initialVelocity{};
    FPVector2 startPos{};
    FP gravityValue{};

    LOCKSTEP_RECORD(ProjectTilePath, 89, forward, up, initialVelocity, startPos, gravityValue)
};

struct BulletFields {
    FP Level{};
    FP Speed{};
    FPVector2 Direction{};
    FP Distance{};
    uint8_t Index{};
    int16_t CurBounce{};
    bool IsActiveBullet{};
    DestroyByTime destroyByTime{};
    int32_t LayerTrigger{};
    ProjectTilePath movePath{};
    EntityRef Source{};
    EntityRef Target{};
    EntityRefSkill SkillSource{};
    bool wasDestroyed{};
    AssetRefBulletData _BulletData{};

    LOCKSTEP_VALUES_FIRST_RECORD(BulletFields, 257, Level, Speed, Direction, Distance, Index, CurBounce, IsActiveBullet,
                                 destroyByTime, LayerTrigger, movePath, Source, Target, SkillSource, wasDestroyed,
                                 _BulletData)
};

}  // namespace Lockstep
