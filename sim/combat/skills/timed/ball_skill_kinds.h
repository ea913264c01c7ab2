// Skills that throw a ball (a bullet) at the aimed point and act there once it
// has landed: the black hole holds the enemies in its circle, pulls them to its
// centre and explodes; the ice ball explodes when its active phase ends; the
// smoke bomb keeps applying its effects to the enemies inside. The flight time
// is part of the boot phase. Whatever ends a black hole releases its heroes.
#pragma once

#include "platform/base/fields.h"
#include "sim/combat/skills/timed/extra_time_skill_data.h"
#include "sim/core/frame/assets/bullet_data.h"

namespace Lockstep {

class BallSkillData : public ExtraTimeSkillData {
public:
    AssetLink<BulletData> ballData;

    void ActiveSkill(Frame& f, Hero* hero, Skill& skill) const override;
    // Also withdraws the bots' warning of a ball that ends before it struck.
    void DeactiveSkill(Frame& f, Skill* skill) const override;
    FP GetImpactRadius() const override { return Radius; }
    uint8_t GetTotalBullet() const override { return 1; }

protected:
    BallSkillData() = default;
};
BOOST_DESCRIBE_STRUCT(BallSkillData, (ExtraTimeSkillData), (ballData))

class BlackHoleSkillData : public BallSkillData {
public:
    void ActiveSkill(Frame& f, Hero* hero, Skill& skill) const override;
    void DeactiveSkill(Frame& f, Skill* skill) const override;
    void UpdateActiveTime(Frame& f, Skill& skill, Hero* hero) const override;
    void EndTime(Frame& f, Skill& skill, Hero* hero) const override;

    // Removes list entry `index`, moving the later ones down (currentIndex is the caller's).
    static void RemoveHeroStickySkill(Skill& skill, int index);

private:
    // Lets every held hero go and empties the list.
    static void ReleaseAll(Frame& f, Skill& skill);
};
BOOST_DESCRIBE_STRUCT(BlackHoleSkillData, (BallSkillData), ())

class IceBallSkillData : public BallSkillData {
public:
    void ActiveSkill(Frame& f, Hero* hero, Skill& skill) const override;
    void EndTime(Frame& f, Skill& skill, Hero* hero) const override;
};
BOOST_DESCRIBE_STRUCT(IceBallSkillData, (BallSkillData), ())

// An enemy entering the smoke is affected twice on its first pass, once on each later one.
class SmokeBombSKillData : public BallSkillData {
public:
    FP overLapInterval = FP::FromRaw(6553);  // 0.1 s

    void ActiveTime(Frame& f, Skill& skill, Hero* hero) const override;
    void UpdateActiveTime(Frame& f, Skill& skill, Hero* hero) const override;
};
BOOST_DESCRIBE_STRUCT(SmokeBombSKillData, (BallSkillData), (overLapInterval))

}  // namespace Lockstep
