// A bullet's flight state: speed, direction, distance left, arc, source and
// the timer that removes it once it has ended.
#pragma once

#include "sim/core/frame/records/asset_refs.h"
#include "sim/core/frame/records/entity_ref.h"
#include "sim/core/frame/records/record_hash.h"
#include "sim/core/frame/records/record_serial.h"

namespace Lockstep {

struct DestroyByTime {
    FP timeToDestroy{};
    FP CurrentTime{};
    FPVector2 endPos{};

    constexpr int32_t GetHashCode() const { return HashFields(97, timeToDestroy, CurrentTime, endPos); }

    template <typename S>
    void Serialize(S& s) {
        SerializeFields(s, timeToDestroy, CurrentTime, endPos);
    }
};

// Arc parameters of the arcing bullet kinds.
struct ProjectTilePath {
    FPVector2 forward{};
    FPVector2 up{};
    FPVector2 initialVelocity{};
    FPVector2 startPos{};
    FP gravityValue{};

    constexpr int32_t GetHashCode() const {
        return HashFields(89, forward, up, initialVelocity, startPos, gravityValue);
    }

    template <typename S>
    void Serialize(S& s) {
        SerializeFields(s, forward, up, initialVelocity, startPos, gravityValue);
    }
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

    constexpr int32_t GetHashCode() const {
        return HashFields(257, Level, Speed, Direction, Distance, Index, CurBounce, IsActiveBullet, destroyByTime,
                          LayerTrigger, movePath, Source, Target, SkillSource, wasDestroyed, _BulletData);
    }

    template <typename S>
    void Serialize(S& s) {
        SerializeFields(s, Level, Speed, Direction, Distance, Index, CurBounce, IsActiveBullet, LayerTrigger,
                        wasDestroyed, destroyByTime, movePath, Source, Target, SkillSource, _BulletData);
    }
};

}  // namespace Lockstep
