// Dashes that end in shooting. The rolling shot rolls, then fires one volley
// laid out on a ring per direction; the judgement shot dashes immune, aims,
// marks the enemies around it and shoots them one bullet at a time. Both
// count fired and ended bullets in the skill and end with their last bullet;
// a bullet the pool could not give counts as ended at once.
#pragma once

#include <vector>

#include "sim/combat/skills/moves/move_skill_data.h"
#include "sim/core/frame/assets/bullet_data.h"

namespace Lockstep {

// Phases: 1 roll, 3 volley out (waiting for its bullets).
class RollingShotSkillData : public MoveSkillData {
public:
    AssetLink<BulletData> bulletData;
    FP TotalBullet;                 // bullets on the ring of one direction
    FP RadiusGun;                   // side of the ring
    std::vector<FP> ListAngleDiff;  // degrees off the caster's facing, one ring each
    FP bulletRange;

    void ActiveSkill(Frame& f, Hero* caster, Skill& skill) const override;
    void UpdateSkill(Frame& f, Skill& skill, Hero* caster) const override;
    void DeactiveSkillByEffect(Frame& f, Skill* skill) const override;
    uint8_t GetTotalBullet() const override;
    void UpdateMove(Frame& f, Skill& skill, Hero* caster) const override;
    void OnFishishSplash(Frame& f, Hero* caster, Skill& skill, bool isDeActiveSkill) const override;
    // Gives up the bullets not fired yet: they count as ended.
    virtual void DoStopFire(Skill& skill) const;

protected:
    CasterHolds HeldOnCaster(const Skill& skill) const override;

private:
    void OnFiring(Frame& f, Skill& skill) const;
};
BOOST_DESCRIBE_STRUCT(RollingShotSkillData, (MoveSkillData),
                      (bulletData, TotalBullet, RadiusGun, ListAngleDiff, bulletRange))

// Phases: 1 dash (immune), 2 aim, 3 one shot per inteval.
class JudgementShotSkillData : public MoveSkillData {
public:
    AssetLink<BulletData> bulletData;
    uint8_t TotalBullet = 0;
    FP bulletRange;
    FP aimTime;
    FP inteval;

    void ActiveSkill(Frame& f, Hero* caster, Skill& skill) const override;
    void UpdateSkill(Frame& f, Skill& skill, Hero* caster) const override;
    void DeactiveSkillByEffect(Frame& f, Skill* skill) const override;
    uint8_t GetTotalBullet() const override { return TotalBullet; }
    FP PercentBonusDamage(Frame& f, const Hero& agent, FP distance, bool isCaculateWithEnemy) const override;
    void UpdateMove(Frame& f, Skill& skill, Hero* caster) const override;
    void OnFishishSplash(Frame& f, Hero* caster, Skill& skill, bool isDeActiveSkill) const override;
    virtual void DoStopFire(Frame& f, Skill& skill) const;

protected:
    CasterHolds HeldOnCaster(const Skill& skill) const override;

private:
    // Marks the enemies inside colliderWeapon's circle; they may not hide from the shots.
    void StoreEnemys(Frame& f, Skill& skill, Hero& hero) const;
    void OnFiring(Frame& f, Skill& skill) const;
};
BOOST_DESCRIBE_STRUCT(JudgementShotSkillData, (MoveSkillData), (bulletData, TotalBullet, bulletRange, aimTime, inteval))

}  // namespace Lockstep
