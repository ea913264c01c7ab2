// The bullet kinds. Straight ones fly to their first contact: plain, homing,
// delayed volleys that explode at the aim point, knock-back and smoke bombs.
// Arcing ones land after a fixed time (lobbed, curving, bouncing); explosive
// ones always end in an explosion. Every end goes through DestroyBullet.
#pragma once

#include <vector>

#include "platform/base/fields.h"
#include "sim/core/frame/assets/bullet_data.h"

namespace Lockstep {

// Straight flight, the hit test, damage and the end.
class BulletNormalData : public BulletData {};
BOOST_DESCRIBE_STRUCT(BulletNormalData, (BulletData), ())

// Fired with angle exactly 0 it homes on its skill's sticky-list entry at its
// index; with any other angle it flies straight.
class BulletTracingData : public BulletData {
public:
    void Active(Frame& f, Bullet& bullet, FP angle, FPVector2 endPos) const override;
    void Move(Frame& f, Bullet& bullet) const override;
    virtual void OnReachTarget(Frame& f, Bullet& bullet, Entity& target) const;
};
BOOST_DESCRIBE_STRUCT(BulletTracingData, (BulletData), ())

// Waits, flies through everything and explodes around the aim point; later
// bullets of a volley wait less.
class BulletDelayMoveData : public BulletData {
public:
    FP delayMoveTime;

    void Active(Frame& f, Bullet& bullet, FP angle, FPVector2 endPos) const override;
    void Update(Frame& f, Bullet& bullet) const override;
    void TriggerWithOthers(Frame&, Bullet&, Hero&, FP) const override {}
    void DestroyBullet(Frame& f, Bullet& bullet) const override;
};
BOOST_DESCRIBE_STRUCT(BulletDelayMoveData, (BulletData), (delayMoveTime))

// Pushes each hero it hits away from the skill, once a skill, stopping at walls.
class BulletKnocBackHeroData : public BulletData {
public:
    FP knocBackSpeed = FP::FromInt(30);
    FP knocBackRange = FP::_0_50;

    void EffectBulletOnHero(Frame& f, Entity& entity, Bullet& bullet, Skill* skill) const override;
};
BOOST_DESCRIBE_STRUCT(BulletKnocBackHeroData, (BulletData), (knocBackSpeed, knocBackRange))

// Hands its skill the landing point, where the smoke bomb runs its phases.
class BulletSmokeBomb : public BulletData {
public:
    void DestroyBullet(Frame& f, Bullet& bullet) const override;
};
BOOST_DESCRIBE_STRUCT(BulletSmokeBomb, (BulletData), ())

// Arc shape for the view; the simulation reads only timeToTarget.
struct BasicProjectileProperty {
    FP randomZAngle[2]{};
    FP Gravity = FP::FromRaw(642248);
    FP minGravity = FP::FromInt(5);
    FP threshHoldDistance = FP::_1;
    FP timeToTarget = FP::FromRaw(39318);
    FP Height;
    bool isClamedH = false;
};
BOOST_DESCRIBE_STRUCT(BasicProjectileProperty, (),
                      (Gravity, minGravity, threshHoldDistance, timeToTarget, Height, isClamedH))

// Lands after timeToTarget at the aim point (or randomRadius from it) and,
// with isDamageWhenExplosion, explodes there.
class BulletProjectile : public BulletData {
public:
    FP randomRadius;
    BasicProjectileProperty basicProjectileProperty;

    void Active(Frame& f, Bullet& bullet, FP angle, FPVector2 endPos) const override;
    void Move(Frame& f, Bullet& bullet) const override;
    void DestroyBullet(Frame& f, Bullet& bullet) const override;
    FPVector2 getFakeRandomPosition(FPVector2 endPos, FP angle) const;
};
BOOST_DESCRIBE_STRUCT(BulletProjectile, (BulletData), (randomRadius, basicProjectileProperty))

// Curves sideways by the sign of its angle and meets the aim point at TimeToTarget.
class Bullet2DProjectile : public BulletData {
public:
    FP gravity = FP::FromInt(9);

    void Active(Frame& f, Bullet& bullet, FP angle, FPVector2 endPos) const override;
    void Move(Frame& f, Bullet& bullet) const override;
    void DestroyBullet(Frame& f, Bullet& bullet) const override;
    FPVector2 PositionAtTime(const Bullet& bullet, FP t) const;
    // True on arrival, when the position is left as it is.
    bool UpdateMove(Bullet& bullet, FP dt) const;
};
BOOST_DESCRIBE_STRUCT(Bullet2DProjectile, (BulletData), (gravity))

// A grenade that bounces BounceTimes along the ground and warns bots of each landing.
class BulletBouncing : public BulletData {
public:
    FP Gravity;
    FP VelocityXLoss = FP::_1;
    FP VelocityYLoss = FP::_1;
    FP BonousVelocityYFirstTime = FP::FromRaw(72089);
    FP StartPosY;
    int32_t BounceTimes = 3;
    bool specialBouncing = false;

    void Active(Frame& f, Bullet& bullet, FP angle, FPVector2 endPos) const override;
    void Move(Frame& f, Bullet& bullet) const override;
    void DestroyBullet(Frame& f, Bullet& bullet) const override;
    void CheckDodgeBulletBouncing(Frame& f, Bullet& bullet, FPVector2 endPos) const;
    void BouncingExplosion(Frame& f, Bullet& bullet) const;
    void KnockBackBouncing(Bullet& bullet) const;
    void DealDamageBulletBouncing(Frame& f, Entity& entity, Skill& skill, Hero& hero) const;
    void NotifyBot(Frame& f, Bullet& bullet, FPVector2 point) const;
};
BOOST_DESCRIBE_STRUCT(BulletBouncing, (BulletData),
                      (Gravity, VelocityXLoss, VelocityYLoss, BonousVelocityYFirstTime, StartPosY, BounceTimes,
                       specialBouncing))

// Its end is an explosion that may break environment objects and is weakened by neutron shields.
class ExploreBulletData : public BulletData {
public:
    FP deductDamageExplosion = FP::_1;
    bool isDestroyEnvWhenExplore = false;

    void DestroyBullet(Frame& f, Bullet& bullet) const override;
    virtual void DoExplore(Frame& f, Skill& skill, Bullet& bullet, Hero& hero) const;
    // The first dynamic skill collider within explosionRange, or null.
    Skill* CheckCollisionShieldEnemy(Frame& f, const Bullet& bullet) const;
};
BOOST_DESCRIBE_STRUCT(ExploreBulletData, (BulletData), (deductDamageExplosion, isDestroyEnvWhenExplore))

}  // namespace Lockstep
