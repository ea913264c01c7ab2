// The base of the bullet kinds: speeds, flight time, explosion and hit shape,
// with the overridable operations the bullet system calls each tick.
#pragma once

#include <string>

#include "platform/base/fields.h"
#include "sim/core/frame/assets/data_asset.h"
#include "sim/core/frame/assets/shape_config.h"
#include "sim/core/frame/components/health.h"

namespace Lockstep {

class Frame;
struct Entity;
struct Bullet;
struct Hero;
struct Skill;

class BulletData : public DataAsset {
public:
    FP StartSpeed;
    FP MaxSpeed;
    FP Accelation;
    bool isDestroyByTime = false;
    FP TimeToTarget;
    bool isDamageWhenExplosion = false;
    FP explosionRange;
    std::string PrefabName;
    DynamicShapeConfig ShapeConfig;
    bool isEffEnv = false;

    // Overridable operations in slot order; their base behaviour belongs to the
    // bullet rules (sim/combat/weapons).
    virtual void Active(Frame& frame, Bullet& bullet, FP angle, FPVector2 endPosition) const;
    virtual void Update(Frame& frame, Bullet& bullet) const;
    virtual void TriggerWithOthers(Frame& frame, Bullet& bullet, Hero& firingHero, FP radius) const;
    virtual void HandleTriggerWithEntity(Frame& frame, Entity& hitEntity, Bullet& bullet) const;
    virtual void Move(Frame& frame, Bullet& bullet) const;
    virtual void DestroyBullet(Frame& frame, Bullet& bullet) const;
    virtual void EffectBulletOnHero(Frame& frame, Entity& hitEntity, Bullet& bullet, Skill* sourceSkill) const;
};
BOOST_DESCRIBE_STRUCT(BulletData, (),
                      (StartSpeed, MaxSpeed, Accelation, isDestroyByTime, TimeToTarget, isDamageWhenExplosion,
                       explosionRange, PrefabName, ShapeConfig, isEffEnv))

}  // namespace Lockstep
