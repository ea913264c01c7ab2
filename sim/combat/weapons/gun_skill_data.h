// The gun skills: skill kinds that fire bullets. GunSkillData counts fired and
// ended bullets in the skill entity, raises OnCreateBullet per bullet, ends the
// weapon's trigger for the weapon skill, and ends the skill once every bullet
// has ended. A kind sets totalBullet at activation and overrides OnFiring to
// fire its pattern; a bullet the bullet pool could not give counts as ended.
#pragma once

#include <vector>

#include "platform/base/fields.h"
#include "sim/core/frame/assets/bullet_data.h"
#include "sim/core/frame/assets/skill_data.h"

namespace Lockstep {

// Seconds between waves, and one angle in degrees per wave.
struct WaveInfo {
    FP Interval;
    std::vector<FP> AngleStats;
};
BOOST_DESCRIBE_STRUCT(WaveInfo, (), (Interval, AngleStats))

class GunSkillData : public NoTimeSkillData {
public:
    AssetLink<BulletData> bulletData;

    void ActiveSkill(Frame& f, Hero* hero, Skill& skill) const override;
    void UpdateSkill(Frame& f, Skill& skill, Hero* hero) const override;
    // Waits for the bullets still in flight: the skill goes once they have ended.
    void DeactiveSkill(Frame& f, Skill* skill) const override;
    void DeactiveSkillByEffect(Frame& f, Skill* skill) const override;

    // One bullet per update from the muzzle to posFire along the weapon's AngleFire.
    virtual void OnFiring(Frame& f, Skill& skill, Hero* hero) const;
    virtual void OnFireOneBullet(Frame& f, Skill& skill, Hero* hero, FPVector2 position, FP angle,
                                 FPVector2 endPos) const;
    // Ends the volley: the bullets never fired count as ended.
    virtual void DoStopFire(Frame& f, Skill& skill) const;

    // The muzzle: the cast offset turned by AngleFire and seen through the view's tilt.
    FPVector2 GetStartPos(Frame& f, const Skill& skill, const Hero& hero) const;

protected:
    // Raises OnCreateBullet with the bullet's index (the count fired so far
    // unless given); a bullet that was not created is counted as ended at once.
    void CreateBullet(Frame& f, Skill& skill, FPVector2 position, FPVector2 endPos, FP angle, const BulletData* data,
                      FP range, FP level, int index = -1) const;
    void WarnBots(Frame& f, Hero* hero, Skill& skill, bool isNeedToDodgeImmediately) const;
};
BOOST_DESCRIBE_STRUCT(GunSkillData, (NoTimeSkillData), (bulletData))

class GunOneShotSkillData : public GunSkillData {
public:
    void ActiveSkill(Frame& f, Hero* hero, Skill& skill) const override;
    uint8_t GetTotalBullet() const override { return 1; }
};
BOOST_DESCRIBE_STRUCT(GunOneShotSkillData, (GunSkillData), ())

class GrapShotSkillData : public GunSkillData {
public:
    std::vector<FP> ListAngleDiff;
    Lockstep::WaveInfo waveInfo;

    void ActiveSkill(Frame& f, Hero* hero, Skill& skill) const override;
    void OnFiring(Frame& f, Skill& skill, Hero* hero) const override;
    uint8_t GetTotalBullet() const override;
    FP PercentBonusDamage(Frame& f, const Hero& agent, FP distance, bool withDistance) const override;
};
BOOST_DESCRIBE_STRUCT(GrapShotSkillData, (GunSkillData), (ListAngleDiff, waveInfo))

class GunGroupSkillData : public GunSkillData {
public:
    FP TotalBullet;  // bullets per ring
    FP RadiusGun;
    std::vector<FP> ListAngleDiff;

    void ActiveSkill(Frame& f, Hero* hero, Skill& skill) const override;
    void OnFiring(Frame& f, Skill& skill, Hero* hero) const override;
    uint8_t GetTotalBullet() const override;
    FP PercentBonusDamage(Frame& f, const Hero& agent, FP distance, bool withDistance) const override;
};
BOOST_DESCRIBE_STRUCT(GunGroupSkillData, (GunSkillData), (TotalBullet, RadiusGun, ListAngleDiff))

// Two guns that take turns, trigger by trigger.
class DoubleGunGroupSkillData : public GunGroupSkillData {
public:
    void ActiveSkill(Frame& f, Hero* hero, Skill& skill) const override;
};
BOOST_DESCRIBE_STRUCT(DoubleGunGroupSkillData, (GunGroupSkillData), ())

class GunWaveSkillData : public GunSkillData {
public:
    Lockstep::WaveInfo waveInfo;

    void ActiveSkill(Frame& f, Hero* hero, Skill& skill) const override;
    void OnFiring(Frame& f, Skill& skill, Hero* hero) const override;
    uint8_t GetTotalBullet() const override;
    FP PercentBonusDamage(Frame& f, const Hero& agent, FP distance, bool withDistance) const override;
    virtual void FireOneBullet(Frame& f, Skill& skill, Hero* hero, FP angle, FPVector2 endPos) const;

protected:
    void ActiveWave(Frame& f, Hero* hero, Skill& skill) const;
    // posFire is pulled back to the first wall between the hero and it.
    void ClipFireToWall(Frame& f, const Hero& hero, Skill& skill) const;
};
BOOST_DESCRIBE_STRUCT(GunWaveSkillData, (GunSkillData), (waveInfo))

class GunWaveNormalSkillData : public GunWaveSkillData {
public:
    void ActiveSkill(Frame& f, Hero* hero, Skill& skill) const override;
};
BOOST_DESCRIBE_STRUCT(GunWaveNormalSkillData, (GunWaveSkillData), ())

class GunWaveBouncingSkillData : public GunWaveSkillData {
public:
    int32_t bouncingTime = 3;

    void ActiveSkill(Frame& f, Hero* hero, Skill& skill) const override;
    FP GetImpactRadius() const override { return FP::_0_75; }
};
BOOST_DESCRIBE_STRUCT(GunWaveBouncingSkillData, (GunWaveSkillData), (bouncingTime))

class GunWaveProjectileSkillData : public GunWaveSkillData {
public:
    void ActiveSkill(Frame& f, Hero* hero, Skill& skill) const override;
    FP GetImpactRadius() const override { return FP::_1; }
    FP PercentBonusDamage(Frame& f, const Hero& agent, FP distance, bool withDistance) const override;
};
BOOST_DESCRIBE_STRUCT(GunWaveProjectileSkillData, (GunWaveSkillData), ())

// Each wave explodes where it lands: bullets start distanceStartFromPlayer
// ahead along the wave's angle and fly the same distance past the aim point.
class GunWaveExploxeInPosition : public GunWaveSkillData {
public:
    std::vector<FP> distanceStartFromPlayer;  // one distance per wave

    void ActiveSkill(Frame& f, Hero* hero, Skill& skill) const override;
    void FireOneBullet(Frame& f, Skill& skill, Hero* hero, FP angle, FPVector2 endPos) const override;
    FP PercentBonusDamage(Frame& f, const Hero& agent, FP distance, bool withDistance) const override;
};
BOOST_DESCRIBE_STRUCT(GunWaveExploxeInPosition, (GunWaveSkillData), (distanceStartFromPlayer))

// Charge kinds: the bullet, its level and its damage bonus follow the charge
// step the hero's weapon has reached when the bullet leaves.
class GunChargeStepSkillData : public GunSkillData {
public:
    std::vector<AssetLink<BulletData>> gunChargeSteps;  // bullet data of each charge step
    std::vector<FP> chargeDameUpPercent;                // extra damage fraction of each charge step

    void ActiveSkill(Frame& f, Hero* hero, Skill& skill) const override;
    FP PercentDamageOnCharge(const Hero& hero, FP level) const override;
    uint8_t GetTotalBullet() const override { return 1; }
    void OnFireOneBullet(Frame& f, Skill& skill, Hero* hero, FPVector2 position, FP angle,
                         FPVector2 endPos) const override;
};
BOOST_DESCRIBE_STRUCT(GunChargeStepSkillData, (GunSkillData), (gunChargeSteps, chargeDameUpPercent))

class GunChargeStepOneShotSkillDatacs : public GunChargeStepSkillData {
public:
    void ActiveSkill(Frame& f, Hero* hero, Skill& skill) const override;
    FP PercentBonusDamage(Frame& f, const Hero& agent, FP distance, bool withDistance) const override;
    void OnFireOneBullet(Frame& f, Skill& skill, Hero* hero, FPVector2 position, FP angle,
                         FPVector2 endPos) const override;
};
BOOST_DESCRIBE_STRUCT(GunChargeStepOneShotSkillDatacs, (GunChargeStepSkillData), ())

// One bullet when not fully charged, a timed wave when fully charged.
class GunChargeWaveSkillData : public GunChargeStepSkillData {
public:
    Lockstep::WaveInfo waveInfo;
    bool stayPositionWhenFireSpecial = false;

    void ActiveSkill(Frame& f, Hero* hero, Skill& skill) const override;
    uint8_t GetTotalBullet() const override;
    FP PercentBonusDamage(Frame& f, const Hero& agent, FP distance, bool withDistance) const override;
    void OnFiring(Frame& f, Skill& skill, Hero* hero) const override;
    void OnFireOneBullet(Frame& f, Skill& skill, Hero* hero, FPVector2 position, FP angle,
                         FPVector2 endPos) const override;
    void DoStopFire(Frame& f, Skill& skill) const override;
};
BOOST_DESCRIBE_STRUCT(GunChargeWaveSkillData, (GunChargeStepSkillData), (waveInfo, stayPositionWhenFireSpecial))

// Spins around its hero for timeDelay, then fires a ring of homing bullets at
// the enemies around it, then at other damageable things, then at random
// among those, or straight ahead when there is nothing to aim at.
class GunArena : public GunSkillData {
public:
    FP rotationSpeed;  // radians per second
    FP timeDelay;
    FP offetFromCenterSkill;
    std::vector<FP> arrAngle;  // one muzzle angle in degrees per bullet

    void ActiveSkill(Frame& f, Hero* hero, Skill& skill) const override;
    void UpdateSkill(Frame& f, Skill& skill, Hero* hero) const override;
    uint8_t GetTotalBullet() const override;
    void OnFiring(Frame& f, Skill& skill, Hero* hero) const override;

private:
    FPVector2 MuzzleOf(const Skill& skill, int index) const;
    void FireHoming(Frame& f, Skill& skill, int stickyIndex) const;
};
BOOST_DESCRIBE_STRUCT(GunArena, (GunSkillData), (rotationSpeed, timeDelay, offetFromCenterSkill, arrAngle))

}  // namespace Lockstep
